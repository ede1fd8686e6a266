#include "progression/level_tile.hpp"

#include <string>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "ui/overlay_draw.hpp"
#include "ui/record_lines.hpp"
#include "ui/texts.hpp"
#include "rooms/room_order.hpp"
#include "shell/globals.hpp"
#include "shell/records.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

namespace progression {

using namespace ui;

namespace {

// Shared by all twenty tiles; the grid steps in tile_place (152 across, 85 down) are larger, which
// leaves a gap of 15 and 8 units between neighbours.
constexpr int kTileWidth = 137, kTileHeight = 77;
constexpr plat::Color kLockRed{0xFF, 0x00, 0x00};

} // namespace

TilePlace tile_place(int level) {
    // The last screen holds only two tiles, side by side in its middle.
    if (level == 19) return {144, 112};
    if (level == 20) return {336, 112};
    // Slots run 0 to 5, left to right and then down. Level 11 has slot 4, so it stands in the
    // middle column of the lower row: x = 88 + 152 * 1 = 240, y = 139.
    const int slot = (level - 1) % 6;
    return {88 + 152 * (slot % 3), slot < 3 ? 54 : 139};
}

void LevelTile::on_create() {
    const TilePlace at = tile_place(level);
    button.setup(at.x, at.y, kTileWidth, kTileHeight);
    const plat::Manifest& a = world().assets();
    look.sprite = a.sprite("sp_level_button");
    look.xscale = look.yscale = 0.1;
    look.glow = a.sprite("sp_level_button_glow");
    look.feedback = a.sprite("sp_level_feedback");
    // The keys start on the level the last one opened, else on the level last chosen, so
    // Enter after a level goes on rather than back.
    const shell::Globals& g = shell::globals(world());
    button.safe_start = level == (g.opened_level > 0 ? g.opened_level : rooms::level_of_room_index(g.last_level));
    if (level == 1) return;
    // Read on every visit, so an unlock written at a level's exit shows the next time round.
    level_status = shell::read_setting(world(), "level", std::to_string(level));
    allow_to_play = eng::req(level_status, 1) ? 1 : 0;
}

void LevelTile::act() {
    shell::Globals& g = shell::globals(world());
    // Set for a locked level too: its preview returns by it.
    g.last_level = rooms::level_room_index(level);
    g.opened_level = 0;
    const std::string room = "level_" + std::to_string(level);
    world().goto_room(open() ? room : room + "_locked");
}

void LevelTile::on_draw_overlay() {
    // Has to come before the button's own drawing, or the backdrop would cover this tile.
    if (first_on_screen()) draw_named(world(), "sp_dark_background", 0, 0, 1, 1, 1);
    shell::ScreenButton::on_draw_overlay();
}

namespace {

long best_frames(eng::World& w, int level) { return shell::globals(w).records.level(level).best_frames; }

} // namespace

void LevelTile::draw_texts() {
    eng::World& w = world();
    const shell::Lang lang = shell::globals(w).lang;
    const ui::Texts* t = ui::texts(lang);
    if (!t) return;
    const double cx = button.button_x, cy = button.button_y;
    shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
    // The faint word heads the tile, the number stands under it, and the lock under that:
    // three rows, so none covers another.
    write(w, shell::font(lang, "label"), cx, cy + shell::layout_number(lang, "tile.word_dy"), t->level, kGrey, 0.5);
    const std::string number = std::to_string(level);
    write(w, "fnt_d3_small", cx, cy + 3, number, plat::kBlack, 1);
    write(w, "fnt_d3_small", cx, cy + 2, number, plat::kWhite, 1);
    if (!open()) {
        write(w, shell::font(lang, "small"), cx, cy + shell::layout_number(lang, "tile.lock_dy"),
              ui::tr(lang, ui::N_("LOCKED")), kLockRed, 0.5);
    } else if (const long best = best_frames(w, level); best > 0) {
        // An open level's third row holds its best time, in the records' gold, instead of the lock.
        ui::write_record(w, cx, cy + 22, shell::format_frames(best), 1, ui::kRecordInk);
    }
    shell::set_color(w, plat::kWhite);
    shell::set_alpha(w, 1);
}

void LevelTile::fields(eng::FieldVisitor& v) {
    button.fields(v);
    if (level == 1) return;
    v.field("level_status", level_status);
    v.field("allow_to_play", allow_to_play);
}

namespace {

// A default-built T is asked for its level, so a tile kind must be constructible without
// arguments. obj_level_7 gets depth 110, since 7 % 6 is 1, and obj_level_8 gets 100.
template <class T>
void add_tile(eng::KindRegistry& k, const char* name) {
    // The first tile of a screen draws the backdrop, so it lies furthest back.
    T probe;
    k.add<T>(name).depth(probe.first_on_screen() ? 110 : 100);
}

} // namespace

void register_level_tiles(eng::KindRegistry& k) {
    add_tile<obj_level_1>(k, "obj_level_1");
    add_tile<obj_level_2>(k, "obj_level_2");
    add_tile<obj_level_3>(k, "obj_level_3");
    add_tile<obj_level_4>(k, "obj_level_4");
    add_tile<obj_level_5>(k, "obj_level_5");
    add_tile<obj_level_6>(k, "obj_level_6");
    add_tile<obj_level_7>(k, "obj_level_7");
    add_tile<obj_level_8>(k, "obj_level_8");
    add_tile<obj_level_9>(k, "obj_level_9");
    add_tile<obj_level_10>(k, "obj_level_10");
    add_tile<obj_level_11>(k, "obj_level_11");
    add_tile<obj_level_12>(k, "obj_level_12");
    add_tile<obj_level_13>(k, "obj_level_13");
    add_tile<obj_level_14>(k, "obj_level_14");
    add_tile<obj_level_15>(k, "obj_level_15");
    add_tile<obj_level_16>(k, "obj_level_16");
    add_tile<obj_level_17>(k, "obj_level_17");
    add_tile<obj_level_18>(k, "obj_level_18");
    add_tile<obj_level_19>(k, "obj_level_19");
    add_tile<obj_level_20>(k, "obj_level_20");
}

} // namespace progression
