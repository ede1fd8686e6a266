// Runs the real game in-process on the headless backend: the same start-up, rooms and kinds
// as `morbrindle --headless`, with the built assets and a temporary save folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/input_script.hpp"
#include "platform/scratch_dir.hpp"

namespace testing_support {

// A fresh, empty folder under the system's temporary folder, removed at the end.
class TempDir : public plat::ScratchDir {
public:
    TempDir() : ScratchDir("morbrindle-test-") {}
};

struct GameSetup {
    std::string room;     // --room
    std::string map_file; // --map
    std::string script;   // the text of an input script
    int display_w = 1920, display_h = 1080;
    std::uint64_t seed = 1;
    bool dev = false;
};

class GameHarness {
public:
    explicit GameHarness(const GameSetup& setup, std::filesystem::path save_dir = {}) {
        if (save_dir.empty()) {
            own_dir_ = std::make_unique<TempDir>();
            save_dir = own_dir_->path();
        }
        save_dir_ = save_dir;
        app::Options o;
        o.headless = true;
        o.room = setup.room;
        o.map_file = setup.map_file;
        o.display_w = setup.display_w;
        o.display_h = setup.display_h;
        o.save_dir = save_dir.string();
        o.seed = setup.seed;
        o.dev = setup.dev;
        plat::HeadlessOptions ho;
        ho.display_w = setup.display_w;
        ho.display_h = setup.display_h;
        if (!setup.script.empty()) ho.script = plat::parse_input_script(setup.script, "test script");
        game_ = std::make_unique<app::Game>(o, plat::Manifest::load(MORBRINDLE_BUILD_ASSETS),
                                            [&](const plat::Manifest& m, plat::EventLog& ev) {
                                                auto b = plat::make_headless_backend(m, ev, ho);
                                                headless_ = b.get();
                                                return std::unique_ptr<plat::Backend>(std::move(b));
                                            });
    }

    // Runs n frames (fewer if the game ends itself), then lets the saves they made reach the
    // disk, so a test may read the file.
    void run(long n) {
        for (long i = 0; i < n; ++i)
            if (!game_->frame()) break;
        game_->wait_for_saves();
    }
    eng::World& world() { return game_->world(); }
    shell::Globals& globals() { return game_->globals(); }
    app::Game& game() { return *game_; }
    plat::HeadlessBackend& backend() { return *headless_; }
    nlohmann::json dump(const std::vector<std::string>& kinds = {}) { return game_->dump(kinds); }
    const std::filesystem::path& save_dir() const { return save_dir_; }
    std::vector<nlohmann::json> events_of(const std::string& type) {
        std::vector<nlohmann::json> out;
        for (const auto& e : game_->events().events())
            if (e.value("type", "") == type) out.push_back(e);
        return out;
    }

private:
    std::unique_ptr<TempDir> own_dir_;
    std::filesystem::path save_dir_;
    plat::HeadlessBackend* headless_ = nullptr;
    std::unique_ptr<app::Game> game_;
};

} // namespace testing_support
