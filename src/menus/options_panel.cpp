/*
 * Runs the options screen as a list of cells, each a button with one closure that acts and one
 * that gives its caption. Opening it puts the room's other instances to sleep; closing goes
 * through timer 0, which wakes them and destroys the panel. A cell writes straight into the shared
 * options and then calls changed(), and captions are read anew at every drawing, so they follow at
 * once. Rebinding is a mode of its own: while waiting is set, on_frame looks for the new key or
 * button, and the cells and the back key do nothing.
 */
#include "menus/options_panel.hpp"

#include <algorithm>
#include <cctype>

#include "engine/world.hpp"
#include "menus/menu_draw.hpp"
#include "menus/promotion_icon.hpp"
#include "shell/globals.hpp"
#include "shell/sound.hpp"
#include "shell/text.hpp"
#include "ui/overlay_layout.hpp"
#include "ui/texts.hpp"

namespace menus {

namespace {

constexpr const char* kFont = "fnt_press_start_p2";       // rows and headings
constexpr const char* kSmall = "fnt_press_start_p2_LOCKED"; // the controls' cells
constexpr const char* kHeading = "fnt_press_start_p2_medium";
constexpr plat::Color kCellFace{0x2E, 0x2C, 0x45}, kCellEdge{0x7A, 0x84, 0xB0}, kWaitFace{0xE8, 0x8A, 0x3C};

// The left column: settings; the right one: controls.
constexpr int kLabelX = 14, kValueX = 170;
constexpr int kRowY0 = 56, kRowStep = 28;
constexpr int kControlsLabelX = 232, kKeyX = 350, kKey2X = 402, kPadX = 452, kCellW = 48, kCellH = 16;
constexpr int kControlsY0 = 62, kControlsStep = 22;

// Draws a black copy one unit lower first, then the coloured text over it; the other order would
// let the shadow cover the letters. The font, alignment, colour and alpha are not restored here.
void text(eng::World& w, const char* font, double x, double y, std::string_view s, plat::HAlign h,
          plat::Color c = plat::kWhite, double alpha = 1) {
    shell::set_font(w, font);
    shell::set_align(w, h, plat::VAlign::Middle);
    shell::set_color(w, plat::kBlack);
    shell::set_alpha(w, alpha);
    shell::draw_text(w, x, y + 1, s);
    shell::set_color(w, c);
    shell::draw_text(w, x, y, s);
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The keys' and pad buttons' names that are words, short enough for a cell; the others are
// letters and digits, shown as the platform names them.
constexpr std::pair<std::string_view, ui::Words> kKeyWords[] = {
    {"left", ui::NC_("key", "LEFT")},     {"right", ui::NC_("key", "RIGHT")},   {"up", ui::NC_("key", "UP")},
    {"down", ui::NC_("key", "DOWN")},     {"space", ui::NC_("key", "SPACE")},   {"enter", ui::NC_("key", "ENTER")},
    {"tab", ui::NC_("key", "TAB")},       {"backspace", ui::NC_("key", "BKSP")}, {"escape", ui::NC_("key", "ESC")},
    {"keypad_enter", ui::NC_("key", "KP ENT")}, {"phone_back", ui::NC_("key", "BACK")},
    {"lshift", ui::NC_("key", "LSHIFT")}, {"rshift", ui::NC_("key", "RSHIFT")}, {"lctrl", ui::NC_("key", "LCTRL")},
    {"rctrl", ui::NC_("key", "RCTRL")},   {"lalt", ui::NC_("key", "LALT")},     {"ralt", ui::NC_("key", "RALT")},
    {"start", ui::NC_("pad button", "START")}, {"select", ui::NC_("pad button", "SELECT")},
};

// A named key or button in the language's words; nothing for the others.
std::optional<std::string> key_words(Lang l, std::string_view name) {
    for (const auto& [key, words] : kKeyWords)
        if (name == key) return std::string(ui::tr(l, words));
    return std::nullopt;
}

// Short names that fit a cell.
std::string key_label(Lang l, plat::KeyCode code) {
    if (code == 0) return "-";
    const std::string n = plat::keycode_name(code);
    // Words are tried before the length test, so "backspace" becomes BKSP rather than a cut name.
    // Any other name over six characters keeps its last five behind a '#': "abcdefgh" would show
    // as "#defgh".
    if (auto words = key_words(l, n)) return *words;
    if (n.size() > 6) return "#" + n.substr(n.size() - 5);
    return upper(n);
}

std::string pad_label(Lang l, std::optional<plat::PadButton> b) {
    if (!b) return "-";
    std::string n(plat::pad_button_name(*b));
    if (n.rfind("dpad_", 0) == 0) return "D-" + upper(n.substr(5, 1)); // D-L, D-R, D-U, D-D
    if (auto words = key_words(l, n)) return *words;
    return upper(n);
}

plat::PlayerOptions& opts(eng::World& w) { return shell::globals(w).options; }

// The panel speaks English until a language is chosen.
const ui::OptionsTexts& words(eng::World& w) {
    const ui::Texts* t = ui::texts(lang(w));
    return (t ? t : ui::texts(shell::source_language()))->options;
}

// A step of loudness is asked for to be heard: it switches the sound back on.
void step_volume(eng::World& w, int plat::PlayerOptions::*field, int by) {
    // The field pointer picks music or effects, and the result stays within 0 to 100. Both sound
    // flags are set together, because loudness() reads the one in the globals and would otherwise
    // still show the off text.
    shell::Globals& g = shell::globals(w);
    g.options.*field = std::clamp(g.options.*field + by, 0, 100);
    g.sound = 1;
    g.options.sound = true;
}

// The loudness as the player hears it: none while the sound is switched off.
std::string loudness(eng::World& w, int percent) {
    if (shell::globals(w).sound == 0) return std::string(words(w).off);
    return std::to_string(percent) + "%";
}

} // namespace

void open_options(eng::World& w) {
    // Does nothing when the kind is not registered or a panel is already found, so a repeated call
    // cannot stack a second panel that would freeze the first.
    const eng::KindId k = w.registry().find("obj_options_panel");
    if (k == eng::kNoKind || w.first(k)) return;
    w.create(k, 0, 0);
}

void obj_options_panel::add(int x, int y, int w, int h, std::function<void()> act, std::function<std::string()> label,
                            bool small) {
    Cell c;
    c.button.setup(x, y, w, h);
    c.act = std::move(act);
    c.text = std::move(label);
    c.small = small;
    // The order of adding is the order in which on_end_frame tests the cells.
    cells.push_back(std::move(c));
}

void obj_options_panel::on_create() {
    eng::World& w = world();
    // The active instances must be noted before the line that puts them to sleep. Those already
    // asleep are left out, so closing the panel does not wake them.
    for (eng::Instance* i : w.everything())
        if (i != this && i->active()) frozen.push_back(i->ref());
    w.deactivate_all_except(this);

    auto row = [](int n) { return kRowY0 + n * kRowStep; };
    // The stored closures outlive this call, so they capture the panel and the field by value and
    // never the local lambdas or w.
    auto volume = [&](int n, int plat::PlayerOptions::*field) {
        add(kValueX - 30, row(n), 18, 18, [this, field] { step_volume(world(), field, -10), changed(); }, [] { return std::string("-"); });
        add(kValueX + 30, row(n), 18, 18, [this, field] { step_volume(world(), field, 10), changed(); }, [] { return std::string("+"); });
    };
    volume(0, &plat::PlayerOptions::music);
    // The keys start at the top left, not on the widest control (reset).
    cells.front().button.safe_start = true;
    volume(1, &plat::PlayerOptions::effects);
    add(kValueX, row(2), 60, 18, [this] { opts(world()).fullscreen = !opts(world()).fullscreen, changed(); },
        [this] { const ui::OptionsTexts& tx = words(world());
                 return std::string(opts(world()).fullscreen ? tx.on : tx.off); });
    // Scale 0 is the automatic size, and a step from it counts as a step from 2: minus gives 1,
    // plus gives 3 if the maximum allows. Neither cell leads back to 0.
    add(kValueX - 30, row(3), 18, 18, [this] { int& s = opts(world()).scale; s = std::max(1, (s == 0 ? 2 : s) - 1), changed(); },
        [] { return std::string("-"); });
    add(kValueX + 30, row(3), 18, 18, [this] { int& s = opts(world()).scale;
                                              s = std::min(plat::PlayerOptions::kMaxScale, (s == 0 ? 2 : s) + 1), changed(); },
        [] { return std::string("+"); });
    add(kValueX, row(4), 70, 18, [this] {
            auto& m = opts(world()).touch_keys;
            // Cycles 0, 1, 2 and back to 0. The same number indexes touch_modes for the caption,
            // so the modes and their texts must keep one order.
            m = static_cast<plat::TouchKeys>((static_cast<int>(m) + 1) % 3);
            changed(); },
        [this] { return std::string(words(world()).touch_modes[static_cast<std::size_t>(opts(world()).touch_keys)]); });

    for (int a = 0; a < plat::kActionCount; ++a) {
        const int y = kControlsY0 + a * kControlsStep;
        const auto action = static_cast<plat::Action>(a);
        // Slots 0 and 1 are the action's two keys, slot 2 its pad button; take_binding relies on
        // the same numbering.
        for (int slot = 0; slot < 3; ++slot) {
            const int x = slot == 0 ? kKeyX : slot == 1 ? kKey2X : kPadX;
            add(x, y, slot == 2 ? 44 : kCellW, kCellH,
                [this, action, slot] { waiting = Waiting{action, slot, world().frame() + 1}; },
                [this, action, slot] {
                    if (waiting && waiting->action == action && waiting->slot == slot) return std::string("...");
                    const plat::ActionBinding& b = opts(world()).controls.of(action);
                    return slot == 2 ? pad_label(lang(world()), b.pad) : key_label(lang(world()), b.keys[static_cast<std::size_t>(slot)]);
                },
                true);
        }
    }
    // Only the controls return to their defaults; loudness, scale and the other settings stay.
    add(352, 226, 200, 18, [this] { opts(world()).controls = plat::Controls::defaults(), changed(); },
        [this] { return std::string(words(world()).reset); });
    add(kValueX - 110 + 30, 240, 100, 20, [this] { close(); }, [this] { return std::string(words(world()).back); });
}

// Called after the new value is written, so the listener finds it in the options. The listener is
// optional.
void obj_options_panel::changed() {
    auto& g = shell::globals(world());
    if (g.options_changed) g.options_changed();
}

// The waking waits a frame: the back key or the tap that closed the panel is not also taken
// by what lies under it (the pause menu resuming, the main menu asking to quit).
void obj_options_panel::close() { timer[0] = 1; }

void obj_options_panel::on_timer(int) {
    eng::World& w = world();
    // A reference that no longer leads to an instance is passed over.
    for (const eng::InstanceRef& r : frozen)
        if (eng::Instance* i = w.get(r)) w.set_active(*i, true);
    destroy();
}

void obj_options_panel::on_frame() {
    // Counted from 0, ten steps of 0.1 end just below 1 in a double; the eleventh would overshoot,
    // and the clamp stops it at 1.
    if (alpha < 1) alpha = std::min(1.0, alpha + 0.1);
    if (waiting) take_binding();
}

// Needs waiting to be set, as it is read unchecked. A call ends in one of three ways: cancelled,
// bound, or still waiting.
void obj_options_panel::take_binding() {
    eng::World& w = world();
    const plat::Input& in = w.input();
    if (w.frame() < waiting->from) return;
    const int code = in.key_code_pressed();
    const int pad = in.pad_button_pressed();
    if (code == plat::keycode::kEscape || (waiting->slot == 2 && code != 0)) {
        // Escape, or a keyboard key while a pad button is asked for: nothing changes.
        waiting.reset();
        // If the back key is down now, its release is still to come and would close the panel;
        // on_key drops that one release.
        swallow_back = in.held(plat::Key::Back);
        return;
    }
    if (waiting->slot < 2 && code != 0) {
        opts(w).controls.bind_key(waiting->action, waiting->slot, code);
    } else if (waiting->slot == 2 && pad >= 0) {
        opts(w).controls.bind_pad(waiting->action, static_cast<plat::PadButton>(pad));
    } else {
        // Nothing usable was pressed, so the wait goes on; a pad button pressed while a key is
        // asked for also ends here.
        return;
    }
    waiting.reset();
    swallow_back = in.held(plat::Key::Back);
    changed();
}

void obj_options_panel::on_end_frame() {
    eng::World& w = world();
    // No cell is tested during a rebinding or once closing has begun.
    if (waiting || timer[0] > 0) return;
    for (Cell& c : cells) {
        if (!c.button.update(w)) continue;
        c.act();
        // At most one cell acts in a frame; those after it are not updated until the next.
        break;
    }
}

void obj_options_panel::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage != eng::KeyStage::Released || key != plat::Key::Back) return;
    if (waiting || timer[0] > 0) return;
    if (swallow_back) {
        swallow_back = false;
        return;
    }
    shell::play_effect_once(world(), "snd_button_pressed");
    close();
}

