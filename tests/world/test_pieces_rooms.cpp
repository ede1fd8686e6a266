// The level rooms that carry speed overrides, run as the game runs them: their overridden
// movers, their stones, gate and exit, a level played through, and the art the pieces name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "box/box.hpp"
#include "engine/real.hpp"
#include "support/game_harness.hpp"
#include "world/blades.hpp"
#include "world/exit_gate.hpp"
#include "world/spears.hpp"
#include "world/stone_counts.hpp"
#include "world/stones.hpp"

namespace pieces_tests {
namespace {

using testing_support::GameHarness;

// The game starts in its start-up room, which hands over to the room asked for after a frame.
void enter(GameHarness& h, const std::string& room) {
    h.run(1);
    ASSERT_EQ(h.world().room().name, room);
}

// A mover whose room code sets its patrol speed.
struct Overridable {
    eng::Instance* mover;
    double speed;       // the speed the room gave it
    double start_speed; // the kind's own, which it keeps until its first marker
};

std::vector<Overridable> overridden(eng::World& w) {
    const std::vector<std::pair<const char*, double>> defaults = {
        {"obj_blade_6_VERTICAL", 1}, {"obj_blade_4_VERTICAL", 1}, {"obj_all_spear_small", 1}, {"obj_crusher", 0.5}};
    std::vector<Overridable> out;
    for (const eng::PlacedInstance& p : w.room().instances)
        for (const auto& [field, value] : p.properties) {
            if (field != "v_speed" && field != "move_speed") continue;
            auto d = std::find_if(defaults.begin(), defaults.end(), [&](const auto& k) { return p.kind == k.first; });
            EXPECT_NE(d, defaults.end()) << p.kind << " does not read " << field;
            if (d == defaults.end()) continue;
            for (eng::Instance* i : w.everything())
                if (i->kind() == w.registry().find(p.kind) && i->xstart == p.x && i->ystart == p.y)
                    out.push_back({i, value.number, d->second});
        }
    return out;
}

struct RoomCase {
    const char* room;
    std::size_t overrides;
    double speed;
};

const std::vector<RoomCase> kRooms = {
    {"level_6", 4, 0.4}, {"level_10", 1, 0.5}, {"level_11", 3, 0.5}, {"level_12", 1, 0.5}, {"level_20", 3, 0.5},
};

TEST(PiecesRooms, EachRoomHoldsItsOverridesAndWhatALevelNeeds) {
    for (const RoomCase& c : kRooms) {
        SCOPED_TRACE(c.room);
        GameHarness h({.room = c.room});
        enter(h, c.room);
        eng::World& w = h.world();
        std::vector<Overridable> o = overridden(w);
        EXPECT_EQ(o.size(), c.overrides);
        for (const Overridable& m : o) {
            EXPECT_DOUBLE_EQ(m.speed, c.speed);
            // The room code has set the field itself, not only the speed the kind starts with.
            double field = -1;
            struct Reader : eng::FieldVisitor {
                double* out;
                void field(std::string_view n, double& v) override {
                    if (n == "v_speed" || n == "move_speed") *out = v;
                }
                void field(std::string_view, int&) override {}
                void field(std::string_view, bool&) override {}
                void field(std::string_view, std::string&) override {}
            } reader;
            reader.out = &field;
            m.mover->fields(reader);
            EXPECT_DOUBLE_EQ(field, c.speed);
            EXPECT_DOUBLE_EQ(m.mover->vspeed, m.start_speed);
        }
        const int level = world::level_of_room_index(w.room_index());
        EXPECT_GE(w.count(w.kind_of<world::obj_collectable>()), world::stones_in_level(level));
        EXPECT_EQ(w.count(w.kind_of<world::obj_collectables_HUD>()), 1);
        EXPECT_GE(w.count(w.kind_of<world::obj_exit_gate>()), 1);
        EXPECT_EQ(w.count(w.kind_of<world::obj_level_completed>()), 1);
        // Entering starts the fade in from black.
        EXPECT_TRUE(w.exists(w.registry().find("obj_black_effect_out")));
    }
}

TEST(PiecesRooms, InLevel6AnOverriddenMoverKeepsItsOwnSpeedUntilItsFirstMarker) {
    GameHarness h({.room = "level_6"});
    enter(h, "level_6");
    std::vector<Overridable> movers = overridden(h.world());
    ASSERT_EQ(movers.size(), 4u);
    std::vector<bool> turned(movers.size(), false);
    for (int f = 0; f < 900; ++f) {
        h.run(1);
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const double v = movers[i].mover->vspeed;
            if (!turned[i] && eng::rlt(v, 0)) turned[i] = true;
            const double want = turned[i] ? 0.4 : movers[i].start_speed;
            EXPECT_NEAR(turned[i] ? std::fabs(v) : v, want, 1e-9) << "mover " << i << " frame " << f;
        }
    }
    // The one over the second floor is in view from the start, so it has surely turned.
    EXPECT_TRUE(std::count(turned.begin(), turned.end(), true) >= 1);
}

// The settings file's text, or "" when there is none.
std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds the box (made unbreakable, so the hazards on the way cannot end the test) in the exit
// until the camera has come down and the culling pass has woken the exit.
void walk_into_exit(GameHarness& h) {
    eng::World& w = h.world();
    const std::string room = w.room().name;
    eng::Instance* exit = nullptr;
    for (eng::Instance* i : w.everything())
        if (i->is(w.kind_of<world::obj_level_completed>())) exit = i;
    ASSERT_NE(exit, nullptr);
    const eng::Box e = exit->bbox();
    for (int f = 0; f < 200 && w.room().name == room; ++f) {
        box::obj_box* b = w.first<box::obj_box>();
        ASSERT_NE(b, nullptr);
        b->invincible = 1;
        b->x = (e.left + e.right) / 2;
        b->y = e.bottom - 8;
        b->vsp = 0;
        h.run(1);
    }
}

TEST(PiecesRooms, TheExitOfLevel10OpensLevel11AndArmsTheRatingQuestion) {
    GameHarness h({.room = "level_10"});
    enter(h, "level_10");
    walk_into_exit(h);
    EXPECT_EQ(h.world().room().name, "rm_level_transition");
    plat::IniStore ini(h.save_dir());
    ini.open();
    EXPECT_EQ(ini.read_real("level", "11", 0), 1);
    EXPECT_EQ(ini.read_real("rate_us", "status", 0), 1);
    ini.close();
    std::vector<nlohmann::json> sounds = h.events_of("sound");
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const nlohmann::json& e) { return e.value("name", "") == "snd_exit_level"; }));
}

