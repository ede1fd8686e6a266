#include "rooms/room_order.hpp"

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>

#include "rooms/map_loader.hpp"
#include "rooms/level_checks.hpp"
#include "rooms/level_rooms.hpp"
#include "rooms/open_edges.hpp"

namespace rooms {

namespace {

std::vector<std::string> make_names() {
    std::vector<std::string> n = {
        "rm_start_up",             // 0: the start-up objects
        "rm_choose_lang",          // 1: the first-start language choice
        "rm_main_menu",            // 2
        "rm_level_select_screen_1", "rm_level_select_screen_2", "rm_level_select_screen_3",
        "rm_level_select_screen_4", // 3 to 6
        "rm_level_transition",     // 7
    };
    for (int level = 1; level <= kLevelCount; ++level) n.push_back("level_" + std::to_string(level)); // 8 to 27
    for (int level = 2; level <= kLevelCount; ++level) n.push_back("level_" + std::to_string(level) + "_locked");
    for (const char* r : {"rm_thank_you", "rm_choose_lang_menu_button_here", "rm_exit_game_question",
                          "rm_developer_info", "rm_like_question", "rm_rate_us", "rm_get_our_another_title"})
        n.push_back(r);
    for (int i = 1; i <= 9; ++i) n.push_back("rm_get_our_another_title_img_" + std::to_string(i));
    return n;
}

eng::PlacedInstance placed(const char* kind, double x = 0, double y = 0) {
    eng::PlacedInstance p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.source = std::string("room list: ") + kind;
    return p;
}

// Rooms whose entry code starts the fade in from black.
bool fades_in(const std::string& name) {
    static const std::vector<std::string> rooms = {"rm_choose_lang", "level_6", "level_10", "level_11", "level_12",
                                                   "level_20", "level_10_locked", "level_11_locked",
                                                   "level_12_locked", "level_20_locked"};
    return std::find(rooms.begin(), rooms.end(), name) != rooms.end();
}

// A level room must be one that can be finished. A map in a level's place is held to that when
// it was meant as a level, so that a test room or a menu tried out there still plays. One that
// the box can leave plays on (leaving is a death), but the designer hears of it.
void check_level(const eng::RoomDef& room, const eng::KindRegistry& kinds, const std::string& name,
                 const std::string& label, const plat::Manifest& assets) {
    const int level = level_of_room_name(name);
    if (level == 0 || !meant_as_level(room, kinds)) return;
    const std::string missing = missing_level_pieces(room, kinds, level);
    if (!missing.empty())
        throw std::runtime_error(label + ": as " + name + " it cannot be finished: it has " + missing);
    const std::string open = open_edges(room, kinds, assets);
    if (!open.empty())
        std::cerr << "morbrindle: warning: " << label << ": the box can leave " << name << " by " << open
                  << " (leaving the room restarts the level)\n";
}

} // namespace

const std::vector<std::string>& room_names() {
    static const std::vector<std::string> names = make_names();
    return names;
}

std::vector<eng::RoomDef> build_rooms(const std::filesystem::path& assets_dir, const eng::KindRegistry& kinds,
                                     const MapOverride* override_map) {
    // The manifest sizes the maps' rectangles; it is read only when there is a map to size.
    std::optional<plat::Manifest> manifest;
    auto read_map = [&](const std::filesystem::path& file, const std::string& label) {
        if (!manifest) manifest = plat::Manifest::load(assets_dir);
        return load_map(file, *manifest, kinds, label);
    };
    bool override_used = false;
    // Every broken map is named at once, not only the first.
    std::string faults;
    std::vector<eng::RoomDef> out;
    for (const std::string& name : room_names()) {
        eng::RoomDef r;
        std::error_code ec;
        const std::filesystem::path file = assets_dir / "rooms" / (name + ".tmj");
        try {
            if (override_map && override_map->room == name) {
                override_used = true;
                r = read_map(override_map->file, override_map->file.string());
                check_level(r, kinds, name, override_map->file.string(), *manifest);
            } else if (std::filesystem::is_regular_file(file, ec)) {
                r = read_map(file, file.string());
                check_level(r, kinds, name, file.string(), *manifest);
            }
        } catch (const std::runtime_error& e) {
            faults += (faults.empty() ? "" : "\n") + std::string(e.what());
        }
        r.name = name;
        // A map that says nothing of its entry code keeps the room's own.
        if (!r.entry_code && fades_in(name)) r.entry_code = fade_in;
        out.push_back(std::move(r));
    }
    // A map meant for a room the game lacks is still checked, so its faults are not hidden
    // behind the unknown room.
    if (override_map && !override_used) read_map(override_map->file, override_map->file.string());
    if (!faults.empty()) throw std::runtime_error(faults);
    eng::RoomDef& start = out[0];
    start.instances = {placed("obj_display_manager"), placed("obj_global_variables_manager"),
                       placed("obj_screen_light_always_ON"), placed("obj_video_memory_manager"),
                       placed("obj_game_save")};
    finish_level_rooms(out, kinds);
    return out;
}

} // namespace rooms
