// The map loader on any bytes: a map is refused with a message, or it loads, and then the game
// plays it as a level for a few frames, box and all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

#include "app/game.hpp"
#include "app/subsystems.hpp"
#include "platform/headless/headless_backend.hpp"
#include "rooms/map_loader.hpp"
#include "rooms/room_order.hpp"

namespace {

namespace fs = std::filesystem;

// The assets of the fuzz build; MORBRINDLE_ASSETS points elsewhere.
fs::path assets_dir() {
    if (const char* env = std::getenv("MORBRINDLE_ASSETS"); env && *env) return env;
    return MORBRINDLE_FUZZ_ASSETS;
}

struct Setup {
    plat::Manifest manifest = plat::Manifest::load(assets_dir());
    eng::KindRegistry kinds;
    fs::path scratch = fs::temp_directory_path() / ("morbrindle-fuzz-map-" + std::to_string(::getpid()));
    Setup() {
        app::register_all_kinds(kinds);
        fs::create_directories(scratch);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& s = setup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Most inputs are refused here, cheaply; only a map that loads is played.
    try {
        rooms::parse_map(text, "fuzz.tmj", s.manifest, s.kinds);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const fs::path map = s.scratch / "fuzz.tmj";
    {
        std::ofstream out(map, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    app::Options o;
    o.headless = true;
    o.map_file = map.string();
    o.save_dir = (s.scratch / "save").string();
    o.seed = 1;
    plat::HeadlessOptions ho;
    // Held right and jump from the first frame, so the box moves through what the map holds.
    ho.script = plat::parse_input_script("1 down right\n2 down up\n", "fuzz input");
    std::unique_ptr<app::Game> game;
    try {
        game = std::make_unique<app::Game>(o, s.manifest, [&](const plat::Manifest& m, plat::EventLog& ev) {
            return std::unique_ptr<plat::Backend>(plat::make_headless_backend(m, ev, ho));
        });
    } catch (const app::StartError&) {
        return 0; // refused at start, with a message: what a player would see
    }
    // Anything thrown while playing is a fault of the game, and stops the fuzzer.
    for (int f = 0; f < 30; ++f)
        if (!game->frame()) break;
    return 0;
}
