#include "world/exit_gate.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "shell/globals.hpp"
#include "shell/settings.hpp"
#include "shell/sound.hpp"
#include "world/queries.hpp"
#include "world/stone_counts.hpp"
#include "world/stones.hpp"
#include "terrain/tiling.hpp"

namespace world {

namespace {

// Where the glow starts, just below the gate's top.
constexpr double kGlowDrop = 3;
// The levels whose completion asks, next time round, whether the player likes the game.
constexpr int kRatingLevels[] = {10, 11};

} // namespace

void obj_exit_gate::on_frame() {
    eng::World& w = world();
    const int level = level_of_room_index(w.room_index());
    const obj_collectables_HUD* counter = first_of<obj_collectables_HUD>(w);
    if (level > 0 && counter && counter->items_collected_till_now >= stones_in_level(level)) {
        // The glow already under way finishes on its own; no new one follows an open gate.
        destroy();
        return;
    }
    if (any_of<obj_exit_gate_animation>(w)) return;
    // The glow spans the gate's width, however wide the doorway is.
    if (auto* glow = create_of<obj_exit_gate_animation>(w, x, y + kGlowDrop)) glow->image_xscale = image_xscale;
}

// A gate as tall or as wide as the doorway repeats its bars instead of stretching them.
void obj_exit_gate::on_draw() { terrain::draw_tiled(*this, sprite_index); }

void obj_level_completed::on_draw() { terrain::draw_tiled(*this, sprite_index); }

void obj_exit_gate_animation::on_create() {
    alpha = 0.01;
    dest = 0;
    image_alpha = 0;
    image_speed = 0;
    image_index = 0;
    vspeed = 1;
}

void obj_exit_gate_animation::on_frame() {
    if (dest == 0 && eng::rlt(image_alpha, 1)) {
        image_alpha += alpha;
        if (eng::rge(image_alpha, 1)) dest = 1;
    } else {
        image_alpha -= alpha;
        if (eng::rle(image_alpha, 0)) destroy();
    }
}

void obj_exit_gate_animation::fields(eng::FieldVisitor& v) {
    v.field("alpha", alpha);
    v.field("dest", dest);
}

void reach_exit(eng::Instance& box, eng::Instance&) {
    eng::World& w = box.world();
    const int level = level_of_room_index(w.room_index());
    // The last level opens nothing: there is no level after it.
    if (level >= 1 && level < rooms::kLevelCount) {
        const std::string next = std::to_string(level + 1);
        // The select screen puts the keys' focus on a level this one opened.
        shell::globals(w).opened_level = eng::req(shell::read_setting(w, "level", next), 1) ? 0 : level + 1;
        const bool rating = std::find(std::begin(kRatingLevels), std::end(kRatingLevels), level) != std::end(kRatingLevels);
        if (rating) shell::write_settings(w, {{"level", next, 1}, {"rate_us", "status", 1}});
        else shell::write_settings(w, {{"level", next, 1}});
    }
    shell::play_effect(w, "snd_exit_level");
    w.goto_room("rm_level_transition");
}

} // namespace world
