// The rating prompt: after level 10 or 11 the main menu asks whether the player likes the
// game and, on a Yes, asks for a rating. Every answer clears the pending prompt.
#pragma once

#include "engine/instance.hpp"
#include "menus/lang_button.hpp"

namespace menus {

// Clears the pending prompt, then returns to the main menu.
void dismiss_rating(eng::World& w);

// On the main menu: a pending prompt opens the like question.
struct obj_rate_us_trigger : eng::Instance {
    void on_create() override;
    void on_draw() override {}
};

struct obj_like_question : eng::Instance {
    double alpha = 0;
    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

struct obj_rate_us_question : obj_like_question {
    void on_draw_overlay() override;
};

// Five stars turning together, a full turn every 360 frames.
struct obj_five_stars : eng::Instance {
    double angle = 0;
    bool turning = false; // the first frame shows the stars upright
    void on_create() override;
    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

struct obj_sure : LangButton {
    void on_create() override;
    void act() override;
};

// Later is the quiet way out, so the back key on the rating request answers it too.
struct obj_later : LangButton {
    void on_create() override;
    void act() override;
    void on_key(eng::KeyStage stage, plat::Key key) override;
};

struct obj_contact_us : LangButton {
    void on_create() override;
    void act() override;
};

} // namespace menus
