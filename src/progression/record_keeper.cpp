#include "progression/record_keeper.hpp"

#include <iostream>

#include "platform/save_queue.hpp"
#include "rooms/room_order.hpp"
#include "ui/record_lines.hpp"
#include "world/queries.hpp"
#include "world/stones.hpp"

namespace progression {

namespace {

constexpr const char* kCompletionRoom = "rm_level_transition";
constexpr const char* kBoxKind = "obj_box";
constexpr double kGhostAlpha = 0.5;
// The timer: under the pause sign, clear of the stone counter (top left), the tip signs
// (top) and the touch keys (bottom).
constexpr double kTimerX = 436, kTimerY = 44;

void post(eng::World& w, std::function<void()> job) {
    if (plat::SaveQueue* q = w.services().saves) q->post(std::move(job));
    else job();
}

} // namespace

void RecordKeeper::load(shell::Globals& g) {
    const shell::LoadedRecords loaded = shell::load_records(store_);
    if (loaded.unreadable)
        std::cerr << "morbrindle: " << store_.path().string()
                  << " holds no records the game can read; starting them afresh\n";
    g.records = loaded.records;
}

void RecordKeeper::room_entered(eng::World& w, int index, bool restart) {
    shell::LevelRun& run = shell::globals(w).run;
    const int level = rooms::level_of_room_index(index);
    if (level > 0 && restart && run.level == level) {
        // Deaths and restarts keep the run going; the time of a try starts again.
        run.frames = 0;
        recording_.clear();
        return;
    }
    if (run.level > 0 && level == 0 && index == w.find_room(kCompletionRoom)) finish(w);
    else if (run.level > 0) leave(w);
    if (level > 0) start_run(w, level);
}

void RecordKeeper::start_run(eng::World& w, int level) {
    shell::Globals& g = shell::globals(w);
    shell::LevelRun& run = g.run;
    // A campaign starts at level 1 and goes on while each level entered is the
    // one after the last one finished.
    const bool goes_on = run.campaign && level == g.last_finish.level + 1;
    run =
        shell::LevelRun{level, 0, 0, level == 1 || goes_on, goes_on ? run.campaign_frames : 0, goes_on && run.assisted};
    recording_.clear();
    // Saves of an earlier ghost may still be under way.
    if (plat::SaveQueue* q = w.services().saves) q->wait();
    ghost_ = shell::load_ghost(store_.available() ? store_.path().parent_path() : std::filesystem::path{}, level);
}

void RecordKeeper::frame_starting(eng::World& w) {
    shell::Globals& g = shell::globals(w);
    shell::LevelRun& run = g.run;
    if (run.level == 0 || rooms::level_of_room_index(w.room_index()) != run.level) return;
    if (!world::first_of<world::obj_collectables_HUD>(w)) return; // held by the pause menu
    ++run.frames;
    if (run.campaign) ++run.campaign_frames;
    if (g.options.assisted()) run.assisted = true;
    const eng::KindId box = w.registry().find(kBoxKind);
    if (const eng::Instance* b = box == eng::kNoKind ? nullptr : w.first(box))
        recording_.push_back(shell::ghost_step(b->x, b->y, b->image_index, b->image_xscale));
    else if (!recording_.empty())
        recording_.push_back(recording_.back()); // the box is breaking: the ghost waits where it was
}

void RecordKeeper::finish(eng::World& w) {
    shell::Globals& g = shell::globals(w);
    shell::LevelRun run = g.run;
    g.records.level(run.level, run.assisted).deaths += run.deaths;
    g.last_finish = shell::add_finish(g.records, run.level, run.frames, run.deaths, run.assisted);
    if (run.campaign && run.level == rooms::kLevelCount) {
        g.last_finish.campaign_frames = run.campaign_frames;
        g.last_finish.campaign_best = shell::add_campaign(g.records, run.campaign_frames, run.assisted);
        run.campaign = false;
    }
    // The campaign waits, between levels, for the next one.
    g.run = shell::LevelRun{0, 0, 0, run.campaign, run.campaign_frames, run.assisted};
    save(w);
    // Only a try of the plain game is a ghost worth chasing.
    if (g.last_finish.best_time && !run.assisted && store_.available()) {
        post(w, [dir = store_.path().parent_path(), level = run.level, steps = std::move(recording_)] {
            if (!shell::save_ghost(dir, level, steps))
                std::cerr << "morbrindle: could not save " << shell::ghost_file(dir, level).string() << "\n";
        });
    }
    recording_.clear();
    ghost_ = {};
}

void RecordKeeper::leave(eng::World& w) {
    shell::Globals& g = shell::globals(w);
    const int deaths = g.run.deaths;
    g.records.level(g.run.level, g.run.assisted).deaths += deaths;
    g.run = shell::LevelRun{};
    recording_.clear();
    ghost_ = {};
    if (deaths > 0) save(w);
}

// A failed save is the store's to report, once a run.
void RecordKeeper::save(eng::World& w) {
    post(w, [&store = store_, records = shell::globals(w).records] { shell::save_records(store, records); });
}

void RecordKeeper::draw_in_world(eng::World& w) const {
    const shell::Globals& g = shell::globals(w);
    if (!g.options.ghost || ghost_.level != g.run.level || g.run.frames <= 0) return;
    const auto at = static_cast<std::size_t>(g.run.frames - 1);
    if (at >= ghost_.steps.size()) return;
    const shell::GhostStep& s = ghost_.steps[at];
    const double facing = s.left ? -1 : 1;
    // The box and its eyes, as the box's own eyes follow it: one unit lower.
    if (const int box = w.assets().sprite("sp_box"); box >= 0)
        w.video().draw_sprite(box, s.image, s.x, s.y, facing, 1, 0, plat::kWhite, kGhostAlpha);
    if (const int eyes = w.assets().sprite("sp_box_eyes"); eyes >= 0)
        w.video().draw_sprite(eyes, 0, s.x, s.y + 1, facing, 1, 0, plat::kWhite, kGhostAlpha);
}

void RecordKeeper::draw_on_overlay(eng::World& w) const {
    const shell::Globals& g = shell::globals(w);
    const ui::Texts* t = ui::texts(g.lang);
    if (g.options.timer == 0 || g.run.level == 0 || !t) return;
    const bool campaign = g.options.timer == 2 && g.run.campaign;
    ui::write_record(w, kTimerX, kTimerY, shell::format_frames(campaign ? g.run.campaign_frames : g.run.frames), 1);
}

} // namespace progression
