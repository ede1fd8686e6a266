// The cost of a frame in the shipped levels, as the game runs them.
//
//   Stacked/L/N  level L's map stacked N times high (every copy with its ground, hazards and turn
//                markers; one box, camera and set of screen pieces), the box carried
//                up and down through the whole height so the view scrolls all the way, kept
//                alive (it cannot be hurt and never runs out of breath). Per-frame figures, and
//                the room entries after the level began: `restarts` must stay 0, or the
//                benchmark timed deaths instead of frames.
//   StackedRatio/L/N  the single level L and its stack of N, played in turns of 250 frames in
//                one run, each timed: `ratio` is the stack's cost over the single level's, and
//                `ratio_median` the middle one of the turns' ratios.
//   Replay/L     level L played by its replay up to the exit, from a fresh start: the mean
//                frame, the slowest frame, and the frame that reaches the exit (the one that
//                saves the progress).
//   ReplayDrawn/L  the same with every frame painted at 960 x 540, as `--shot` paints it: the
//                worst frame, the 99th percentile and the median, on the clock and (`_cpu_`)
//                in the thread's own processor time, which a shared machine does not stretch.
//
//     build/bench/morbrindle_bench --benchmark_filter='Stacked|Replay'
//
// MORBRINDLE_STACKED_FRAMES=N plays each stacked case for exactly N frames instead of a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "box/box.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/input_script.hpp"
#include "rooms/map_references.hpp"
#include "shell/globals.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAssets = MORBRINDLE_BUILD_ASSETS;
const fs::path kReplays = MORBRINDLE_REPLAYS;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch folder for the stacked maps and the save file, gone when the run ends.
const fs::path& scratch() {
    static const fs::path dir = [] {
        std::random_device rd;
        fs::path d = fs::temp_directory_path() / ("morbrindle-bench-" + std::to_string(rd()));
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return d;
    }();
    return dir;
}

// Pieces a level has once, whatever its height: the hero, the camera and the screen furniture.
const std::set<std::string> kOnce = {"obj_box", "obj_cameras", "obj_parallax_scrolling", "obj_virtual_buttons",
                                     "obj_collectables_HUD"};
// The exit, its gate and the stones are kept once, set aside beyond the room's right edge where
// neither the box nor the view goes: the game refuses a level map without them, but where they
// stand the carried box would finish the level, and a closed gate makes a new glow whenever its
// last one fell asleep out of view, so glows would pile up at a rate that depends on how the view
// passes the gate, and the stacks would not be timed doing the same things. Far from the view
// they sleep, as any piece there does.
const std::set<std::string> kAside = {"obj_level_completed", "obj_exit_gate", "obj_collectable"};
constexpr double kAsideBeyond = 4096;

std::string object_kind(const nlohmann::json& o) {
    if (o.contains("class") && !o["class"].get<std::string>().empty()) return o["class"];
    return o.value("type", "");
}

// Level `level`'s shipped map repeated `times` times from top to bottom; returns its file.
fs::path stacked_map(int level, int times) {
    const std::string name = "level_" + std::to_string(level);
    nlohmann::json map = nlohmann::json::parse(slurp(kAssets / "rooms" / (name + ".tmj")));
    // The copy lives in the scratch folder, away from the tilesets and templates it names.
    rooms::inline_references(map, kAssets / "rooms", name);
    const int rows = map["height"];
    const double copy_height = rows * map["tileheight"].get<double>();
    const double copy_width = map["width"].get<double>() * map["tilewidth"].get<double>();
    map["height"] = rows * times;
    int next_id = map.value("nextobjectid", 1);
    for (nlohmann::json& layer : map["layers"]) {
        if (layer["type"] == "tilelayer") {
            nlohmann::json data = nlohmann::json::array();
            for (int c = 0; c < times; ++c)
                for (const auto& cell : layer["data"]) data.push_back(cell);
            layer["data"] = data;
            layer["height"] = rows * times;
        } else if (layer["type"] == "objectgroup") {
            nlohmann::json objects = nlohmann::json::array();
            for (int c = 0; c < times; ++c)
                for (nlohmann::json o : layer["objects"]) {
                    const std::string kind = object_kind(o);
                    if (c > 0 && (kOnce.count(kind) || kAside.count(kind))) continue;
                    o["y"] = o["y"].get<double>() + c * copy_height;
                    if (kAside.count(kind)) o["x"] = o["x"].get<double>() + copy_width + kAsideBeyond;
                    if (c > 0) o["id"] = next_id++;
                    objects.push_back(o);
                }
            layer["objects"] = objects;
        }
    }
    map["nextobjectid"] = next_id;
    fs::path file = scratch() / (name + "_x" + std::to_string(times) + ".tmj");
    std::ofstream(file) << map.dump();
    return file;
}

