/*
 * Writes up to three centred lines about the last finished run, reading the shared globals and
 * changing none of them.
 */
#include "progression/finish_record.hpp"

#include <algorithm>

#include "shell/globals.hpp"
#include "ui/overlay_layout.hpp"
#include "ui/record_lines.hpp"

namespace progression {

namespace {

constexpr double kRunY = 84, kBestY = 100, kCampaignY = 116;

} // namespace

void draw_finish_record(eng::World& w, int level, double alpha) {
    const shell::Globals& g = shell::globals(w);
    const ui::Texts* t = ui::texts(g.lang);
    const shell::FinishedRun& f = g.last_finish;
    // A run of another level draws nothing, so stale results stay hidden.
    if (!t || level == 0 || f.level != level) return;
    const double a = std::clamp(alpha, 0.0, 1.0);
    ui::write_record(w, ui::kOverlayCentreX, kRunY, ui::run_line(*t, f.frames, f.deaths), a);
    // A first finish is a best too, but only a beaten record earns the mark.
    const bool beaten = f.best_time && g.records.level(level).finished > 1;
    // The count has to include this run already: 1 earns no mark, 2 with a best time does.
    if (beaten) ui::write_record(w, ui::kOverlayCentreX, kBestY, t->records.new_best, a, ui::kRecordInk);
    // Zero campaign frames means no campaign line.
    if (f.campaign_frames > 0)
        ui::write_record(w, ui::kOverlayCentreX, kCampaignY, ui::time_line(*t, f.campaign_frames), a,
                         f.campaign_best ? ui::kRecordInk : plat::kWhite);
}

} // namespace progression
