// The chain of screens that shows the studio's other game: an introduction and nine
// pictures, walked with Back and Next. Every tap target opens the other game's store page.
#pragma once

#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "shell/gui_button.hpp"

namespace menus {

// The screen before and after `room` along the chain; empty where the chain has none (and
// for rooms outside it). Before the introduction lies the main menu.
std::string promotion_back_from(std::string_view room);
std::string promotion_next_from(std::string_view room);

// A screen of the chain: it fades in over a dimmed backdrop and opens the store on a tap.
struct PromotionScreen : eng::Instance {
    shell::GuiButton button;
    double alpha = 0;

    void on_frame() override;
    void on_end_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;

    virtual void draw_page() = 0;
};

struct obj_get_our_another_title : PromotionScreen {
    void on_create() override;
    void draw_page() override;
};

// Pictures 1 to 8: one family that differs in its picture, headline and tagline.
struct PromotionPicture : PromotionScreen {
    int picture = 1;
    void on_create() override;
    void draw_page() override;
};
struct obj_another_title_img_1 : PromotionPicture { obj_another_title_img_1() { picture = 1; } };
struct obj_another_title_img_2 : PromotionPicture { obj_another_title_img_2() { picture = 2; } };
struct obj_another_title_img_3 : PromotionPicture { obj_another_title_img_3() { picture = 3; } };
struct obj_another_title_img_4 : PromotionPicture { obj_another_title_img_4() { picture = 4; } };
struct obj_another_title_img_5 : PromotionPicture { obj_another_title_img_5() { picture = 5; } };
struct obj_another_title_img_6 : PromotionPicture { obj_another_title_img_6() { picture = 6; } };
struct obj_another_title_img_7 : PromotionPicture { obj_another_title_img_7() { picture = 7; } };
struct obj_another_title_img_8 : PromotionPicture { obj_another_title_img_8() { picture = 8; } };

// The last screen: the icon again, and the store badge as its tap target.
struct obj_another_title_img_9 : PromotionScreen {
    void on_create() override;
    void draw_page() override;
};

struct obj_another_title_back_button : shell::ScreenButton {
    void on_create() override;
    void act() override;
    void on_key(eng::KeyStage stage, plat::Key key) override;
};

struct obj_another_title_next_button : shell::ScreenButton {
    void on_create() override;
    void act() override;
};

} // namespace menus
