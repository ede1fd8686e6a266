#include "app/cli.hpp"

#include <charconv>
#include <sstream>

namespace app {

namespace {

template <class T>
bool whole(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        if (!part.empty()) out.push_back(part);
    return out;
}

} // namespace

std::string usage() {
    return "usage: morbrindle [options]\n"
           "  --headless            run without a window or sound; needs --frames\n"
           "  --frames N            headless: run N frames, then print the state as JSON\n"
           "  --room NAME           start in room NAME instead of the language choice\n"
           "  --map FILE            play the map FILE as the room named by --room (level_1 if none)\n"
           "  --display WxH         headless: the display size the view is fitted to (1920x1080)\n"
           "  --save-dir DIR        keep the settings file MBR_DATA.ini in DIR\n"
           "  --input FILE          headless: the input script (FRAME VERB ARGS per line)\n"
           "  --seed S              seed the random generator with S (a whole number)\n"
           "  --dump KIND[,KIND]    headless: list the instances of these kinds with their fields\n"
           "  --shot FILE.png       headless: write the last frame's picture to FILE.png\n"
           "  --shot-room           with --shot: picture the whole room, not just the view\n"
           "  --touch-only          headless: play as on a phone, whose only input is its touch screen\n"
           "  --dev                 place the developer shortcuts (screenshots, room jumps)\n"
           "  --help                show this help\n"
           "  --version             show the version\n";
}

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw CliError{a + " needs a value"};
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            const std::string& v = value();
            if (!whole(v, o.frames) || o.frames < 0) throw CliError{"--frames: not a whole number of frames: " + v};
        } else if (a == "--room") {
            o.room = value();
            if (o.room.empty()) throw CliError{"--room: empty room name"};
        } else if (a == "--display") {
            const std::string& v = value();
            auto x = v.find('x');
            if (x == std::string::npos || !whole(v.substr(0, x), o.display_w) || !whole(v.substr(x + 1), o.display_h) ||
                o.display_w <= 0 || o.display_h <= 0 || o.display_w > 100000 || o.display_h > 100000)
                throw CliError{"--display: expected WIDTHxHEIGHT in pixels, such as 1920x1080, not " + v};
            o.display_given = true;
        } else if (a == "--save-dir") {
            o.save_dir = value();
            if (o.save_dir.empty()) throw CliError{"--save-dir: empty folder name"};
        } else if (a == "--input") o.input_file = value();
        else if (a == "--seed") {
            const std::string& v = value();
            std::uint64_t s;
            if (!whole(v, s)) throw CliError{"--seed: not a whole number: " + v};
            o.seed = s;
        } else if (a == "--dump") {
            o.dump_kinds = split(value(), ',');
        } else if (a == "--shot") {
            o.shot = value();
        } else if (a == "--shot-room") o.shot_whole_room = true;
        else if (a == "--touch-only") o.touch_only = true;
        else if (a == "--map") o.map_file = value();
        else if (a == "--dev") o.dev = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else throw CliError{"unknown option " + a + " (see --help)"};
    }
    if (o.help || o.version) return o;
    if (o.headless && o.frames < 0) throw CliError{"--headless needs --frames N"};
    if (!o.headless) {
        const char* only = o.frames >= 0 ? "--frames" : !o.input_file.empty() ? "--input"
                         : !o.dump_kinds.empty() ? "--dump" : !o.shot.empty() ? "--shot" : o.display_given ? "--display"
                         : o.touch_only ? "--touch-only" : nullptr;
        if (only) throw CliError{std::string(only) + " works only with --headless"};
    }
    if (o.shot_whole_room && o.shot.empty()) throw CliError{"--shot-room needs --shot FILE.png"};
    return o;
}

} // namespace app
