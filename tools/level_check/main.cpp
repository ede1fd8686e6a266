// level_check: plays levels headless from every place the box can rest, and reports the dead
// ends (no way on and no way to die), the box buried in ground, and the drops whose landing
// lies below the view.
//
//   level_check --assets DIR [--seed S] [--budget N] [--pictures DIR] [--as level_N]
//               [--old-drop] [--from X,Y[,TAKEN]] LEVEL_OR_MAP...
//
// A level is named level_N; a map file is played in the place of the level --as names (by
// default the one its file name names, else level_1). The exit status is 1 when any level has
// a dead end or a buried box, 2 on a bad command line or a level that would not start.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "level_check/report.hpp"
#include "rooms/level_checks.hpp"

namespace {

namespace fs = std::filesystem;

struct Args {
    level_check::CheckOptions base;
    fs::path pictures;
    std::string as;
    std::vector<std::string> levels;
};

[[noreturn]] void usage_error(const std::string& why) {
    std::cerr << "level_check: " << why << "\n"
              << "usage: level_check --assets DIR [--seed S] [--budget N] [--pictures DIR] [--as level_N] [--old-drop]\n"
              << "                   [--from X,Y[,TAKEN]] LEVEL_OR_MAP...\n";
    std::exit(2);
}

long whole(const std::string& text, const std::string& what) {
    try {
        std::size_t used = 0;
        const long v = std::stol(text, &used);
        if (used == text.size() && v >= 0) return v;
    } catch (const std::exception&) {
    }
    usage_error(what + ": not a whole number: " + text);
}

Args parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage_error(s + " needs a value");
            return argv[++i];
        };
        if (s == "--assets") a.base.assets = value();
        else if (s == "--seed") a.base.seed = static_cast<std::uint64_t>(whole(value(), s));
        else if (s == "--budget") a.base.budget = static_cast<int>(whole(value(), s));
        else if (s == "--pictures") a.pictures = value();
        else if (s == "--as") a.as = value();
        else if (s == "--old-drop") a.base.old_drop = true;
        else if (s == "--from") {
            std::stringstream in(value());
            std::string part;
            std::vector<long> n;
            while (std::getline(in, part, ',')) n.push_back(whole(part, s));
            if (n.size() < 2 || n.size() > 3) usage_error("--from takes X,Y or X,Y,TAKEN");
            a.base.from_given = true;
            a.base.from_x = static_cast<double>(n[0]);
            a.base.from_y = static_cast<double>(n[1]);
            if (n.size() == 3) a.base.from_taken = static_cast<std::uint32_t>(n[2]);
        } else if (s.rfind("--", 0) == 0) usage_error("unknown option " + s);
        else a.levels.push_back(s);
    }
    if (a.base.assets.empty()) usage_error("--assets DIR is needed");
    if (a.levels.empty()) usage_error("no level or map named");
    if (!a.as.empty() && rooms::level_of_room_name(a.as) == 0) usage_error("--as: not a level: " + a.as);
    return a;
}

// The options for one named level or map.
level_check::CheckOptions for_one(const Args& a, const std::string& name) {
    level_check::CheckOptions o = a.base;
    if (rooms::level_of_room_name(name) != 0) {
        o.room = name;
    } else {
        o.map_file = name;
        if (!fs::is_regular_file(o.map_file)) usage_error("neither a level nor a map file: " + name);
        const std::string stem = o.map_file.stem().string();
        o.room = !a.as.empty() ? a.as : rooms::level_of_room_name(stem) != 0 ? stem : "level_1";
    }
    if (!a.pictures.empty()) o.picture = a.pictures / (o.map_file.empty() ? o.room : o.map_file.stem().string()).append(".png");
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Args a = parse(argc, argv);
    if (!a.pictures.empty()) fs::create_directories(a.pictures);
    int status = 0;
    for (const std::string& name : a.levels) {
        try {
            if (!level_check::check_one(for_one(a, name), std::cout)) status = std::max(status, 1);
        } catch (const std::exception& e) {
            std::cerr << "level_check: " << name << ": " << e.what() << "\n";
            status = 2;
        }
    }
    return status;
}
