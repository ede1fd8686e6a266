// Hint bubbles: while the box is inside a tip's area, a heading and a hint in the player's
// language fade in above it (with a little sound as the box arrives), and fade out once it
// leaves. The texts are drawn in the level, so they scroll with it.
#pragma once

#include "engine/instance.hpp"
#include "ui/tip_texts.hpp"

namespace world {

struct Tip : eng::Instance {
    double alpha = 0;        // opacity of the texts
    int play_text_sound = 1; // 1 while the next arrival may sound

    explicit Tip(std::string_view kind, double step, bool sounds, bool bubble);
    void on_create() override;
    void on_frame() override;
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;

private:
    bool player_inside() const;
    const ui::TipTexts* texts_;
    double step_;   // opacity gained or lost a frame
    bool sounds_;   // the level tips chime when the box arrives
    bool bubble_;   // draws its own sprite
};

// The level tips take 20 frames to appear and chime once per arrival.
struct LevelTip : Tip {
    static constexpr double kStep = 0.05;
    explicit LevelTip(std::string_view kind) : Tip(kind, kStep, true, true) {}
};

struct obj_tip_level_1_tip_1 : LevelTip { obj_tip_level_1_tip_1() : LevelTip("obj_tip_level_1_tip_1") {} };
// Inside this tip's area the box also counts as near a ladder, so the climb key shows.
struct obj_tip_level_1_tip_2 : LevelTip { obj_tip_level_1_tip_2() : LevelTip("obj_tip_level_1_tip_2") {} };
struct obj_tip_level_1_tip_3 : LevelTip { obj_tip_level_1_tip_3() : LevelTip("obj_tip_level_1_tip_3") {} };
struct obj_tip_level_1_tip_4 : LevelTip { obj_tip_level_1_tip_4() : LevelTip("obj_tip_level_1_tip_4") {} };
struct obj_tip_level_2_tip_1 : LevelTip { obj_tip_level_2_tip_1() : LevelTip("obj_tip_level_2_tip_1") {} };
struct obj_tip_level_2_tip_2 : LevelTip { obj_tip_level_2_tip_2() : LevelTip("obj_tip_level_2_tip_2") {} };
struct obj_tip_level_2_tip_3 : LevelTip { obj_tip_level_2_tip_3() : LevelTip("obj_tip_level_2_tip_3") {} };
struct obj_tip_level_2_tip_4 : LevelTip { obj_tip_level_2_tip_4() : LevelTip("obj_tip_level_2_tip_4") {} };
struct obj_tip_level_3_tip_1 : LevelTip { obj_tip_level_3_tip_1() : LevelTip("obj_tip_level_3_tip_1") {} };
struct obj_tip_level_6_tip_1 : LevelTip { obj_tip_level_6_tip_1() : LevelTip("obj_tip_level_6_tip_1") {} };

// Quick, silent tips: ten frames in and out. The dialog test shows only its texts.
struct obj_tip : Tip { obj_tip() : Tip("obj_tip", 0.1, false, true) {} };
struct obj_dialog_test : Tip { obj_dialog_test() : Tip("obj_dialog_test", 0.1, false, false) {} };

} // namespace world
