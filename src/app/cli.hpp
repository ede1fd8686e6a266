// The command line. The headless form is a contract that tests, replays and outside tools
// rely on; options are only ever added to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    long frames = -1;
    std::string room;
    int display_w = 1920, display_h = 1080;
    bool display_given = false;
    std::string save_dir;
    std::string input_file;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> dump_kinds;
    std::string shot;
    bool shot_whole_room = false;
    bool touch_only = false;
    std::string map_file;
    bool dev = false;
    bool help = false;
    bool version = false;
    bool help_man = false;
};

struct CliError {
    std::string message;
};

// Throws CliError naming the bad argument.
Options parse_options(const std::vector<std::string>& args);
std::string usage();
// The manual page (troff, section 6), made from the same list of options as usage().
std::string man_page(const std::string& version);

} // namespace app
