// The state a headless run prints: stable names, so tests and tools can rely on them.
#include <algorithm>

#include "app/game.hpp"

namespace app {

namespace {

// Collects the fields an instance reports about itself. The overload chosen sets the JSON type, so
// a bool stays true or false and does not become 1 or 0; a name reported twice keeps its last
// value. The references allow writing, but here they are only read.
class JsonFields final : public eng::FieldVisitor {
public:
    explicit JsonFields(nlohmann::json& out) : out_(out) {}
    void field(std::string_view name, double& v) override { out_[std::string(name)] = v; }
    void field(std::string_view name, int& v) override { out_[std::string(name)] = v; }
    void field(std::string_view name, bool& v) override { out_[std::string(name)] = v; }
    void field(std::string_view name, std::string& v) override { out_[std::string(name)] = v; }

private:
    // Borrowed: the object must outlive the visitor.
    nlohmann::json& out_;
};

// The levels that have a record, by number.
nlohmann::json level_records_json(const shell::Records& records, bool assisted) {
    // Made an object from the start, so that with no records the result is {} and not null.
    nlohmann::json levels = nlohmann::json::object();
    for (int n = 1; n <= rooms::kLevelCount; ++n) {
        const shell::LevelRecord& r = records.level(n, assisted);
        // A record equal to a fresh one is left out, so readers must take a missing number as no
        // record. With records for levels 1 and 3 only, the keys are "1" and "3".
        if (r == shell::LevelRecord{}) continue;
        levels[std::to_string(n)] = {{"best_frames", r.best_frames},
                                     {"fewest_deaths", r.fewest_deaths},
                                     {"deaths", r.deaths},
                                     {"finished", r.finished}};
    }
    return levels;
}

// The library turns a braced list into an object only when every element is a pair starting with a
// string; one entry of another shape would make the whole list an array. Assisted records repeat
// the shape of the plain ones under their own key, so the two are never mixed.
nlohmann::json records_json(const shell::Globals& g) {
    const shell::LevelRun& run = g.run;
    const shell::FinishedRun& f = g.last_finish;
    return {{"levels", level_records_json(g.records, false)},
            {"campaign_best_frames", g.records.campaign_frames},
            {"assisted",
             {{"levels", level_records_json(g.records, true)},
              {"campaign_best_frames", g.records.assisted_campaign_frames}}},
            {"run", {{"level", run.level}, {"frames", run.frames}, {"deaths", run.deaths},
                     {"campaign", run.campaign}, {"campaign_frames", run.campaign_frames}, {"assisted", run.assisted}}},
            {"last_finish", {{"level", f.level}, {"frames", f.frames}, {"deaths", f.deaths},
                             {"best_time", f.best_time}, {"fewest_deaths", f.fewest_deaths},
                             {"campaign_best", f.campaign_best}, {"campaign_frames", f.campaign_frames},
                             {"assisted", f.assisted}}}};
}

nlohmann::json globals_json(const shell::Globals& globals) {
    nlohmann::json g;
    // Both arms are wrapped in json because ?: needs one common type. null means that no language
    // is chosen yet.
    g["lang"] = !globals.lang ? nlohmann::json(nullptr) : nlohmann::json(shell::lang_code(globals.lang));
    g["last_level"] = globals.last_level;
    // A number the game sets to 1 or 0 from the sound option when it loads the options; the option
    // itself is reported under "options".
    g["sound"] = globals.sound;
    g["life"] = globals.life;
    g["HEALTH_IN_WATER"] = globals.HEALTH_IN_WATER;
    return g;
}

nlohmann::json options_json(const plat::PlayerOptions& o) {
    nlohmann::json controls = nlohmann::json::object();
    // Casting each number to an Action relies on the actions being numbered from 0 without gaps.
    for (int a = 0; a < plat::kActionCount; ++a) {
        const plat::ActionBinding& b = o.controls.of(static_cast<plat::Action>(a));
        nlohmann::json keys = nlohmann::json::array();
        // A key code of 0 marks an empty slot and is skipped, so an action without keys shows []
        // and one without a pad button shows null.
        for (plat::KeyCode k : b.keys)
            if (k != 0) keys.push_back(plat::keycode_name(k));
        controls[std::string(plat::action_name(static_cast<plat::Action>(a)))] = {
            {"keys", keys}, {"pad", b.pad ? nlohmann::json(plat::pad_button_name(*b.pad)) : nlohmann::json(nullptr)}};
    }
    return {{"music", o.music},
            {"effects", o.effects},
            {"sound", o.sound},
            {"fullscreen", o.fullscreen},
            {"scale", o.scale},
            {"touch_keys", plat::touch_keys_name(o.touch_keys)},
            {"ghost", o.ghost},
            {"timer", o.timer},
            {"speed", o.speed},
            {"endless_breath", o.endless_breath},
            {"invincible", o.invincible},
            {"controls", controls}};
}

nlohmann::json audio_json(const plat::Audio& audio) {
    nlohmann::json playing = nlohmann::json::array();
    for (const auto& p : audio.playing())
        playing.push_back({{"name", p.name}, {"volume", p.volume}, {"paused", p.paused}, {"loop", p.loop}});
    return {{"music_volume", audio.music_volume()}, {"effects_volume", audio.effects_volume()}, {"playing", playing}};
}

// Every kind that has an instance in the room, with how many of exactly that kind are active.
nlohmann::json kind_counts(const eng::World& w, const eng::KindRegistry& reg) {
    nlohmann::json counts = nlohmann::json::object();
    for (eng::Instance* i : w.everything()) {
        const std::string& name = reg.def(i->kind()).name;
        // The contains test makes the count run once for each kind: 40 instances of one kind cost
        // one call, not 40.
        if (!counts.contains(name)) counts[name] = w.count_exact(i->kind());
    }
    return counts;
}

// The instances of the kinds asked for (and of kinds derived from them), with their fields.
nlohmann::json instances_json(const eng::World& w, const eng::KindRegistry& reg, const std::vector<std::string>& kinds) {
    nlohmann::json list = nlohmann::json::array();
    std::vector<eng::KindId> wanted;
    // An unknown name becomes kNoKind, which the test below refuses to match, so it adds nothing
    // to the list and raises no error.
    for (const std::string& k : kinds) wanted.push_back(reg.find(k));
    for (eng::Instance* i : w.everything()) {
        // An instance that fits several wanted kinds is still listed once. With no kinds asked
        // for, nothing matches and the list is [].
        bool take = std::any_of(wanted.begin(), wanted.end(), [&](eng::KindId k) { return k != eng::kNoKind && i->is(k); });
        if (!take) continue;
        nlohmann::json f = nlohmann::json::object();
        // The visitor writes into f, so fields() must run before f is copied into the list entry.
        JsonFields visitor(f);
        i->fields(visitor);
        list.push_back({{"kind", reg.def(i->kind()).name}, {"x", i->x}, {"y", i->y}, {"active", i->active()}, {"fields", f}});
    }
    return list;
}

} // namespace

// `kinds` affects only "instances"; every other section is present in each dump. "frame" is the
// number of finished frames, since frame() raises it after the world has stepped.
nlohmann::json Game::dump(const std::vector<std::string>& kinds) const {
    const eng::World& w = *world_;
    nlohmann::json j;
    j["frame"] = frames_;
    j["room"] = w.room().name;
    j["room_index"] = w.room_index();
    const eng::View& v = w.view();
    j["view"] = {{"x", v.x}, {"y", v.y}, {"w", v.w}, {"h", v.h}};
    plat::Video& video = backend_->video();
    j["window"] = {{"w", video.window_width()}, {"h", video.window_height()}};
    j["surface"] = {{"w", video.surface_width()}, {"h", video.surface_height()}};
    j["globals"] = globals_json(globals_);
    j["records"] = records_json(globals_);
    // Only the number of steps is given, not the steps themselves. "shown" repeats the player's
    // option and does not tell whether a ghost is being drawn now.
    const shell::Ghost& ghost = records_.ghost();
    j["ghost"] = {{"level", ghost.level}, {"steps", ghost.steps.size()}, {"recorded", records_.recorded_steps()},
                  {"shown", globals_.options.ghost}};
    j["options"] = options_json(globals_.options);
    // The window's actual state, which can differ from options.fullscreen after F11.
    j["fullscreen"] = video.fullscreen();
    // The window's mixer and the headless clock tell the same things (the page reads it too).
    j["audio"] = audio_json(backend_->audio());
    j["kinds"] = kind_counts(w, kinds_);
    j["instances"] = instances_json(w, kinds_, kinds);
    j["events"] = events_.events();
    return j;
}

} // namespace app