// The game, or none with the reason on the benchmark's line.
// With `picture`, every frame is painted at 960 x 540 as `--shot` paints it.
std::unique_ptr<app::Game> start_game(benchmark::State& state, const std::string& room, const fs::path& map,
                                      const std::string& script, bool picture = false) {
    app::Options o;
    o.headless = true;
    o.room = room;
    o.map_file = map.string();
    o.save_dir = scratch().string();
    o.seed = 1;
    plat::HeadlessOptions ho;
    if (!script.empty()) ho.script = plat::parse_input_script(script, "replay");
    if (picture) {
        ho.display_w = 960;
        ho.display_h = 540;
        ho.shot_path = (scratch() / "frame.png").string();
        o.display_w = ho.display_w;
        o.display_h = ho.display_h;
    }
    try {
        return std::make_unique<app::Game>(o, plat::Manifest::load(kAssets), [&](const plat::Manifest& m, plat::EventLog& ev) {
            return std::unique_ptr<plat::Backend>(plat::make_headless_backend(m, ev, ho));
        });
    } catch (const app::StartError& e) {
        state.SkipWithError(e.message.c_str());
        return nullptr;
    }
}

// Room entries after the level began: restarts (deaths) and any other room.
struct Entries {
    long restarts = 0, others = 0;
};

void watch_entries(eng::World& w, Entries& seen) {
    auto before = w.on_room_entered;
    w.on_room_entered = [before, &seen](int index, bool restart) {
        if (before) before(index, restart);
        ++(restart ? seen.restarts : seen.others);
    };
}

// A stacked level with its box carried along a zigzag: down through the whole height, then
// back up, kept alive.
class Carried {
public:
    Carried(benchmark::State& state, int level, int times) : room_("level_" + std::to_string(level)) {
        game_ = start_game(state, room_, stacked_map(level, times), "");
        if (!game_) return;
        eng::World& w = game_->world();
        while (w.room().name != room_) game_->frame();
        watch_entries(w, seen_);
        top_ = 24;
        span_ = w.room_height() - 24 - top_;
    }
    // The game's room-entry watch holds on to seen_: the object stays where it was made.
    Carried(const Carried&) = delete;
    Carried& operator=(const Carried&) = delete;
    bool started() const { return game_ != nullptr; }
    eng::World& world() { return game_->world(); }
    const Entries& seen() const { return seen_; }

    void frame() {
        eng::World& w = game_->world();
        constexpr double kSpeed = 3; // units a frame, about the box's own fall a third of the way down
        if (auto* b = w.first<box::obj_box>()) {
            const double travelled = std::fmod(frame_ * kSpeed, 2 * span_);
            b->y = top_ + (travelled < span_ ? travelled : 2 * span_ - travelled);
            b->x = 240 + 160 * std::sin(frame_ * 0.01);
            b->vsp = 0;
            b->invincible = 1;
            w.user<shell::Globals>().HEALTH_IN_WATER = 10;
        }
        game_->frame();
        ++frame_;
    }

private:
    std::string room_;
    std::unique_ptr<app::Game> game_;
    Entries seen_;
    double top_ = 0, span_ = 0;
    long frame_ = 0;
};

void Stacked(benchmark::State& state) {
    Carried c(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!c.started()) return;
    for (auto _ : state) c.frame();
    eng::World& w = c.world();
    state.counters["restarts"] = static_cast<double>(c.seen().restarts);
    state.counters["rooms_left"] = static_cast<double>(c.seen().others);
    state.counters["instances"] = static_cast<double>(w.everything().size());
    state.counters["height"] = w.room_height();
    long awake = 0;
    for (eng::Instance* i : w.everything()) awake += i->active() ? 1 : 0;
    state.counters["awake"] = static_cast<double>(awake);
}

// The single level and its stack, played in turns a few hundred frames at a time in one
// process, so that both meet the same load of a shared machine: the ratio of their costs a
// frame, which `Stacked` can only give from two runs made at different moments.
constexpr int kRatioTurn = 250; // frames of each in a turn of StackedRatio

void StackedRatio(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0)), times = static_cast<int>(state.range(1));
    Carried single(state, level, 1), stacked(state, level, times);
    if (!single.started() || !stacked.started()) return;
    double single_us = 0, stacked_us = 0;
    std::vector<double> ratios;
    auto timed = [](Carried& c) {
        const auto t0 = Clock::now();
        for (int f = 0; f < kRatioTurn; ++f) c.frame();
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        const double one = timed(single), many = timed(stacked);
        single_us += one;
        stacked_us += many;
        ratios.push_back(many / one);
    }
    std::sort(ratios.begin(), ratios.end());
    const double frames = static_cast<double>(state.iterations()) * kRatioTurn;
    state.counters["single_us"] = single_us / frames;
    state.counters["stacked_us"] = stacked_us / frames;
    state.counters["ratio"] = stacked_us / single_us;
    state.counters["ratio_median"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["restarts"] = static_cast<double>(single.seen().restarts + stacked.seen().restarts);
}

