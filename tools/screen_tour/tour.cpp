#include "screen_tour/tour.hpp"

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/game.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/input_script.hpp"
#include "platform/number_text.hpp"
#include "platform/scratch_dir.hpp"
#include "shell/lang.hpp"

namespace tour {

namespace {

struct Screen {
    std::string name;
    std::string room;
    std::string settings; // more of the settings file than the language
    std::string script;   // an input script
    long frames = 90;     // long enough for the fades in and the texts that wait
    bool tips = false;    // a level: also every tip opened in turn
    std::string last_level; // the level just finished, for the completion screen
};

// A new player's save: no language yet. Otherwise only level 1 is open, as on a first day.
constexpr const char* kFirstStart = "[language]\nset=0\n";

Screen screen(std::string name, std::string room, std::string settings = "", long frames = 60, std::string script = "") {
    Screen s;
    s.name = std::move(name);
    s.room = std::move(room);
    s.settings = std::move(settings);
    s.frames = frames;
    s.script = std::move(script);
    return s;
}

// A key or a button that does nothing on the main menu: the key hints show from then on.
constexpr const char* kKeyboardPress = "5 down L\n6 up L\n";
constexpr const char* kPadPress = "5 pad lb down\n6 pad lb up\n";

std::vector<Screen> screens() {
    std::vector<Screen> s = {
        screen("first_start", "rm_choose_lang", kFirstStart),
        // The start caption shows from frame 80 to 160.
        screen("main_menu", "rm_main_menu", "", 120),
        screen("main_menu_game_completed", "rm_main_menu", "[game]\nstatus=1\n", 120),
        screen("main_menu_keyboard", "rm_main_menu", "", 120, kKeyboardPress),
        screen("main_menu_pad", "rm_main_menu", "", 120, kPadPress),
        screen("language_from_menu", "rm_choose_lang_menu_button_here"),
        screen("developer_info", "rm_developer_info"),
        screen("exit_question", "rm_exit_game_question"),
        screen("promotion", "rm_get_our_another_title"),
    };
    for (int i = 1; i <= 9; ++i)
        s.push_back(screen("promotion_" + std::to_string(i), "rm_get_our_another_title_img_" + std::to_string(i)));
    s.push_back(screen("like_question", "rm_like_question", "[rate_us]\nstatus=1\n"));
    s.push_back(screen("rate_us", "rm_rate_us", "[rate_us]\nstatus=1\n"));
    for (int i = 1; i <= 4; ++i)
        s.push_back(screen("select_" + std::to_string(i), "rm_level_select_screen_" + std::to_string(i)));
    s.push_back(screen("locked_preview", "level_10_locked", "", 40));
    // The pause sign tapped once the level has faded in.
    Screen pause = screen("pause_menu", "level_1", "", 90);
    pause.script = "60 press 446 19\n61 release 446 19\n";
    s.push_back(pause);
    // The options, from the main menu's side control; then waiting for the key of an action.
    s.push_back(screen("options", "rm_main_menu", "", 60, "20 press 440 225\n21 release 440 225\n"));
    s.push_back(screen("options_waiting", "rm_main_menu", "", 60,
                       "20 press 440 225\n21 release 440 225\n30 press 350 106\n31 release 350 106\n"));
    Screen done = screen("completion", "rm_level_transition", "", 90);
    done.last_level = "level_1";
    s.push_back(done);
    // After the last level the screen leads home.
    done.name = "completion_last_level";
    done.last_level = "level_20";
    s.push_back(done);
    s.push_back(screen("thank_you", "rm_thank_you", "", 90));
    for (int i = 1; i <= 20; ++i) {
        Screen level = screen("level_" + std::to_string(i), "level_" + std::to_string(i));
        level.tips = true;
        s.push_back(level);
    }
    return s;
}

// Texts on buttons and plates are meant to sit on their art; these are what the player must
// see whole: the box (its eyes lie inside it), the tip signs, the stones (the main menu's
// turning one too).
constexpr std::string_view kKeepClear[] = {"sp_box", "sp_tip", "sp_collectable", "sp_main_menu_animation"};

bool is_tip(std::string_view kind) { return kind.starts_with("obj_tip") || kind == "obj_dialog_test"; }

class Run {
public:
    Run(const Options& options, const Language& lang, const Screen& screen) : options_(options) {
        std::ofstream(save_.path() / "MBR_DATA.ini")
            << (screen.settings.find("[language]") != std::string::npos
                    ? screen.settings
                    : "[language]\nset=" + plat::format_number(lang.number) + "\n" + screen.settings);
        app::Options o;
        o.headless = true;
        o.room = screen.room;
        // A display of the overlay's own size: one picture pixel per overlay unit.
        o.display_w = 480;
        o.display_h = 270;
        o.save_dir = save_.path().string();
        o.seed = 1;
        plat::HeadlessOptions ho;
        ho.display_w = o.display_w;
        ho.display_h = o.display_h;
        // Painted only for the frame that is kept (see shoot); the path only turns painting on.
        ho.shot_path = (save_.path() / "unused.png").string();
        if (!screen.script.empty()) ho.script = plat::parse_input_script(screen.script, screen.name);
        game_ = std::make_unique<app::Game>(o, plat::Manifest::load(options.assets),
                                            [&](const plat::Manifest& m, plat::EventLog& ev) {
                                                auto b = plat::make_headless_backend(m, ev, ho);
                                                backend_ = b.get();
                                                return std::unique_ptr<plat::Backend>(std::move(b));
                                            });
        backend_->headless_video().set_painting(false);
        backend_->headless_video().record_draws(true);
        if (!screen.last_level.empty()) game_->globals().last_level = game_->world().find_room(screen.last_level);
    }

