#include "menus/developer_info.hpp"

#include <utility>

#include "engine/world.hpp"
#include "menus/links.hpp"
#include "menus/menu_draw.hpp"
#include "shell/sound.hpp"
#include "ui/overlay_layout.hpp"
#include "ui/texts.hpp"

namespace menus {

namespace {
// The notice's lines were set 10 units apart for a smaller letter; our fnt_d3 is 16 units tall,
// so the second line sits 3 units lower to keep the two from running into each other.
constexpr double kNoticeY1 = 237, kNoticeY2 = 253;

void setup_look(shell::ScreenButton& b, const char* sprite, const char* feedback, double scale) {
    b.look.sprite = b.world().assets().sprite(sprite);
    b.look.feedback = b.world().assets().sprite(feedback);
    b.look.xscale = b.look.yscale = scale;
}
} // namespace

void obj_credits_developed_by::on_frame() { grow(alpha, 0.01, 0.5); }

void obj_credits_developed_by::on_draw_overlay() {
    eng::World& w = world();
    dim(w, alpha);
    if (sprite_index >= 0) w.video().draw_sprite(sprite_index, 0, ui::kOverlayCentreX, 48, 0.4, 0.4, 0, plat::kWhite, 1);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_credits_developed_by::fields(eng::FieldVisitor& v) { v.field("alpha", alpha); }

void obj_credits::on_draw_overlay() {
    eng::World& w = world();
    if (sprite_index >= 0) w.video().draw_sprite(sprite_index, 0, ui::kOverlayCentreX, 114, 0.6, 0.6, 0, plat::kWhite, 1);
    // Shadowed like the game's other texts, so the notice stays readable where it crosses the hills.
    const auto& notice = ui::shared_texts(lang(w)).notice;
    for (const auto& [line, at] : {std::pair{notice[0], kNoticeY1}, std::pair{notice[1], kNoticeY2}}) {
        plain_text(w, "fnt_d3", ui::kOverlayCentreX, at + 1, line, plat::kBlack, 1, -1, -1);
        plain_text(w, "fnt_d3", ui::kOverlayCentreX, at, line, plat::kWhite, 1, -1, -1);
    }
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_more_games::on_create() {
    button.setup(128, 192, 200, 41);
    setup_look(*this, "sp_more_games", "sp_more_games_feedback", 0.4);
}

void obj_more_games::act() { world().system().open_link(studio_page()); }

void obj_contact_us_credits::on_create() {
    button.setup(352, 192, 200, 41);
    setup_look(*this, "sp_contact_us", "sp_contact_us_feedback", 0.4);
}

void obj_contact_us_credits::act() { world().system().open_link(mail_link()); }

void obj_back_info_to_main_menu::on_create() {
    button.setup(30, 135, 70, 70);
    setup_look(*this, "sp_nav_button", "sp_nav_button_feedback", 1.5);
}

void obj_back_info_to_main_menu::act() { world().goto_room("rm_main_menu"); }

void obj_back_info_to_main_menu::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage != eng::KeyStage::Released || key != plat::Key::Back) return;
    shell::play_effect_once(world(), "snd_button_pressed");
    act();
}

} // namespace menus