TEST(PiecesRooms, TheExitOfLevel20WritesNothing) {
    GameHarness h({.room = "level_20"});
    enter(h, "level_20");
    const std::filesystem::path file = h.save_dir() / "MBR_DATA.ini";
    const std::string before = file_text(file);
    walk_into_exit(h);
    EXPECT_EQ(h.world().room().name, "rm_level_transition");
    EXPECT_EQ(file_text(file), before);
}

TEST(PiecesRooms, Level10CanBeFinishedByTakingEveryStone) {
    GameHarness h({.room = "level_10"});
    enter(h, "level_10");
    eng::World& w = h.world();
    box::obj_box* b = w.first<box::obj_box>();
    ASSERT_NE(b, nullptr);
    b->invincible = 1;
    std::vector<eng::InstanceRef> stones;
    for (eng::Instance* s : w.everything())
        if (s->is(w.kind_of<world::obj_collectable>())) stones.push_back(s->ref());
    ASSERT_EQ(stones.size(), 4u);
    // Where the gate stands now is the way down to the exit once it has gone.
    const world::obj_exit_gate* gate = w.first<world::obj_exit_gate>();
    ASSERT_NE(gate, nullptr);
    const eng::Box gate_gap = gate->bbox();
    for (eng::InstanceRef ref : stones) {
        // The box waits on the stone until the culling pass wakes it, at most 11 frames.
        for (int f = 0; f < 60 && w.get(ref); ++f) {
            const eng::Instance* s = w.get(ref);
            b->x = s->x;
            b->y = s->y;
            b->vsp = 0;
            h.run(1);
        }
        EXPECT_EQ(w.get(ref), nullptr);
    }
    EXPECT_EQ(w.first<world::obj_collectables_HUD>()->items_collected_till_now, 4);
    // On to the gate, which is gone by now, and down the shaft into the exit.
    b->x = (gate_gap.left + gate_gap.right) / 2;
    b->y = gate_gap.top - 8;
    b->vsp = 0;
    h.run(120);
    EXPECT_EQ(w.room().name, "rm_level_transition");
}

TEST(PiecesRooms, EverySpriteThePiecesNameIsInTheBuiltAssets) {
    const plat::Manifest m = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    GameHarness h({.room = "level_6"}); // registers every kind
    const eng::KindRegistry& k = h.world().registry();
    int checked = 0;
    for (std::size_t i = 0; i < k.size(); ++i) {
        const eng::KindDef& d = k.def(static_cast<eng::KindId>(i));
        const bool ours = d.name.starts_with("obj_blade") || d.name.find("spear") != std::string::npos ||
                          d.name.starts_with("obj_electro") || d.name.starts_with("obj_tip") || d.name.starts_with("obj_turn_") ||
                          d.name.starts_with("obj_sender") || d.name.starts_with("obj_reciever") ||
                          d.name.starts_with("obj_collectable") || d.name.starts_with("obj_exit_gate") ||
                          d.name == "obj_crusher" || d.name == "obj_spike_animated" || d.name == "obj_dialog_test" ||
                          d.name == "obj_raising_ground_block_16x32" || d.name == "obj_ground_gun_shoots_up" ||
                          d.name == "obj_ground_gun_bullet" || d.name == "obj_level_completed" ||
                          d.name == "obj_switch_animation";
        if (!ours) continue;
        for (const std::string& s : {d.sprite, d.mask}) {
            if (!s.empty()) {
                EXPECT_GE(m.sprite(s), 0) << d.name << " wants " << s;
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 50);
    for (const char* s : {"sp_swtich_1_SAFE", "sp_status_indicator_SAFE", "sp_health_heart", "sp_health_heart_empty"})
        EXPECT_GE(m.sprite(s), 0) << s;
    for (const char* f : {"fnt_d3", "fnt_d3_big", "fnt_press_start_p2", "fnt_press_start_p2_medium_LEVEL"})
        EXPECT_GE(m.font(f), 0) << f;
    for (const char* s : {"snd_collection", "snd_exit_level", "snd_electro_bar_switch", "snd_text_open"})
        EXPECT_GE(m.sound(s), 0) << s;
}

} // namespace
} // namespace pieces_tests
