// The menu rooms as the game builds them (its maps, kinds and built art), on a machine that
// writes down every sprite, text, link, share and ending, so a test can see what a screen shows;
// and a picture of a screen as the headless game paints it, for what only the pixels tell.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "platform/png_pixels.hpp"
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"
#include "shell/globals.hpp"
#include "support/game_harness.hpp"
#include "support/null_services.hpp"
#include "support/recording_video.hpp"

namespace menus_test {

using testing_support::SpriteDraw;
using testing_support::TextDraw;

// What the pointer does in one frame, in overlay units.
struct Pointer {
    enum Kind { Still, Move, Press, Release } kind = Still;
    double x = -1, y = -1;
};

class MenuRig {
public:
    // `settings` is the text of the settings file the run starts with.
    explicit MenuRig(const std::string& settings = "") : store_(dir_.path()) {
        app::register_all_kinds(kinds);
        video.display_w = 960; // a display twice the overlay, as picture_of below paints on
        video.display_h = 540;
        if (!settings.empty()) {
            std::ofstream out(dir_.path() / "MBR_DATA.ini");
            out << settings;
        }
        assets_ = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
        click = assets_.sound("snd_button_pressed");
        plat::Services s{video, audio, input, system, store_, rng_, assets_, events_, true};
        world_ = std::make_unique<eng::World>(s, rooms::build_rooms(assets_.dir(), kinds), kinds);
        world_->set_user(&globals);
        world_->on_room_entered = [this](int index, bool) { rooms_entered.push_back(world_->rooms()[index].name); };
    }

    eng::World& world() { return *world_; }
    void set_lang(const std::string& code) { globals.lang = shell::lang_from_code(code); }
    const plat::Manifest& assets() const { return assets_; }
    plat::IniStore& store() { return store_; }

    void enter(const std::string& room) {
        const int index = world_->find_room(room);
        ASSERT_GE(index, 0) << "no room " << room;
        world_->start(index);
    }
    std::string room() const { return world_->room().name; }

    // One frame with the pointer doing `p`, and the back key held or not.
    void frame(Pointer p = {}, bool back_held = false) {
        input.begin_frame();
        if (p.kind != Pointer::Still) input.set_pointer(p.x, p.y);
        if (p.kind == Pointer::Press) input.pointer_button(true);
        if (p.kind == Pointer::Release) input.pointer_button(false);
        input.set_raw_key(plat::Key::Back, back_held);
        input.derive();
        world_->step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void tap(double x, double y) {
        frame({Pointer::Press, x, y});
        frame({Pointer::Release, x, y});
    }
    void back_key() {
        frame({}, true);
        frame({}, false);
    }

    double setting(const std::string& section, const std::string& key) {
        store_.open();
        const double v = store_.read_real(section, key, -1);
        store_.close();
        return v;
    }

    template <class T>
    T* first() {
        return world_->first<T>();
    }

    // The sprite drawn by name in the last frame, or nullptr.
    const SpriteDraw* drawn(const std::string& sprite) const {
        const int id = assets_.sprite(sprite);
        for (const SpriteDraw& d : video.sprites)
            if (id >= 0 && d.sprite == id) return &d;
        return nullptr;
    }
    std::vector<std::string> drawn_names() const {
        std::vector<std::string> out;
        for (const SpriteDraw& d : video.sprites) out.push_back(assets_.sprites()[static_cast<std::size_t>(d.sprite)].name);
        return out;
    }
    bool shows_text(const std::string& text) const {
        return std::any_of(video.texts.begin(), video.texts.end(), [&](const TextDraw& t) { return t.text == text; });
    }

    testing_support::RecordingVideo video;
    testing_support::SilentAudio audio;
    plat::Input input;
    testing_support::QuietSystem system;
    shell::Globals globals;
    std::vector<std::string> rooms_entered;
    int click = -1;

private:
    testing_support::TempDir dir_;
    plat::IniStore store_;
    plat::Rng rng_{1};
    plat::Manifest assets_;
    plat::EventLog events_;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world_;
};

// The real game, started in `room` with `settings` as its settings file, painted after `frames`
// frames of that room at twice the overlay's size.
inline platform_fixture::Picture picture_of(const std::string& room, const std::string& settings, int frames) {
    testing_support::TempDir dir;
    {
        std::ofstream out(dir.path() / "MBR_DATA.ini");
        out << settings;
    }
    app::Options o;
    o.headless = true;
    o.room = room;
    o.save_dir = dir.path().string();
    o.display_w = 960;
    o.display_h = 540;
    o.seed = 1;
    plat::HeadlessOptions ho;
    ho.display_w = o.display_w;
    ho.display_h = o.display_h;
    ho.shot_path = (dir.path() / "shot.png").string();
    plat::HeadlessBackend* backend = nullptr;
    app::Game game(o, plat::Manifest::load(MORBRINDLE_BUILD_ASSETS), [&](const plat::Manifest& m, plat::EventLog& ev) {
        auto b = plat::make_headless_backend(m, ev, ho);
        backend = b.get();
        return std::unique_ptr<plat::Backend>(std::move(b));
    });
    for (int i = 0; i < frames + 1; ++i) game.frame(); // the start-up room's frame first
    EXPECT_TRUE(backend->write_shot());
    return platform_fixture::Picture(ho.shot_path);
}

} // namespace menus_test
