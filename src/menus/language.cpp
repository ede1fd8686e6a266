#include "menus/language.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "menus/menu_draw.hpp"
#include "menus/promotion.hpp"
#include "shell/globals.hpp"
#include "shell/settings.hpp"
#include "ui/overlay_layout.hpp"

namespace menus {

namespace {

constexpr double kChoiceScale = 0.4;
// The plates stand one under another from here, in the order of the stored numbers.
constexpr int kFirstChoiceY = 80, kChoiceStep = 56;

// The languages offered here: those whose record gives a plate, at most as many as there are
// choices.
std::vector<Lang> offered() {
    std::vector<Lang> out;
    for (Lang l : shell::languages())
        if (!l->plate.empty() && out.size() < obj_language_buttons_in_menu::kChoices) out.push_back(l);
    return out;
}

int choice_y(std::size_t i) { return kFirstChoiceY + kChoiceStep * static_cast<int>(i); }

// Only a stored number of a known language names one; any other asks again rather than
// leaving the player with a game that shows no text at all.
bool names_a_language(double n) { return shell::lang_from_number(n) != nullptr; }

} // namespace

void obj_language_buttons_in_menu::on_create() {
    alpha = 0;
    const std::size_t n = offered().size();
    for (std::size_t i = 0; i < n; ++i) choice[i].setup(ui::kOverlayCentreX, choice_y(i), 200, 44);
}

void obj_language_buttons_in_menu::on_frame() {
    if (eng::rlt(alpha, 1)) alpha += 0.05;
}

void obj_language_buttons_in_menu::on_end_frame() {
    eng::World& w = world();
    const std::vector<Lang> langs = offered();
    for (std::size_t i = 0; i < langs.size(); ++i) {
        if (!choice[i].update(w)) continue;
        // Stored before the room changes, so the choice survives the game ending right after.
        shell::write_settings(w, {{"language", "set", langs[i]->number}});
        shell::globals(w).lang = langs[i];
        w.goto_room("rm_main_menu");
    }
}

void obj_language_buttons_in_menu::on_draw_overlay() {
    eng::World& w = world();
    dim(w, std::min(alpha, 0.5), 3, -3);
    const std::vector<Lang> langs = offered();
    if (shows_choices()) {
        for (std::size_t i = 0; i < langs.size(); ++i)
            draw(w, langs[i]->plate, ui::kOverlayCentreX, choice_y(i), kChoiceScale, kChoiceScale, alpha);
    }
    for (std::size_t i = 0; i < langs.size(); ++i)
        if (choice[i].button_pressed == 1)
            draw(w, langs[i]->plate + "_feedback", ui::kOverlayCentreX, choice_y(i), kChoiceScale, kChoiceScale);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_language_buttons_in_menu::fields(eng::FieldVisitor& v) {
    // Named after the plates' languages ("_ENG"), as the state dump has always shown them.
    const std::vector<Lang> langs = offered();
    for (std::size_t i = 0; i < langs.size(); ++i) choice[i].fields(v, "_" + langs[i]->code);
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

// The back key does what the control does, as it does on every screen with a back control;
// placed among the other game's screens, it walks back through them instead.
void obj_back_from_lang_room::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage != eng::KeyStage::Released || key != plat::Key::Back) return;
    const std::string back = promotion_back_from(world().room().name);
    if (!back.empty()) world().goto_room(back);
    else act();
}

} // namespace menus
