// The program: the command line, then the headless run or the window's frame loop.
#include <algorithm>
#include <iostream>

#include "app/frame_pacer.hpp"
#include "app/game.hpp"
#include "platform/input_file.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "rooms/map_bounds.hpp"

namespace app {

namespace {

// Input scripts are a few thousand short lines; far more is not one.
constexpr std::size_t kMaxInputScriptBytes = std::size_t{16} << 20;

std::string read_file(const std::string& path) {
    plat::FileText in = plat::read_input_file(path, kMaxInputScriptBytes);
    if (!in.problem.empty()) throw StartError{"--input: " + path + " " + in.problem, 2};
    return std::move(in.text);
}

// A --map that names no file, a folder, a device or a huge file is a bad argument, like a bad
// number, as a missing --input script is; a broken map is the map's own fault and is told when
// the rooms are built.
void check_map_argument(const std::string& path) {
    if (path.empty()) return;
    const std::string problem = plat::input_file_problem(path, rooms::kMaxMapFileBytes);
    if (!problem.empty()) throw StartError{"--map: " + path + " " + problem, 2};
}

plat::HeadlessOptions headless_options(const Options& o) {
    plat::HeadlessOptions ho;
    ho.display_w = o.display_w;
    ho.display_h = o.display_h;
    ho.shot_path = o.shot;
    ho.touch_only = o.touch_only;
    if (o.input_file.empty()) return ho;
    try {
        ho.script = plat::parse_input_script(read_file(o.input_file), o.input_file);
    } catch (const plat::ScriptError& e) {
        throw StartError{e.what(), 2};
    }
    return ho;
}

// Runs the frames asked for as fast as they go, prints the state and writes the picture.
int run_headless(const Options& o, plat::Manifest assets) {
    const plat::HeadlessOptions ho = headless_options(o);
    plat::HeadlessBackend* headless = nullptr;
    Game game(o, std::move(assets), [&](const plat::Manifest& m, plat::EventLog& ev) {
        auto b = plat::make_headless_backend(m, ev, ho);
        headless = b.get();
        return std::unique_ptr<plat::Backend>(std::move(b));
    });
    for (const std::string& k : o.dump_kinds)
        if (game.kinds().find(k) == eng::kNoKind) throw StartError{"--dump: there is no kind named " + k, 2};
    for (long f = 0; f < o.frames; ++f)
        if (!game.frame()) break;
    const std::string state = game.dump(o.dump_kinds).dump();
    if (o.shot_whole_room) {
        // The whole room, with the pieces that sleep far from the view woken for the
        // picture; the run is over, so waking them changes nothing that is reported.
        const eng::RoomDef& r = game.world().room();
        headless->shoot_whole_room({0, 0, r.width, r.height});
        game.world().activate_all();
        game.world().redraw();
    }
    // The run itself went well and is reported; a tool asked for the picture and must
    // not take a missing one for success.
    const bool shot_written = o.shot.empty() || headless->write_shot();
    if (!shot_written) std::cerr << "morbrindle: could not write the picture " << o.shot << "\n";
    std::cout << state << "\n";
    return shot_written ? 0 : 1;
}

// The window's loop, paced as the browser's page is: frames at the room's rate whatever the
// display does, and after a stall a few frames caught up and the rest of the time forgotten.
int run_window(const Options& o, plat::Manifest assets) {
    Game game(o, std::move(assets), [&](const plat::Manifest& m, plat::EventLog& ev) {
        ev.set_enabled(false);
        return plat::make_sdl_backend(m, ev);
    });
    plat::Backend& b = game.backend();
    FramePacer pacer;
    for (;;) {
        const double tick = game.step_seconds();
        const int due = pacer.due(b.seconds(), tick);
        for (int k = 0; k < due; ++k)
            if (!game.frame()) return 0;
        const double wait = pacer.wait(tick);
        if (wait > 0.002) b.sleep(wait - 0.001);
    }
}

} // namespace

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options o;
    try {
        o = parse_options(args);
    } catch (const CliError& e) {
        std::cerr << "morbrindle: " << e.message << "\n";
        return 2;
    }
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    if (o.help_man) {
        std::cout << man_page(MORBRINDLE_VERSION);
        return 0;
    }
    if (o.version) {
        std::cout << "morbrindle " << MORBRINDLE_VERSION << "\n";
        return 0;
    }
    try {
        check_map_argument(o.map_file);
        plat::Manifest assets = Game::load_assets(argc > 0 ? argv[0] : nullptr, Game::save_dir(o));
        return o.headless ? run_headless(o, std::move(assets)) : run_window(o, std::move(assets));
    } catch (const StartError& e) {
        std::cerr << "morbrindle: " << e.message << "\n";
        return e.exit_code;
    } catch (const std::exception& e) {
        std::cerr << "morbrindle: " << e.what() << "\n";
        return 1;
    }
}

} // namespace app