void obj_options_panel::on_draw_overlay() {
    eng::World& w = world();
    plat::Video& v = w.video();
    const ui::OptionsTexts& t = words(w);
    const plat::PlayerOptions& o = opts(w);
    v.draw_rect({0, 0, plat::kOverlayWidth, plat::kOverlayHeight}, plat::kBlack, 0.9 * alpha);
    text(w, kHeading, ui::kOverlayCentreX, 18, t.title, plat::HAlign::Center, plat::kWhite, alpha);
    // on_create places the cells by the same formula, and the two must agree: row 3 lies at 56 + 3
    // * 28 = 140.
    auto row = [](int n) { return kRowY0 + n * kRowStep; };
    const std::string_view labels[] = {t.music, t.effects, t.fullscreen, t.scale, t.touch_keys};
    for (int n = 0; n < 5; ++n) text(w, kSmall, kLabelX, row(n), labels[n], plat::HAlign::Left, plat::kWhite, alpha);
    // Rows 2 and 4 are absent here because their cells' own captions show the value.
    text(w, kFont, kValueX, row(0), loudness(w, o.music), plat::HAlign::Center, plat::kWhite, alpha);
    text(w, kFont, kValueX, row(1), loudness(w, o.effects), plat::HAlign::Center, plat::kWhite, alpha);
    text(w, kFont, kValueX, row(3), o.scale == 0 ? std::string(ui::tr(lang(w), ui::NC_("window size", "AUTO"))) : std::to_string(o.scale) + "x", plat::HAlign::Center,
         plat::kWhite, alpha);
    text(w, kFont, 352, 40, t.controls, plat::HAlign::Center, plat::kWhite, alpha);
    for (int a = 0; a < plat::kActionCount; ++a)
        text(w, kSmall, kControlsLabelX, kControlsY0 + a * kControlsStep, t.actions[static_cast<std::size_t>(a)],
             plat::HAlign::Left, plat::kWhite, alpha);

    for (const Cell& c : cells) {
        const shell::GuiButton& b = c.button;
        const std::string s = c.text();
        // The caption doubles as the state: a cell being rebound gives "...", so that text must
        // stay the same here and in on_create.
        const bool wait = s == "...";
        const plat::Rect r{double(b.button_left), double(b.button_top), double(b.button_right - b.button_left),
                           double(b.button_bottom - b.button_top)};
        // The edge is a rectangle one unit larger on each side, drawn first so that the face
        // leaves only a thin border: an 18 by 18 face gets a 20 by 20 edge.
        v.draw_rect({r.x - 1, r.y - 1, r.w + 2, r.h + 2}, kCellEdge, alpha);
        v.draw_rect(r, wait ? kWaitFace : kCellFace, alpha);
        text(w, c.small ? kSmall : kFont, b.button_x, b.button_y, s, plat::HAlign::Center, plat::kWhite, alpha);
    }
    if (waiting)
        text(w, kSmall, ui::kOverlayCentreX, 258, waiting->slot == 2 ? t.press_button : t.press_key, plat::HAlign::Center,
             plat::kWhite, alpha);
    v.set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_options_button::on_create() {
    place({440, 225}, {435, 226}, "sp_options_button", "sp_share_button_glow", "");
}

// The panel puts this button to sleep with the rest of the room and wakes it on closing.
void obj_options_button::act() { open_options(world()); }

} // namespace menus