    app::Game& game() { return *game_; }
    void frames(long n, const std::function<void()>& before_each = {}) {
        for (long i = 0; i < n; ++i) {
            if (before_each) before_each();
            if (!game_->frame()) break;
        }
    }
    // Runs one more frame, painted and recorded, and hands it over.
    Shot shoot(const std::string& name, const Language& lang, const std::function<void()>& before = {}) {
        plat::HeadlessVideo& v = backend_->headless_video();
        v.set_painting(true);
        frames(1, before);
        Shot shot{name, game_->world().room().name, v.drawn_texts(), {}, {}};
        const plat::Manifest& assets = game_->world().assets();
        for (const plat::DrawnSprite& d : v.drawn_sprites()) {
            const std::string& sprite = assets.sprites()[static_cast<std::size_t>(d.sprite)].name;
            if (std::find(std::begin(kKeepClear), std::end(kKeepClear), sprite) != std::end(kKeepClear))
                shot.keep_clear.push_back({sprite, d.box});
        }
        if (!options_.pictures.empty()) {
            shot.picture = options_.pictures / (std::string(lang.code) + "_" + name + ".png");
            if (!v.save_picture(shot.picture.string())) shot.picture.clear();
        }
        v.set_painting(false);
        return shot;
    }

private:
    const Options& options_;
    plat::ScratchDir save_{"morbrindle-tour-"}; // a save folder of its own for one run
    plat::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<app::Game> game_;
};

// Puts the box into a tip's area and lets it land there, as a player walking in would stand.
void put_box_at(eng::World& w, double x, double y) {
    const eng::KindId box = w.registry().find("obj_box");
    if (box == eng::kNoKind) return;
    if (eng::Instance* b = w.first(box)) {
        b->x = x;
        b->y = y;
    }
}

void shoot_tips(const Options& options, const Language& lang, Screen level,
                const std::function<void(const Shot&)>& take) {
    // Played on the keyboard, so the tips and the pause sign show their keys.
    level.script = kKeyboardPress;
    Run run(options, lang, level);
    eng::World& w = run.game().world();
    run.frames(2);
    const int index = w.find_room(level.room);
    if (index < 0) return;
    int n = 0;
    for (const eng::PlacedInstance& p : w.rooms()[static_cast<std::size_t>(index)].instances) {
        if (!is_tip(p.kind)) continue;
        ++n;
        // Tips far from the view sleep; woken, they sleep again once the view has left them.
        w.activate_all();
        const eng::KindId kind = w.registry().find(p.kind);
        const eng::Instance* tip = kind == eng::kNoKind ? nullptr : w.first(kind);
        if (!tip) continue;
        put_box_at(w, tip->x, tip->y);
        // In 20 frames a tip is fully open and the one before has faded away.
        run.frames(40);
        take(run.shoot(level.name + "_tip_" + std::to_string(n), lang));
    }
}

bool overlap(const plat::Rect& a, const plat::Rect& b) {
    // Ink that only touches along an edge is no collision; half a unit is below a pixel.
    constexpr double kSlack = 0.5;
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

bool on_screen(const plat::Rect& r) {
    return r.x < plat::kOverlayWidth && r.x + r.w > 0 && r.y < plat::kOverlayHeight && r.y + r.h > 0;
}

bool inside_overlay(const plat::Rect& r) {
    constexpr double kSlack = 0.5;
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= plat::kOverlayWidth + kSlack &&
           r.y + r.h <= plat::kOverlayHeight + kSlack;
}

// Both callers walk the faults the same way; `found` hears each one with its boxes.
void each_fault(const Shot& shot, const std::function<void(const std::string&, std::vector<plat::Rect>)>& found) {
    const auto& t = shot.texts;
    for (std::size_t i = 0; i < t.size(); ++i) {
        for (const plat::Rect& r : t[i].ink) {
            // A text wholly outside the view is a level's text scrolled away, not a fault.
            if (on_screen(r) && !inside_overlay(r)) found("\"" + t[i].text + "\" reaches past the screen's edge", {r});
        }
        for (const Art& art : shot.keep_clear)
            for (const plat::Rect& r : t[i].ink)
                if (on_screen(r) && overlap(r, art.box)) found("\"" + t[i].text + "\" covers " + art.sprite, {r, art.box});
        for (std::size_t j = i + 1; j < t.size(); ++j) {
            // The same words again are a layer of the same text: its shadow or its glow.
            if (t[i].text == t[j].text) continue;
            for (const plat::Rect& a : t[i].ink)
                for (const plat::Rect& b : t[j].ink)
                    if (on_screen(a) && overlap(a, b)) found("\"" + t[i].text + "\" overlaps \"" + t[j].text + "\"", {a, b});
        }
    }
}

} // namespace

std::vector<Language> languages(const Options& options) {
    std::vector<std::string> problems = shell::load_languages(options.assets / "lang");
    if (!options.languages.empty()) {
        const std::vector<std::string> more = shell::load_languages(options.languages);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    if (!problems.empty()) throw std::runtime_error(problems.front());
    std::vector<Language> out;
    for (shell::Lang l : shell::languages()) out.push_back({l->number, l->code});
    return out;
}

void run(const Options& options, const Language& lang, const std::function<void(const Shot&)>& take) {
    for (const Screen& screen : screens()) {
        {
            Run run(options, lang, screen);
            run.frames(screen.frames);
            take(run.shoot(screen.name, lang));
        }
        if (screen.tips) shoot_tips(options, lang, screen, take);
    }
}

std::vector<std::string> collisions(const Shot& shot) {
    std::vector<std::string> out;
    each_fault(shot, [&](const std::string& what, const std::vector<plat::Rect>&) {
        if (std::find(out.begin(), out.end(), what) == out.end()) out.push_back(what);
    });
    return out;
}

std::vector<plat::Rect> colliding_boxes(const Shot& shot) {
    std::vector<plat::Rect> out;
    each_fault(shot, [&](const std::string&, const std::vector<plat::Rect>& boxes) {
        out.insert(out.end(), boxes.begin(), boxes.end());
    });
    return out;
}

} // namespace tour
