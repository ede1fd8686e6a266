// The completion screen between a finished level and the next select screen: which level was
// completed, which one is open now, and a small box running across for 6 seconds.
#pragma once

#include "engine/instance.hpp"
#include "ui/overlay_layout.hpp"

namespace progression {

struct obj_level_change_transition_bar : eng::Instance {
    double cord_x = ui::kOverlayCentreX, cord_y = 135; // where the banner is centred
    double alpha = 0;                  // the whole display fades in by it
    double alpha_step = 0.05;

    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// The texts of the completion screen for the finished level (by the global last_level), in
// the player's language, drawn with the calling bar's opacity.
void script_level_change_transition(obj_level_change_transition_bar& bar);

// Drops from the top, runs right along the banner, drops again at x 440; its timer ends the room.
struct obj_box_level_change : eng::Instance {
    int change_direction = 1; // 1 until it has landed and started running

    void on_create() override;
    void on_timer(int t) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override;
};

struct obj_box_eye_level_change : eng::Instance {
    void on_create() override;
    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

void register_transition_kinds(eng::KindRegistry& k);

} // namespace progression
