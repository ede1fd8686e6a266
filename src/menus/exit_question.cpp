#include "menus/exit_question.hpp"

#include "engine/world.hpp"
#include "menus/menu_draw.hpp"
#include "menus/rating.hpp"
#include "ui/overlay_layout.hpp"

namespace menus {

namespace {
constexpr const char* kExitRoom = "rm_exit_game_question";
constexpr const char* kLikeRoom = "rm_like_question";

bool released_back(eng::KeyStage stage, plat::Key key) {
    return stage == eng::KeyStage::Released && key == plat::Key::Back;
}
bool in_room(eng::World& w, const char* name) { return w.room().name == name; }
} // namespace

void obj_exit_game_question_trigger::on_key(eng::KeyStage stage, plat::Key key) {
    if (released_back(stage, key)) world().goto_room(kExitRoom);
}

void obj_exit_game_question::on_frame() { grow(alpha, 0.01, 0.5); }

void obj_exit_game_question::on_draw_overlay() {
    eng::World& w = world();
    dim(w, alpha);
    ui::draw_art(w, lang(w), "exit_question");
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_exit_game_question::fields(eng::FieldVisitor& v) { v.field("alpha", alpha); }

void obj_exit_yes::on_create() {
    button.setup(ui::kOverlayCentreX, 144, 157, 50);
    set_art("sp_exit_yes");
}

void obj_exit_yes::on_end_frame() {
    eng::World& w = world();
    const obj_exit_no* first_no = w.first<obj_exit_no>();
    if (first_no && first_no->pointer_on_a_no == w.frame()) {
        button.mouse_over = 0;
        button.button_pressed = 0;
        return;
    }
    LangButton::on_end_frame();
}

// A room other than these two gets no answer, so placing the button elsewhere needs a branch here
// and in No's act.
void obj_exit_yes::act() {
    eng::World& w = world();
    if (in_room(w, kLikeRoom)) w.goto_room("rm_rate_us");
    else if (in_room(w, kExitRoom)) w.system().end_game();
}

void obj_exit_no::on_create() {
    button.setup(ui::kOverlayCentreX, 192, 157, 50);
    button.safe_start = true;
    set_art("sp_exit_no");
}

// Each No looks at the pointer once a frame, before any Yes does, and tells the first No; every
// Yes asks that one, so no button goes through all the others.
void obj_exit_no::on_begin_frame() {
    eng::World& w = world();
    if (!button.contains(w.input().pointer_x(), w.input().pointer_y())) return;
    if (obj_exit_no* first_no = w.first<obj_exit_no>()) first_no->pointer_on_a_no = w.frame();
}

void obj_exit_no::act() {
    eng::World& w = world();
    if (in_room(w, kLikeRoom)) dismiss_rating(w);
    else if (in_room(w, kExitRoom)) w.goto_room("rm_main_menu");
}

// On the like question the back key answers No, quietly; on the exit question the back key
// has its own kind.
void obj_exit_no::on_key(eng::KeyStage stage, plat::Key key) {
    if (released_back(stage, key) && in_room(world(), kLikeRoom)) dismiss_rating(world());
}

void obj_exit_to_main_menu::on_key(eng::KeyStage stage, plat::Key key) {
    if (released_back(stage, key)) world().goto_room("rm_main_menu");
}

} // namespace menus
