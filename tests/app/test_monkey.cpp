// The monkey: random keys, pointer, pad and trips to the background in every room, checking
// only that the game survives them (under the sanitizers, that nothing undefined happens).
//
// An ordinary test run plays a few frames per room. CI plays longer with a seed of its own
// (scripts/monkey); the seed and the room are named on failure, and the three variables it
// names, set for build-sanitize/tests/morbrindle_tests --gtest_filter='Monkey.*', play the
// same input again (MORBRINDLE_MONKEY_ROOM alone plays one room).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "rooms/room_order.hpp"
#include "support/game_harness.hpp"

namespace {

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// A script of `frames` frames: most frames do nothing, as most frames of a player do.
std::string monkey_script(std::uint64_t seed, long frames) {
    static const char* const keys[] = {"left", "right", "up", "down", "L", "S", "R", "M", "E", "1", "2", "3",
                                       "4", "back", "enter", "space", "escape", "f11"};
    static const char* const buttons[] = {"a", "b", "x", "start", "lb", "rb", "dpad_left", "dpad_right", "dpad_up",
                                          "dpad_down"};
    std::mt19937_64 rng(seed);
    auto pick = [&](std::uint64_t n) { return rng() % n; };
    auto coord = [&](int limit) { return std::to_string(static_cast<int>(pick(static_cast<std::uint64_t>(limit) + 40)) - 20); };
    std::string s;
    for (long f = 1; f <= frames; ++f) {
        const std::uint64_t roll = pick(100);
        if (roll >= 30) continue;
        const std::string at = std::to_string(f) + " ";
        if (roll < 12) {
            s += at + (pick(2) ? "down " : "up ") + keys[pick(std::size(keys))] + "\n";
        } else if (roll < 22) {
            static const char* const verbs[] = {"press ", "move ", "release "};
            s += at + verbs[pick(3)] + coord(480) + " " + coord(270) + "\n";
        } else if (roll < 29) {
            s += at + "pad " + buttons[pick(std::size(buttons))] + (pick(2) ? " down\n" : " up\n");
        } else if (pick(4) == 0) {
            s += at + "background\n";
        }
    }
    return s;
}

TEST(Monkey, EveryRoomSurvivesRandomInput) {
    const std::uint64_t seed = env_number("MORBRINDLE_MONKEY_SEED", 1);
    const long frames = static_cast<long>(env_number("MORBRINDLE_MONKEY_FRAMES", 20));
    const char* only = std::getenv("MORBRINDLE_MONKEY_ROOM");
    const auto& names = rooms::room_names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (only && *only && names[i] != only) continue;
        SCOPED_TRACE("MORBRINDLE_MONKEY_SEED=" + std::to_string(seed) + " MORBRINDLE_MONKEY_ROOM=" + names[i] +
                     " MORBRINDLE_MONKEY_FRAMES=" + std::to_string(frames));
        testing_support::GameSetup setup;
        setup.room = names[i];
        setup.seed = seed;
        setup.script = monkey_script(seed * 1000003u + i, frames);
        testing_support::GameHarness game(setup);
        game.run(frames);
        EXPECT_GE(game.world().room_index(), 0);
    }
}

} // namespace
