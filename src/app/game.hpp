// One run of the game: the backend, the assets, the settings store, the globals and the world,
// put together the same way for a window and for a headless run.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/cli.hpp"
#include "engine/world.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/platform.hpp"
#include "platform/save_queue.hpp"
#include "progression/record_keeper.hpp"
#include "shell/globals.hpp"

namespace app {

struct StartError {
    std::string message;
    int exit_code = 1;
};

class Game {
public:
    // Builds everything and enters the start-up room. Throws StartError.
    using BackendFactory = std::function<std::unique_ptr<plat::Backend>(const plat::Manifest&, plat::EventLog&)>;
    Game(const Options& options, plat::Manifest assets, const BackendFactory& make_backend);
    ~Game();

    eng::World& world() { return *world_; }
    const eng::KindRegistry& kinds() const { return kinds_; }
    plat::Backend& backend() { return *backend_; }
    shell::Globals& globals() { return globals_; }
    plat::EventLog& events() { return events_; }
    plat::IniStore& store() { return store_; }

    // Pumps input and runs one frame; false once the game has ended or the window closed.
    bool frame();
    long frames_run() const { return frames_; }
    // Seconds between two steps on the clock: the room's rate, slowed by the speed assist.
    double step_seconds() const;
    // Returns once every save made so far is on disk.
    void wait_for_saves() { saves_.wait(); }

    // The state as the headless run prints it.
    nlohmann::json dump(const std::vector<std::string>& kinds) const;

    // The pieces a backend needs before the game exists.
    // Checks every shipped file first (app/asset_files.hpp); what it learnt of the pictures is
    // kept in `save_folder`, when there is one.
    static plat::Manifest load_assets(const char* argv0, const std::filesystem::path& save_folder = {});
    static constexpr const char* kKnownPicturesFile = "pictures_checked.txt";
    static std::filesystem::path save_dir(const Options& options);

private:
    // The steps of building the game, in their order.
    std::vector<eng::RoomDef> read_rooms() const;
    int start_room_index(const std::vector<eng::RoomDef>& rooms) const;
    void load_player_options();
    void make_world(std::vector<eng::RoomDef> rooms);
    void enter_first_room(int start_room);
    void apply_player_options();

    Options options_;
    plat::Manifest assets_;
    plat::EventLog events_;
    std::unique_ptr<plat::Backend> backend_;
    plat::IniStore store_;
    plat::IniStore options_store_;
    plat::IniStore records_store_;
    bool fullscreen_option_ = false; // the fullscreen option last put in force
    plat::SaveQueue saves_; // after the store: it finishes its saves before the store goes
    plat::Rng rng_;
    shell::Globals globals_;
    progression::RecordKeeper records_{records_store_};
    eng::KindRegistry kinds_;
    std::unique_ptr<eng::World> world_;
    long frames_ = 0;
    bool ended_ = false;
    shell::Lang words_lang_ = nullptr; // the language of the words last handed to the platform
    bool words_handed_ = false;

    void hand_down_words();
};

// The whole program, for main(): returns the exit status.
int run(int argc, char** argv);

} // namespace app
