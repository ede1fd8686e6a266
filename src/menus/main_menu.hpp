// The main menu's pictures: the random backdrop, the title, the centre animation and the box
// that falls in at the top left, walks off to the right and falls in again.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"

namespace menus {

// The backdrops the main menu picks from, each as likely as the others.
extern const std::array<std::string_view, 8> kMenuBackgrounds;

struct obj_random_background_for_main_menu : eng::Instance {
    void on_create() override;
    void on_draw() override {}
};

struct obj_title : eng::Instance {
    void on_draw() override {}
    void on_draw_overlay() override;
};

struct obj_main_menu_animation : eng::Instance {
    void on_create() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

struct obj_box_main_menu : eng::Instance {
    int change_direction = 1; // 1 while falling, 0 once it walks

    void on_create() override;
    void on_end_frame() override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// The walking box's eye: it outlives each box and follows the next one.
struct obj_box_eye_animation_main_menu : eng::Instance {
    void on_create() override;
    void on_end_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

} // namespace menus
