/*
 * Turns finished runs into best times and death counts, and moves them between memory and an INI
 * store. load_records() fills a Records, add_finish() and add_campaign() improve it in memory, and
 * nothing reaches the store until save_records(). Plain and assisted tries share the same code and
 * differ only in their sections and tables.
 */
#include "shell/records.hpp"

#include <cmath>
#include <cstdio>

namespace shell {

namespace {

constexpr double kFramesPerSecond = 60;

std::string level_section(int n, bool assisted) {
    return "level_" + std::to_string(n) + (assisted ? "_assisted" : "");
}

std::string campaign_section(bool assisted) { return assisted ? "campaign_assisted" : "campaign"; }

// A whole number at least `least`, or `fallback` when the key is missing or holds anything else.
long read_count(const plat::IniStore& s, const std::string& section, const char* key, long least, long fallback,
                bool& read_any) {
    // NaN as the default tells a missing key from a stored 0.
    const double v = s.read_real(section, key, std::nan(""));
    // 12.5, 1e13 or a value below `least` gives the fallback. read_any is only ever set, so one
    // flag gathers a whole load.
    if (!std::isfinite(v) || v != std::floor(v) || v < static_cast<double>(least) || v > 1e12) return fallback;
    read_any = true;
    return static_cast<long>(v);
}

void read_table(const plat::IniStore& store, Records& r, bool assisted, bool& read_any) {
    for (int n = 1; n <= rooms::kLevelCount; ++n) {
        LevelRecord& rec = r.level(n, assisted);
        const std::string s = level_section(n, assisted);
        // The least values differ because 0 frames means no record, while 0 deaths is a real one
        // and -1 means none.
        rec.best_frames = read_count(store, s, "best_frames", 1, 0, read_any);
        rec.fewest_deaths = static_cast<int>(read_count(store, s, "fewest_deaths", 0, -1, read_any));
        rec.deaths = read_count(store, s, "deaths", 0, 0, read_any);
        rec.finished = read_count(store, s, "finished", 0, 0, read_any);
        // Each key stands on its own: one damaged line costs that record only.
        if (rec.best_frames > 0 && rec.finished == 0) rec.finished = 1;
    }
    r.campaign(assisted) = read_count(store, campaign_section(assisted), "best_frames", 1, 0, read_any);
}

void write_table(plat::IniStore& store, const Records& r, bool assisted) {
    for (int n = 1; n <= rooms::kLevelCount; ++n) {
        const LevelRecord& rec = r.level(n, assisted);
        // Untouched levels get no section. A level with deaths but no finish writes 0 frames and
        // -1 fewest deaths, which read_count() turns back into the same "none" values.
        if (rec == LevelRecord{}) continue;
        const std::string s = level_section(n, assisted);
        store.write_real(s, "best_frames", static_cast<double>(rec.best_frames));
        store.write_real(s, "fewest_deaths", rec.fewest_deaths);
        store.write_real(s, "deaths", static_cast<double>(rec.deaths));
        store.write_real(s, "finished", static_cast<double>(rec.finished));
    }
    const long campaign = assisted ? r.assisted_campaign_frames : r.campaign_frames;
    if (campaign > 0) store.write_real(campaign_section(assisted), "best_frames", static_cast<double>(campaign));
}

} // namespace

FinishedRun add_finish(Records& r, int level, long frames, int deaths, bool assisted) {
    FinishedRun run{level, frames, deaths};
    run.assisted = assisted;
    // level() indexes its array unchecked, so a number outside the range must leave here, with no
    // record changed.
    if (level < 1 || level > rooms::kLevelCount) return run;
    LevelRecord& rec = r.level(level, assisted);
    // Both flags are settled before the record is overwritten. A tie is no improvement: against a
    // best of 754 frames, 754 gives false and 753 true.
    run.best_time = rec.best_frames == 0 || frames < rec.best_frames;
    run.fewest_deaths = rec.fewest_deaths < 0 || deaths < rec.fewest_deaths;
    if (run.best_time) rec.best_frames = frames;
    if (run.fewest_deaths) rec.fewest_deaths = deaths;
    // Counts the finish even when nothing improved; the level's total of deaths is not touched
    // here.
    ++rec.finished;
    return run;
}

bool add_campaign(Records& r, long frames, bool assisted) {
    long& kept = r.campaign(assisted);
    const bool best = kept == 0 || frames < kept;
    if (best) kept = frames;
    return best;
}

LoadedRecords load_records(plat::IniStore& store) {
    LoadedRecords out;
    store.open();
    bool read_any = false;
    read_table(store, out.records, false, read_any);
    read_table(store, out.records, true, read_any);
    // One accepted key in either table is enough to make the file count as readable.
    out.unreadable = store.exists() && !read_any;
    store.close();
    return out;
}

bool save_records(plat::IniStore& store, const Records& r) {
    store.open();
    write_table(store, r, false);
    write_table(store, r, true);
    return store.close();
}

std::string format_frames(long frames) {
    if (frames < 0) frames = 0;
    // Multiplying first keeps the fraction: 4000 frames give 6666 hundredths, so 1 minute, 66 % 60
    // = 6 seconds and 66 over, "1:06.66".
    const long hundredths = frames * 100 / static_cast<long>(kFramesPerSecond);
    const long minutes = hundredths / 6000;
    const long seconds = hundredths / 100 % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", minutes, seconds, hundredths % 100);
    return text;
}

} // namespace shell
