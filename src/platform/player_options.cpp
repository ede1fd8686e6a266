/*
 * Turns the settings store into a PlayerOptions value and back. Loading starts from the defaults
 * and replaces an option only when its stored number passes the checks here, so one bad key costs
 * nothing but itself. Saving writes the options under the same section and key names, so a name or
 * range changed on one side must change on the other. Both work between open() and close() on the
 * store.
 */
#include "platform/player_options.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace plat {

namespace {

// NaN marks a missing key, since 0 and -1 are real values for some keys.
constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

// Reads one whole number in [lo, hi]; counts what it could read.
class Reader {
public:
    explicit Reader(IniStore& store) : store_(store) {}
    // The range is checked before the cast, because converting a double that int cannot hold is
    // undefined. A 2.5 fails the floor test, and a refused number is not counted.
    std::optional<int> whole(std::string_view section, std::string_view key, double lo, double hi) {
        const double v = store_.read_real(section, key, kAbsent);
        if (!std::isfinite(v) || v != std::floor(v) || v < lo || v > hi) return std::nullopt;
        ++read_;
        return static_cast<int>(v);
    }
    int read() const { return read_; }
    // For volumes, which bypass whole() because they accept fractions.
    void count() { ++read_; }

private:
    IniStore& store_;
    int read_ = 0;
};

std::string key_name(Action a, const char* what) { return std::string(action_name(a)) + what; }

} // namespace

std::string_view touch_keys_name(TouchKeys t) {
    switch (t) {
    case TouchKeys::Always: return "always";
    case TouchKeys::Never: return "never";
    default: return "automatic";
    }
}

LoadedOptions load_options(IniStore& store) {
    LoadedOptions out;
    PlayerOptions& o = out.options;
    if (!store.available()) return out;
    store.open();
    Reader in(store);
    auto volume = [&](const char* key, int& into) {
        // A hand-written 35 is read as the nearest step the screen can show.
        const double v = store.read_real("audio", key, kAbsent);
        if (std::isfinite(v) && v >= 0 && v <= 100) {
            // lround takes halves away from zero: 35 gives 3.5, then 4, then 40, while 34 gives
            // 30.
            into = static_cast<int>(std::lround(v / PlayerOptions::kVolumeStep)) * PlayerOptions::kVolumeStep;
            in.count();
        }
    };
    volume("music", o.music);
    volume("effects", o.effects);
    if (const auto v = in.whole("audio", "sound", 0, 1)) o.sound = *v == 1;
    if (const auto v = in.whole("display", "fullscreen", 0, 1)) o.fullscreen = *v == 1;
    if (const auto v = in.whole("display", "scale", 0, PlayerOptions::kMaxScale)) o.scale = *v;
    if (const auto v = in.whole("touch", "keys", 0, 2)) o.touch_keys = static_cast<TouchKeys>(*v);
    if (const auto v = in.whole("play", "ghost", 0, 1)) o.ghost = *v == 1;
    if (const auto v = in.whole("play", "timer", 0, 2)) o.timer = *v;
    // Unlike a volume, speed is not rounded: 75 leaves the default, though it still counts as
    // read.
    if (const auto v = in.whole("play", "speed", 50, 100); v && *v % 10 == 0) o.speed = *v;
    if (const auto v = in.whole("play", "breath", 0, 1)) o.endless_breath = *v == 1;
    if (const auto v = in.whole("play", "invincible", 0, 1)) o.invincible = *v == 1;

    std::array<ActionBinding, kActionCount> bindings;
    for (int i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        ActionBinding& b = bindings[static_cast<std::size_t>(i)];
        // Starting from the current binding lets a missing key keep its default while its
        // neighbours change.
        b = o.controls.of(a);
        const double kMaxCode = std::numeric_limits<std::int32_t>::max();
        // 0 means no key, which only the second slot accepts from the file.
        if (const auto v = in.whole("controls", key_name(a, "_key1"), 1, kMaxCode)) b.keys[0] = *v;
        if (const auto v = in.whole("controls", key_name(a, "_key2"), 0, kMaxCode)) b.keys[1] = *v;
        // The outer optional says whether a number was read, the inner whether a button is bound:
        // -1 unbinds, a missing key changes nothing.
        if (const auto v = in.whole("controls", key_name(a, "_pad"), -1, kPadButtonCount - 1))
            b.pad = *v < 0 ? std::nullopt : std::optional<PadButton>(static_cast<PadButton>(*v));
    }
    o.controls.set_all(bindings);
    // Must follow every read above. One accepted number is enough to make the file readable, and
    // an absent file is not unreadable.
    out.unreadable = store.exists() && in.read() == 0;
    store.close();
    return out;
}

bool save_options(IniStore& store, const PlayerOptions& o) {
    // Having nowhere to save is not reported as a failure.
    if (!store.available()) return true;
    store.open();
    store.write_real("audio", "music", o.music);
    store.write_real("audio", "effects", o.effects);
    store.write_real("audio", "sound", o.sound ? 1 : 0);
    store.write_real("display", "fullscreen", o.fullscreen ? 1 : 0);
    store.write_real("display", "scale", o.scale);
    store.write_real("touch", "keys", static_cast<int>(o.touch_keys));
    store.write_real("play", "ghost", o.ghost ? 1 : 0);
    store.write_real("play", "timer", o.timer);
    store.write_real("play", "speed", o.speed);
    store.write_real("play", "breath", o.endless_breath ? 1 : 0);
    store.write_real("play", "invincible", o.invincible ? 1 : 0);
    for (int i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        const ActionBinding& b = o.controls.of(a);
        store.write_real("controls", key_name(a, "_key1"), b.keys[0]);
        store.write_real("controls", key_name(a, "_key2"), b.keys[1]);
        store.write_real("controls", key_name(a, "_pad"), b.pad ? static_cast<int>(*b.pad) : -1);
    }
    // The result of close() is the only failure this function reports.
    return store.close();
}

} // namespace plat
