#include "menus/language.hpp"

#include <algorithm>
#include <string>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "menus/menu_draw.hpp"
#include "menus/promotion.hpp"
#include "shell/globals.hpp"
#include "shell/settings.hpp"
#include "ui/overlay_layout.hpp"

namespace menus {

namespace {

struct Choice {
    const char* suffix;
    int y;
    const char* sprite;
    const char* feedback;
    int number; // as stored under language/set
};

const std::array<Choice, 3> kChoices = {{
    {"_ENG", 80, "sp_ENG", "sp_ENG_feedback", 1},
    {"_POR", 136, "sp_POR", "sp_POR_feedback", 2},
    {"_SPA", 192, "sp_SPA", "sp_SPA_feedback", 3},
}};

constexpr double kChoiceScale = 0.4;

// Only 1, 2 and 3 name a language; any other stored number asks again rather than leaving
// the player with a game that shows no text at all.
bool names_a_language(double n) { return shell::lang_from_number(n) != shell::Lang::None; }

} // namespace

void obj_language_buttons_in_menu::on_create() {
    alpha = 0;
    for (std::size_t i = 0; i < kChoices.size(); ++i) choice[i].setup(ui::kOverlayCentreX, kChoices[i].y, 200, 44);
}

void obj_language_buttons_in_menu::on_frame() {
    if (eng::rlt(alpha, 1)) alpha += 0.05;
}

void obj_language_buttons_in_menu::on_end_frame() {
    eng::World& w = world();
    for (std::size_t i = 0; i < kChoices.size(); ++i) {
        if (!choice[i].update(w)) continue;
        const Choice& c = kChoices[i];
        // Stored before the room changes, so the choice survives the game ending right after.
        shell::write_settings(w, {{"language", "set", static_cast<double>(c.number)}});
        shell::globals(w).lang = shell::lang_from_number(c.number);
        w.goto_room("rm_main_menu");
    }
}

void obj_language_buttons_in_menu::on_draw_overlay() {
    eng::World& w = world();
    dim(w, std::min(alpha, 0.5), 3, -3);
    if (shows_choices()) {
        for (std::size_t i = 0; i < kChoices.size(); ++i)
            draw(w, kChoices[i].sprite, ui::kOverlayCentreX, kChoices[i].y, kChoiceScale, kChoiceScale, alpha);
    }
    for (std::size_t i = 0; i < kChoices.size(); ++i)
        if (choice[i].button_pressed == 1) draw(w, kChoices[i].feedback, ui::kOverlayCentreX, kChoices[i].y, kChoiceScale, kChoiceScale);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_language_buttons_in_menu::fields(eng::FieldVisitor& v) {
    for (std::size_t i = 0; i < kChoices.size(); ++i) choice[i].fields(v, kChoices[i].suffix);
    v.field("alpha", alpha);
}

void obj_language_buttons::on_create() {
    lang_set = shell::read_setting(world(), "language", "set");
    if (names_a_language(lang_set)) world().goto_room("rm_main_menu");
    obj_language_buttons_in_menu::on_create();
}

bool obj_language_buttons::shows_choices() const { return !names_a_language(lang_set); }

void obj_language_buttons::fields(eng::FieldVisitor& v) {
    obj_language_buttons_in_menu::fields(v);
    v.field("lang_set", lang_set);
}

void obj_back_from_lang_room::on_create() {
    button.setup(40, 135, 70, 70);
    look.sprite = world().assets().sprite("sp_nav_button");
    look.feedback = world().assets().sprite("sp_nav_button_feedback");
    look.xscale = look.yscale = 1.5;
}

void obj_back_from_lang_room::act() { world().goto_room("rm_main_menu"); }

// The back key walks back through the other game's screens and nowhere else, so here, on the
// language screen, it leaves the choice open.
void obj_back_from_lang_room::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage != eng::KeyStage::Released || key != plat::Key::Back) return;
    const std::string back = promotion_back_from(world().room().name);
    if (!back.empty()) world().goto_room(back);
}

} // namespace menus
