// The level tiles of the select screens: one button per level, obj_level_1 to obj_level_20.
#pragma once

#include "shell/gui_button.hpp"

namespace progression {

struct TilePlace {
    int x = 0, y = 0; // centre, overlay units
};
// Where level N's tile stands on its screen.
TilePlace tile_place(int level);

struct LevelTile : shell::ScreenButton {
    explicit LevelTile(int n) : level(n) {}
    const int level;
    double level_status = 0; // the level's lock key as the settings file holds it
    int allow_to_play = 0;   // 1 only when the key is exactly 1

    bool open() const { return level == 1 || allow_to_play == 1; }
    // The first tile of a screen lays the screen's backdrop under everything else.
    bool first_on_screen() const { return level % 6 == 1; }

    void on_create() override;
    void act() override;
    void draw_texts() override;
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

struct obj_level_1 : LevelTile { obj_level_1() : LevelTile(1) {} };
struct obj_level_2 : LevelTile { obj_level_2() : LevelTile(2) {} };
struct obj_level_3 : LevelTile { obj_level_3() : LevelTile(3) {} };
struct obj_level_4 : LevelTile { obj_level_4() : LevelTile(4) {} };
struct obj_level_5 : LevelTile { obj_level_5() : LevelTile(5) {} };
struct obj_level_6 : LevelTile { obj_level_6() : LevelTile(6) {} };
struct obj_level_7 : LevelTile { obj_level_7() : LevelTile(7) {} };
struct obj_level_8 : LevelTile { obj_level_8() : LevelTile(8) {} };
struct obj_level_9 : LevelTile { obj_level_9() : LevelTile(9) {} };
struct obj_level_10 : LevelTile { obj_level_10() : LevelTile(10) {} };
struct obj_level_11 : LevelTile { obj_level_11() : LevelTile(11) {} };
struct obj_level_12 : LevelTile { obj_level_12() : LevelTile(12) {} };
struct obj_level_13 : LevelTile { obj_level_13() : LevelTile(13) {} };
struct obj_level_14 : LevelTile { obj_level_14() : LevelTile(14) {} };
struct obj_level_15 : LevelTile { obj_level_15() : LevelTile(15) {} };
struct obj_level_16 : LevelTile { obj_level_16() : LevelTile(16) {} };
struct obj_level_17 : LevelTile { obj_level_17() : LevelTile(17) {} };
struct obj_level_18 : LevelTile { obj_level_18() : LevelTile(18) {} };
struct obj_level_19 : LevelTile { obj_level_19() : LevelTile(19) {} };
struct obj_level_20 : LevelTile { obj_level_20() : LevelTile(20) {} };

// Registers the twenty tiles.
void register_level_tiles(eng::KindRegistry& k);

} // namespace progression
