#include "rooms/level_rooms.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "rooms/kind_traits.hpp"
#include "rooms/room_order.hpp"

namespace rooms {

namespace {

constexpr std::string_view kPauseSign = "obj_DRAW_pause_sign";

// A locked level is only looked at, never played: nothing in it may be steered. The box gives
// way to a still stand-in on its starting spot (which also keeps the view where the level
// starts), and its controls and companions stay out, as does the pause sign.
constexpr std::string_view kBoxStandIn = "obj_locked_level_box";

bool has_trait(const eng::KindRegistry& kinds, const std::string& kind, eng::Traits t) {
    const eng::KindId id = kinds.find(kind);
    return id != eng::kNoKind && kinds.def(id).has(t);
}

eng::RoomDef* find(std::vector<eng::RoomDef>& rooms, const std::string& name) {
    auto it = std::find_if(rooms.begin(), rooms.end(), [&](const eng::RoomDef& r) { return r.name == name; });
    return it == rooms.end() ? nullptr : &*it;
}

eng::PlacedInstance placed(std::string_view kind, double x, double y, const std::string& room) {
    eng::PlacedInstance p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.source = room + ": " + std::string(kind);
    return p;
}

void add_pause_sign(eng::RoomDef& level) {
    for (const eng::PlacedInstance& p : level.instances)
        if (p.kind == kPauseSign) return;
    level.instances.push_back(placed(kPauseSign, 446, 19, level.name));
}

// The hazards' slowed speeds are part of a level's own setup. Only the previews of levels 10,
// 11, 12 and 20 slow theirs alike; every other preview, level 6's among them, lets its hazards
// run at the speeds their kinds start with.
constexpr std::array<std::string_view, 2> kSpeedSettings = {"v_speed", "move_speed"};
constexpr std::array<int, 4> kPreviewsWithSlowHazards = {10, 11, 12, 20};

bool is_speed_setting(const std::string& name) {
    return std::find(kSpeedSettings.begin(), kSpeedSettings.end(), name) != kSpeedSettings.end();
}

// The twin takes the level's room as it was built, so a designer edits the level's map alone.
// Its own name and entry code stay: of the twins only levels 10, 11, 12 and 20 fade in, while
// level 6 itself does too.
void fill_locked_twin(eng::RoomDef& twin, const eng::RoomDef& level, int n, const eng::KindRegistry& kinds) {
    const bool slow_hazards = std::find(kPreviewsWithSlowHazards.begin(), kPreviewsWithSlowHazards.end(), n) !=
                              kPreviewsWithSlowHazards.end();
    twin.width = level.width;
    twin.height = level.height;
    twin.fps = level.fps;
    twin.background_color = level.background_color;
    twin.backgrounds = level.backgrounds;
    twin.view = level.view;
    twin.instances.clear();
    for (const eng::PlacedInstance& p : level.instances) {
        if (has_trait(kinds, p.kind, traits::kNotInPreview)) continue;
        eng::PlacedInstance copy = p;
        if (has_trait(kinds, p.kind, traits::kPlayer)) {
            copy.kind = kBoxStandIn;
            copy.properties.clear(); // the box's own settings mean nothing to the stand-in
        } else if (!slow_hazards) {
            std::erase_if(copy.properties, [](const auto& setting) { return is_speed_setting(setting.first); });
        }
        twin.instances.push_back(std::move(copy));
    }
    twin.instances.push_back(placed("obj_locked_text", 0, 0, twin.name));
}

} // namespace

void finish_level_rooms(std::vector<eng::RoomDef>& rooms, const eng::KindRegistry& kinds) {
    for (int n = 1; n <= kLevelCount; ++n) {
        eng::RoomDef* level = find(rooms, "level_" + std::to_string(n));
        if (!level) continue;
        if (n >= 2)
            if (eng::RoomDef* twin = find(rooms, level->name + "_locked")) fill_locked_twin(*twin, *level, n, kinds);
        add_pause_sign(*level);
    }
}

} // namespace rooms