void Replay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string room = "level_" + std::to_string(level);
    const std::string script = slurp(kReplays / (room + ".txt"));
    double total = 0, slowest = 0, exit_frame = 0;
    long frames = 0, restarts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = start_game(state, room, {}, script);
        if (!game) return;
        eng::World& w = game->world();
        while (w.room().name != room) game->frame();
        Entries seen;
        watch_entries(w, seen);
        state.ResumeTiming();
        // Three minutes of play at most, as the replay test allows.
        for (long f = 0; f < 60 * 180 && seen.others == 0; ++f) {
            const auto t0 = Clock::now();
            game->frame();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            total += us;
            slowest = std::max(slowest, us);
            ++frames;
            if (seen.others > 0) exit_frame = std::max(exit_frame, us);
        }
        // The save made at the exit goes to disk off the frame; it is not timed as a frame.
        state.PauseTiming();
        game->wait_for_saves();
        state.ResumeTiming();
        restarts += seen.restarts;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = total / static_cast<double>(std::max(1L, frames));
    state.counters["slowest_us"] = slowest;
    state.counters["exit_frame_us"] = exit_frame;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["restarts"] = static_cast<double>(restarts);
}

double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The replay again, every frame painted: the worst frame and the 99th percentile, which a
// player feels where the mean hides them (a stone's burst once cost 70 ms a frame).
void ReplayDrawn(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string room = "level_" + std::to_string(level);
    const std::string script = slurp(kReplays / (room + ".txt"));
    std::vector<double> frames_us, cpu_us;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = start_game(state, room, {}, script, true);
        if (!game) return;
        eng::World& w = game->world();
        while (w.room().name != room) game->frame();
        Entries seen;
        watch_entries(w, seen);
        state.ResumeTiming();
        for (long f = 0; f < 60 * 180 && seen.others == 0; ++f) {
            const auto t0 = Clock::now();
            const double c0 = thread_cpu_us();
            game->frame();
            cpu_us.push_back(thread_cpu_us() - c0);
            frames_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        state.PauseTiming();
        game->wait_for_saves();
        game.reset();
        state.ResumeTiming();
    }
    if (frames_us.empty()) return;
    std::sort(frames_us.begin(), frames_us.end());
    std::sort(cpu_us.begin(), cpu_us.end());
    state.counters["worst_us"] = frames_us.back();
    state.counters["p99_us"] = frames_us[frames_us.size() * 99 / 100];
    state.counters["median_us"] = frames_us[frames_us.size() / 2];
    // The same in the thread's own processor time, which a busy machine does not stretch.
    state.counters["worst_cpu_us"] = cpu_us.back();
    state.counters["p99_cpu_us"] = cpu_us[cpu_us.size() * 99 / 100];
}

void stacked_args(benchmark::internal::Benchmark* b) {
    for (int level : {15, 18})
        for (int times : {1, 4, 16}) b->Args({level, times});
}

void stacked_ratio_args(benchmark::internal::Benchmark* b) {
    for (int level : {15, 18}) b->Args({level, 16});
}

void replay_args(benchmark::internal::Benchmark* b) {
    std::error_code ec;
    std::vector<int> levels;
    for (const auto& e : fs::directory_iterator(kReplays, ec)) {
        const std::string stem = e.path().stem().string();
        if (stem.rfind("level_", 0) == 0) levels.push_back(std::stoi(stem.substr(6)));
    }
    std::sort(levels.begin(), levels.end());
    for (int level : levels) b->Arg(level);
}

// The same frames for two builds, to count their instructions under callgrind.
long stacked_frames() {
    const char* frames = std::getenv("MORBRINDLE_STACKED_FRAMES");
    return frames ? std::strtol(frames, nullptr, 10) : 0;
}

void stacked_length(benchmark::internal::Benchmark* b) {
    if (stacked_frames() > 0) b->Iterations(stacked_frames());
    else b->MinTime(1.0);
}

// In turns of kRatioTurn frames: as many frames as asked for (rounded up to a turn), or four seconds.
void stacked_ratio_length(benchmark::internal::Benchmark* b) {
    if (stacked_frames() > 0) b->Iterations((stacked_frames() + kRatioTurn - 1) / kRatioTurn);
    else b->MinTime(4.0);
}

BENCHMARK(Stacked)->Apply(stacked_args)->Unit(benchmark::kMicrosecond)->Apply(stacked_length);
BENCHMARK(StackedRatio)->Apply(stacked_ratio_args)->Unit(benchmark::kMillisecond)->Apply(stacked_ratio_length);
BENCHMARK(Replay)->Apply(replay_args)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReplayDrawn)->Apply(replay_args)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
