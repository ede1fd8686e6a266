#include "app/game.hpp"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/asset_files.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"

namespace app {

namespace {

// Names every sprite that a kind wants and the manifest lacks, once, at start-up.
void check_kind_sprites(const eng::KindRegistry& k, const plat::Manifest& assets) {
    for (std::size_t i = 0; i < k.size(); ++i) {
        const eng::KindDef& d = k.def(static_cast<eng::KindId>(i));
        for (const std::string* s : {&d.sprite, &d.mask})
            if (!s->empty() && assets.sprite(*s) < 0)
                std::cerr << "morbrindle: kind " << d.name << " wants sprite " << *s << ", which is not in "
                          << (assets.dir() / "manifest.json").string() << "\n";
    }
}

// The languages' records beside the assets, once for the whole run.
void load_languages(const std::filesystem::path& assets) {
    for (const std::string& problem : shell::load_languages(assets / "lang"))
        std::cerr << "morbrindle: a language is left out: " << problem << "\n";
    if (!shell::source_language())
        std::cerr << "morbrindle: " << (assets / "lang").string() << " holds no English record; every text shows as written\n";
}

} // namespace

plat::Manifest Game::load_assets(const char* argv0, const std::filesystem::path& save_folder) {
    std::filesystem::path dir = plat::find_assets_dir(argv0);
    if (dir.empty())
        throw StartError{"cannot find the game's assets (manifest.json); build them, or point MORBRINDLE_ASSETS at "
                         "the folder that holds them"};
    plat::Manifest assets;
    try {
        assets = plat::Manifest::load(dir);
    } catch (const std::exception& e) {
        throw StartError{e.what()};
    }
    // The pictures checked at an earlier start are remembered beside the settings.
    const std::vector<std::string> problems =
        check_asset_files(assets, save_folder.empty() ? save_folder : save_folder / kKnownPicturesFile);
    if (!problems.empty()) {
        std::string message = "the game's files are damaged; reinstall the game or rebuild its assets:";
        for (const std::string& p : problems) message += "\n  " + p;
        throw StartError{message};
    }
    return assets;
}

std::filesystem::path Game::save_dir(const Options& options) {
    if (!options.save_dir.empty()) return options.save_dir;
    // The per-user save area, created on demand; none when there is no home folder. A relative
    // XDG_DATA_HOME is to be ignored (it would move with the folder the game was started from),
    // which SDL does not do, so the default under the home folder is made here instead.
    if (const char* data_home = std::getenv("XDG_DATA_HOME");
        data_home && *data_home && !std::filesystem::path(data_home).is_absolute()) {
        const char* home = std::getenv("HOME");
        if (!home || !std::filesystem::path(home).is_absolute()) return {};
        const std::filesystem::path p = std::filesystem::path(home) / ".local" / "share" / "morbrindle";
        std::error_code ec;
        std::filesystem::create_directories(p, ec);
        if (ec) return {};
        return p;
    }
    char* pref = SDL_GetPrefPath("", "morbrindle");
    if (!pref) return {};
    std::filesystem::path p = pref;
    SDL_free(pref);
    return p;
}

Game::Game(const Options& options, plat::Manifest assets, const BackendFactory& make_backend)
    : options_(options), assets_(std::move(assets)), store_(save_dir(options)),
      options_store_(save_dir(options), plat::kOptionsFileName), records_store_(save_dir(options), shell::kRecordsFile) {
    register_all_kinds(kinds_);
    check_kind_sprites(kinds_, assets_);
    load_languages(assets_.dir());
    // Every map is read before a window opens: a broken one stops the game first.
    std::vector<eng::RoomDef> rooms = read_rooms();
    backend_ = make_backend(assets_, events_);
    hand_down_words();
    if (!store_.available())
        std::cerr << "morbrindle: there is no folder to keep the settings in; playing on without saving\n";
    if (options.seed) rng_.reseed(*options.seed);
    load_player_options();
    globals_.dev = options.dev;
    records_.load(globals_);
    const int start_room = start_room_index(rooms);
    make_world(std::move(rooms));
    enter_first_room(start_room);
}

std::vector<eng::RoomDef> Game::read_rooms() const {
    try {
        rooms::MapOverride map{options_.room.empty() ? "level_1" : options_.room, options_.map_file};
        return rooms::build_rooms(assets_.dir(), kinds_, options_.map_file.empty() ? nullptr : &map);
    } catch (const std::exception& e) {
        throw StartError{e.what()};
    }
}

// The room --room names, the first level's for a --map alone, or -1: the usual order.
int Game::start_room_index(const std::vector<eng::RoomDef>& rooms) const {
    if (!options_.room.empty()) {
        for (std::size_t i = 0; i < rooms.size(); ++i)
            if (rooms[i].name == options_.room) return static_cast<int>(i);
        throw StartError{"--room: there is no room named " + options_.room, 2};
    }
    return options_.map_file.empty() ? -1 : rooms::level_room_index(1);
}

void Game::load_player_options() {
    const plat::LoadedOptions loaded = plat::load_options(options_store_);
    if (loaded.unreadable)
        std::cerr << "morbrindle: " << options_store_.path().string()
                  << " holds no options the game can read; playing with the default options\n";
    globals_.options = loaded.options;
    globals_.sound = loaded.options.sound ? 1 : 0;
    fullscreen_option_ = loaded.options.fullscreen;
    apply_player_options();
    globals_.options_changed = [this] {
        apply_player_options();
        // Only a change of the option itself: F11 may have left the window as the player likes.
        if (globals_.options.fullscreen != fullscreen_option_) backend_->video().set_fullscreen(globals_.options.fullscreen);
        fullscreen_option_ = globals_.options.fullscreen;
        // A failed save was reported by the store, once in the run.
        plat::save_options(options_store_, globals_.options);
    };
}

void Game::make_world(std::vector<eng::RoomDef> rooms) {
    plat::Services services{backend_->video(), backend_->audio(), backend_->input(), backend_->system(),
                            store_,            rng_,              assets_,           events_,
                            options_.seed.has_value()};
#ifndef __EMSCRIPTEN__
    // A save at the end of a level must not hold up the frame: the disk gets it off the frame.
    // A page saves at once: its files live in memory until the browser is told to keep them
    // (the store's after-save hook), and that must be asked from the page's own thread.
    services.saves = &saves_;
#endif
    world_ = std::make_unique<eng::World>(services, std::move(rooms), kinds_);
    world_->set_user(&globals_);
    world_->on_room_entered = [this](int index, bool restart) {
        nlohmann::json e = {{"type", "room"}, {"name", world_->rooms()[static_cast<std::size_t>(index)].name}};
        if (restart) e["restart"] = true;
        events_.add(std::move(e));
        records_.room_entered(*world_, index, restart);
    };
    world_->on_world_drawn = [this](eng::World& w) { records_.draw_in_world(w); };
    world_->on_overlay_drawn = [this](eng::World& w) { records_.draw_on_overlay(w); };
}

void Game::enter_first_room(int start_room) {
    try {
        world_->start(0);
        // The developer shortcuts exist only for developers: players cannot end or jump
        // around the game by accident.
        if (options_.dev) {
            eng::KindId dev = kinds_.find("obj_temp_buttons_for_debug");
            if (dev != eng::kNoKind) world_->create(dev, 0, 0);
        }
        // Start-up asked for the next room of the order; --room names another one instead.
        if (start_room >= 0) world_->goto_room(start_room);
    } catch (const std::exception& e) {
        throw StartError{e.what()};
    }
}

Game::~Game() = default;

// The words the platform shows itself, in the language chosen; English until one is.
void Game::hand_down_words() {
    const shell::Lang l = globals_.lang;
    if (words_handed_ && l == words_lang_) return;
    words_handed_ = true;
    words_lang_ = l;
    backend_->system().set_words({std::string(shell::tr(l, "Copied the link to the clipboard:")),
                                  std::string(shell::tr(l, "Could not open the link:")),
                                  std::string(shell::tr(l, "Copied to the clipboard"))});
}

// Fullscreen and the window's scale wait for the display manager, which sizes the window.
void Game::apply_player_options() {
    backend_->set_controls(globals_.options.controls);
    backend_->audio().set_volumes(globals_.options.music, globals_.options.effects);
}

double Game::step_seconds() const {
    const double rate = std::max(1, world_->room_speed()) * std::clamp(globals_.options.speed, 10, 100) / 100.0;
    return 1.0 / rate;
}

bool Game::frame() {
    if (ended_) return false;
    if (!backend_->pump(frames_ + 1)) {
        ended_ = true;
        return false;
    }
    records_.frame_starting(*world_);
    world_->step();
    hand_down_words();
    // A pause the system asked for belongs to the frame it came in: one that no screen took
    // (it came outside a level) must not pause the next level the moment it starts.
    backend_->system().take_paused_by_system();
    ++frames_;
    backend_->audio().tick(1.0 / std::max(1, world_->room_speed()));
    if (backend_->system().end_requested()) ended_ = true;
    return !ended_;
}

} // namespace app
