// The two black full-screen fades used at room changes.
#pragma once

#include "engine/instance.hpp"

namespace shell {

// Darkens the screen in 20 frames, then opens the first level-select screen.
struct obj_black_effect : eng::Instance {
    double step = 0.05;
    void on_create() override;
    void on_frame() override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// Lightens a room from black in 50 frames at its start.
struct obj_black_effect_out : eng::Instance {
    double step = 0.02;
    void on_create() override;
    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// Room entry code: a fade-in, unless one is already running.
void start_fade_in(eng::World& w);

} // namespace shell
