#include "shell/dev_keys.hpp"

#include <string>
#include <system_error>

#include "engine/world.hpp"

namespace shell {

std::filesystem::path screenshot_path(int n) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    return dir / "Screens" / ("Screen_" + std::to_string(n) + ".png");
}

namespace {

// The back key pages back through the select screens, as their back arrow does, but silently.
const char* back_from(std::string_view room) {
    if (room == "rm_level_select_screen_4") return "rm_level_select_screen_3";
    if (room == "rm_level_select_screen_3") return "rm_level_select_screen_2";
    if (room == "rm_level_select_screen_2") return "rm_level_select_screen_1";
    if (room == "rm_level_select_screen_1") return "rm_main_menu";
    return nullptr;
}

} // namespace

void obj_temp_buttons_for_debug::on_key(eng::KeyStage stage, plat::Key key) {
    eng::World& w = world();
    // Only the press takes a picture, so holding S takes one.
    if (stage == eng::KeyStage::Pressed && key == plat::Key::S) {
        const std::filesystem::path path = screenshot_path(num);
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        // A picture that cannot be written is not worth stopping for; the number moves on.
        w.video().screenshot(path.string());
        ++num;
        return;
    }
    if (stage != eng::KeyStage::Released) return;
    switch (key) {
        case plat::Key::R: w.restart_room(); break;
        case plat::Key::M: w.goto_room("rm_main_menu"); break;
        case plat::Key::E: w.system().end_game(); break;
        // A level reached this way leaves last_level alone: finishing it shows the completion
        // screen of the level last chosen on a select screen.
        case plat::Key::Digit1: w.goto_room("level_1"); break;
        case plat::Key::Digit2: w.goto_room("level_2"); break;
        case plat::Key::Digit3: w.goto_room("level_3"); break;
        case plat::Key::Digit4: w.goto_room("level_4"); break;
        case plat::Key::Back:
            if (const char* to = back_from(w.room().name)) w.goto_room(to);
            break;
        default: break;
    }
}

} // namespace shell
