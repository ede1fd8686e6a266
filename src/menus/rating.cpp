/*
 * Runs the rating prompt off one stored setting, "rate_us"/"status", where 1 means a question is
 * pending. The trigger reads it when it is created and moves to the like question; the answers
 * here write 0 and then return to the main menu. That order matters, because the trigger would
 * otherwise find the 1 again and send the player straight back.
 */
#include "menus/rating.hpp"

#include "engine/world.hpp"
#include "menus/links.hpp"
#include "menus/menu_draw.hpp"
#include "shell/settings.hpp"
#include "ui/overlay_layout.hpp"

namespace menus {

void dismiss_rating(eng::World& w) {
    shell::write_settings(w, {{"rate_us", "status", 0}});
    w.goto_room("rm_main_menu");
}

// Only a stored 1 counts as pending; with another value the main menu simply stays.
void obj_rate_us_trigger::on_create() {
    if (shell::read_setting(world(), "rate_us", "status") == 1) world().goto_room("rm_like_question");
}

// Only the veil uses alpha; draw_art isn't given it. The rating question inherits this step, so
// its veil darkens in the same way.
void obj_like_question::on_frame() { grow(alpha, 0.01, 0.5); }

void obj_like_question::on_draw_overlay() {
    eng::World& w = world();
    dim(w, alpha);
    ui::draw_art(w, lang(w), "like_question");
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_like_question::fields(eng::FieldVisitor& v) { v.field("alpha", alpha); }

// In some languages the like question is the first half of this art (the record lists the pieces).
void obj_rate_us_question::on_draw_overlay() {
    eng::World& w = world();
    dim(w, alpha);
    ui::draw_art(w, lang(w), "rate_question");
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_five_stars::on_create() {
    angle = 0;
    turning = false;
}

// The test comes before the flag is set, so the first frame leaves the angle at 0, the second
// makes it -1 and the 361st -360. The angle is not wrapped.
void obj_five_stars::on_frame() {
    if (turning) angle -= 1;
    turning = true;
}

void obj_five_stars::on_draw_overlay() {
    eng::World& w = world();
    // Centres at 112, 176, 240, 304 and 368, with one angle shared by all five.
    for (int i = 0; i < 5; ++i) draw(w, "sp_star", 112 + 64 * i, 122, 0.5, 0.5, 1, 0, angle);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_five_stars::fields(eng::FieldVisitor& v) { v.field("angle", angle); }

void obj_sure::on_create() {
    button.setup(128, 176, 200, 41);
    set_art("sp_sure");
}

// The setting is cleared before the link is opened, so the answer is already recorded when the
// player is taken to the store.
void obj_sure::act() {
    eng::World& w = world();
    shell::write_settings(w, {{"rate_us", "status", 0}});
    w.system().open_link(store_page(Links::this_game));
    w.goto_room("rm_main_menu");
}

void obj_later::on_create() {
    button.setup(352, 176, 200, 41);
    button.safe_start = true;
    set_art("sp_later");
}

void obj_later::act() { dismiss_rating(world()); }

void obj_later::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage == eng::KeyStage::Released && key == plat::Key::Back) dismiss_rating(world());
}

void obj_contact_us::on_create() {
    button.setup(ui::kOverlayCentreX, 224, 200, 41);
    set_art("sp_contact_us");
}

// Writing to the developer settles the prompt as well, in the same order as obj_sure: record, open
// the link, return.
void obj_contact_us::act() {
    eng::World& w = world();
    shell::write_settings(w, {{"rate_us", "status", 0}});
    w.system().open_link(mail_link());
    w.goto_room("rm_main_menu");
}

} // namespace menus
