// The cost of one simulated frame in a tall generated level, at 1, 4 and 16 times the height
// of a typical level. With culling and the spatial index it should stay flat as the room grows.
//
//     build/bench/morbrindle_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/world.hpp"
#include "platform/headless/headless_backend.hpp"
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"
#include "shell/globals.hpp"

namespace {

constexpr double kTypicalHeight = 900; // a level room is about this tall

eng::PlacedInstance piece(const char* kind, double x, double y, double xs = 1, double ys = 1) {
    eng::PlacedInstance p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.xscale = xs;
    p.yscale = ys;
    p.source = "bench";
    return p;
}

// Floors every 96 units with gaps, thin platforms, ladders, spikes, red lines and pools, and
// the box near the top.
eng::RoomDef tall_room(double height) {
    eng::RoomDef r;
    r.name = "level_1";
    r.width = 480;
    r.height = height;
    for (double y = 96; y < height - 32; y += 96) {
        r.instances.push_back(piece("obj_ground_collision", 0, y, 10, 1));
        r.instances.push_back(piece("obj_ground_collision", 208, y, 6, 1));
        r.instances.push_back(piece("obj_ground_collision_jump_thru", 352, y, 3, 1));
        r.instances.push_back(piece("obj_ground_collision", 416, y, 4, 1));
        r.instances.push_back(piece("obj_ladder", 176, y - 80, 1, 5));
        r.instances.push_back(piece("obj_spike", 240, y - 16));
        r.instances.push_back(piece("obj_red_line", 300, y - 40, 2, 1));
        r.instances.push_back(piece("obj_water", 16, y - 32, 4, 2));
        r.instances.push_back(piece("obj_ground_collision", 0, y + 16, 30, 1));
    }
    r.instances.push_back(piece("obj_ground_collision", 0, height - 16, 30, 1));
    r.instances.push_back(piece("obj_box", 120, 72));
    r.instances.push_back(piece("obj_cameras", 0, 0));
    r.instances.push_back(piece("obj_display_manager", 0, 0));
    return r;
}

void FrameCost(benchmark::State& state) {
    eng::KindRegistry kinds;
    app::register_all_kinds(kinds);
    static plat::Manifest assets = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    plat::EventLog events;
    events.set_enabled(false);
    auto backend = plat::make_headless_backend(assets, events, {});
    plat::IniStore store("");
    plat::Rng rng(1);
    shell::Globals globals;
    plat::Services services{backend->video(), backend->audio(), backend->input(), backend->system(),
                            store, rng, assets, events, true};
    const double height = kTypicalHeight * static_cast<double>(state.range(0));
    eng::World world(services, {tall_room(height)}, kinds);
    world.set_user(&globals);
    world.start(0);
    long frame = 0;
    for (auto _ : state) {
        // Run right and left in turns, jumping now and then, so the box keeps meeting pieces.
        plat::Input& in = backend->input();
        in.begin_frame();
        const bool right = (frame / 120) % 2 == 0;
        in.set_raw_key(plat::Key::Right, right);
        in.set_raw_key(plat::Key::Left, !right);
        in.set_raw_key(plat::Key::Up, frame % 50 < 2);
        in.derive();
        world.step();
        ++frame;
    }
    state.counters["instances"] = static_cast<double>(world.everything().size());
}

BENCHMARK(FrameCost)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
