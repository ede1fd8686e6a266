// Pieces far from everything that acts, carried on by the runtime alone: every frame must leave
// them exactly as running them through the stages would, queries must find them where they are,
// and whatever could bring them near something must wake them in time.
//
// Each test plays the same room in two worlds side by side, one that lets its far pieces coast
// and one that runs everything, and holds them to the same fields bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "support/null_services.hpp"

using namespace eng;
using testing_support::NullMachine;

namespace {

// Runs between its two markers and counts its turns; its frame handler does nothing unless it
// is asked to, and then it is not quiet.
struct TPatrol : Instance {
    int turns = 0;
    bool busy_frame = false;
    double kick = 0; // the speed a turn gives it when it stands
    void start_if_standing(double sign) {
        if (hspeed == 0 && vspeed == 0) vspeed = sign * kick;
    }
    void on_frame() override {
        if (busy_frame) image_alpha -= 0.01;
    }
    bool quiet_alone() const override { return !busy_frame; }
    void turn_up(Instance&) {
        vspeed = -std::abs(vspeed);
        hspeed = -std::abs(hspeed);
        start_if_standing(-1);
        ++turns;
    }
    void turn_down(Instance&) {
        vspeed = std::abs(vspeed);
        hspeed = std::abs(hspeed);
        start_if_standing(1);
        ++turns;
    }
};
struct TMarker : Instance {
    bool quiet_alone() const override { return true; }
};
struct TLoud : Instance {}; // never says it is quiet
// Armed, it lays a turn marker on the patrol from its overlap handler (in the overlap stage).
struct TMaker : Instance {
    bool armed = false;
    void make(Instance&) {
        if (!armed) return;
        armed = false;
        Instance* p = world().first(world().registry().find("t_patrol"));
        world().create(world().registry().find("t_up"), p->x, p->y + 8);
    }
};

class Coasting : public ::testing::Test {
protected:
    void SetUp() override {
        machine.add_sprite("t_block", 16, 32, 0, 0, plat::Shape::Rect, 5);
        machine.add_sprite("t_marker", 16, 16);
        fresh();
    }
    // Both worlds made again, empty, for the next case of a table.
    void fresh() {
        worlds.clear();
        kinds = std::make_unique<KindRegistry>();
        kinds->add<TMarker>("t_up").sprite("t_marker");
        kinds->add<TMarker>("t_down").sprite("t_marker");
        kinds->add<TPatrol>("t_patrol")
            .sprite("t_block")
            .overlap("t_up", &TPatrol::turn_up)
            .overlap("t_down", &TPatrol::turn_down);
        kinds->add<TLoud>("t_loud").sprite("t_marker");
        kinds->add<TMarker>("t_trigger").sprite("t_marker");
        kinds->add<TMaker>("t_maker").sprite("t_marker").overlap("t_trigger", &TMaker::make);
        for (bool coast : {true, false}) {
            RoomDef r;
            r.name = "room";
            r.width = 2000;
            r.height = 4000;
            auto w = std::make_unique<World>(machine.services(), std::vector<RoomDef>{r}, *kinds);
            w->set_coasting(coast);
            w->start(0);
            worlds.push_back(std::move(w));
        }
    }
    KindId kind(const char* name) const { return kinds->find(name); }
    World& coasting() { return *worlds[0]; }
    World& running() { return *worlds[1]; }

    // The same thing done in both worlds.
    void both(const std::function<void(World&)>& fn) {
        for (auto& w : worlds) fn(*w);
    }
    // A patrol between markers `lo` and `hi` along the axis (vertical unless `across`).
    // With `through`, a marker in the middle that sends it the way it already goes: it passes.
    void lay_patrol(double speed, double image_speed, bool across, bool through = false, double lo = 500,
                    double hi = 1500) {
        both([&](World& w) {
            auto at = [&](double along, double other) { return across ? std::pair{along, other} : std::pair{other, along}; };
            auto [ux, uy] = at(hi, 100);
            auto [dx, dy] = at(lo, 100);
            auto [px, py] = at((lo + hi) / 2, 100);
            w.create(kind("t_up"), ux, uy);
            w.create(kind("t_down"), dx, dy);
            if (through) {
                auto [mx, my] = at((lo + 3 * hi) / 4, 100);
                w.create(kind(speed > 0 ? "t_down" : "t_up"), mx, my);
            }
            Instance* p = w.create(kind("t_patrol"), px, py);
            (across ? p->hspeed : p->vspeed) = speed;
            p->image_speed = image_speed;
        });
    }
    // Lets everything of these kinds away from `area` coast, as the game's culling pass does.
    void coast_outside(const Box& area) {
        for (const char* k : {"t_patrol", "t_up", "t_down"})
            coasting().coast_outside(area.left, area.top, area.right - area.left, area.bottom - area.top, kind(k));
    }
    // Runs frames in both worlds, passing `area` to the coasting one every 11th frame, and
    // checks every instance's fields after each.
    void run(int frames, const Box& area = kFarAway) {
        for (int f = 0; f < frames; ++f) {
            if (f % 11 == 0) coast_outside(area);
            both([](World& w) { w.step(); });
            expect_same(f);
        }
    }
    void expect_same(int frame) {
        const auto a = coasting().everything(), b = running().everything();
        ASSERT_EQ(a.size(), b.size()) << "frame " << frame;
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", instance " + std::to_string(i));
            // Exact equality: a coasting piece takes the very same sums.
            ASSERT_EQ(a[i]->x, b[i]->x);
            ASSERT_EQ(a[i]->y, b[i]->y);
            ASSERT_EQ(a[i]->xprevious, b[i]->xprevious);
            ASSERT_EQ(a[i]->yprevious, b[i]->yprevious);
            ASSERT_EQ(a[i]->hspeed, b[i]->hspeed);
            ASSERT_EQ(a[i]->vspeed, b[i]->vspeed);
            ASSERT_EQ(a[i]->image_index, b[i]->image_index);
            ASSERT_EQ(a[i]->image_alpha, b[i]->image_alpha);
            ASSERT_EQ(a[i]->active(), b[i]->active());
            if (auto* p = dynamic_cast<TPatrol*>(a[i])) {
                ASSERT_EQ(p->turns, dynamic_cast<TPatrol*>(b[i])->turns);
            }
        }
    }
    TPatrol* patrol(World& w) { return static_cast<TPatrol*>(w.first(kind("t_patrol"))); }

    static constexpr Box kFarAway{-900, -900, -800, -800};
    std::unique_ptr<KindRegistry> kinds;
    NullMachine machine;
    std::vector<std::unique_ptr<World>> worlds;
};

TEST_F(Coasting, APatrolGoesAndTurnsExactlyAsWhenItRuns) {
    struct Case {
        double speed, image_speed;
        bool across, through = false;
        double lo = 500, hi = 1500;
        bool one_image = false; // a sprite of one image
    };
    // Speeds that sum exactly and ones that do not, both ways, on both axes; one passes a
    // marker that leaves it going as it goes, and one runs farther than a stretch reaches.
    // One stands and animates, and one stands and animates on both markers (turned by both in
    // every frame); two show one image stepped by whole images or by parts of one. Two more
    // sum exactly in steps that do not divide the gaps to the markers (one slowly, starting on
    // a marker).
    for (const Case& c : {Case{0.5, 0.3, false}, Case{0.8, 0.5, false}, Case{-1.1, 0.6, false}, Case{1.7, 1, true},
                          Case{-1.4, 0.25, true}, Case{2, 0, false}, Case{0.8, 0.5, false, true},
                          Case{3, 0.5, false, false, 100, 3900}, Case{0, 0.3, false},
                          Case{0, 0.3, false, false, 1000, 1000},
                          Case{0.8, 1, false, false, 500, 1500, true}, Case{-0.5, 0.4, true, false, 500, 1500, true},
                          Case{0.375, 0.3, false, false, 700, 1300}, Case{-1.0 / 128, 0, false, false, 980, 1040}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", image speed " << c.image_speed
                                        << (c.across ? ", across" : ", up and down") << (c.through ? ", through" : "")
                                        << (c.one_image ? ", one image" : ""));
        fresh();
        lay_patrol(c.speed, c.image_speed, c.across, c.through, c.lo, c.hi);
        if (c.one_image) both([&](World& w) { patrol(w)->set_sprite("t_marker"); });
        bool coasted = false;
        for (int f = 0; f < 3000; f += 100) {
            run(100);
            coasted = coasted || coasting().coasting(*patrol(coasting()));
        }
        EXPECT_TRUE(coasted);
        if (c.speed != 0) {
            EXPECT_GE(patrol(running())->turns, 2);
        }
    }
}

TEST_F(Coasting, QueriesFindACoastingPieceWhereItIs) {
    lay_patrol(0.8, 0, false);
    run(200);
    World& w = coasting();
    TPatrol* p = patrol(w);
    ASSERT_TRUE(w.coasting(*p));
    Instance* probe = w.create(kind("t_loud"), 0, 0);
    EXPECT_EQ(w.instance_place(*probe, p->x, p->y, kind("t_patrol")), p);
    EXPECT_EQ(w.at_point(p->x + 8, p->y + 16, kind("t_patrol")), p);
    EXPECT_EQ(w.instance_place(*probe, p->xstart, p->ystart, kind("t_patrol")), nullptr);
    EXPECT_TRUE(p->active());
    EXPECT_EQ(w.all(kind("t_patrol")).size(), 1u);
}

TEST_F(Coasting, WhatCouldBringItNearSomethingWakesItInTime) {
    struct Case {
        const char* what;
        std::function<void(World&)> change;
    };
    const std::vector<Case> cases = {
        {"a marker made in its way",
         [this](World& w) { w.create(kind("t_up"), 100, patrol(w)->y + 60); }},
        {"a marker moved into its way",
         [this](World& w) {
             Instance* up = w.first(kind("t_up"));
             w.wake(*up);
             up->y = patrol(w)->y + 60;
         }},
        {"a marker switched off, then on in its way",
         [this](World& w) {
             Instance* up = w.first(kind("t_up"));
             w.set_active(*up, false);
             up->y = patrol(w)->y + 60;
             w.set_active(*up, true);
         }},
        {"its speed changed",
         [this](World& w) {
             w.wake(*patrol(w));
             patrol(w)->vspeed *= 3;
         }},
        {"it is no longer quiet (and is refused from then on)",
         [this](World& w) {
             w.wake(*patrol(w));
             patrol(w)->busy_frame = true;
         }},
        {"it is switched off", [this](World& w) { w.set_active(*patrol(w), false); }},
        {"it is removed", [this](World& w) { patrol(w)->destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        lay_patrol(0.5, 0.3, false);
        run(100); // heading down, coasting, far from both markers
        ASSERT_TRUE(coasting().coasting(*patrol(coasting())));
        both(c.change);
        run(1000);
    }
}

TEST_F(Coasting, AMarkerLaidOnItInTheOverlapStageTurnsItThatFrame) {
    // The maker comes first in creation order, so in a full frame the patrol's turn, later in
    // the same stage, finds the new marker.
    both([this](World& w) {
        w.create(kind("t_trigger"), 1800, 3800);
        w.create(kind("t_maker"), 1800, 3800);
    });
    lay_patrol(0.5, 0.3, false);
    run(100);
    ASSERT_TRUE(coasting().coasting(*patrol(coasting())));
    both([this](World& w) { static_cast<TMaker*>(w.first(kind("t_maker")))->armed = true; });
    run(1);
    EXPECT_EQ(patrol(coasting())->turns, 1);
    run(300);
}

TEST_F(Coasting, AStandingPieceThatItsTurnSetsGoingMovesFromThatFrame) {
    // It stands on both its markers; from the frame its turn gives it a speed, it runs off them.
    for (double image_speed : {0.0, 0.3}) {
        SCOPED_TRACE(testing::Message() << "image speed " << image_speed);
        fresh();
        lay_patrol(0, image_speed, false, false, 1000, 1000);
        run(100);
        ASSERT_TRUE(coasting().coasting(*patrol(coasting())));
        both([this](World& w) { patrol(w)->kick = 0.5; });
        run(300);
        EXPECT_GT(patrol(running())->y, 1000);
    }
}

TEST_F(Coasting, NearTheGivenAreaItRunsAndWhatCannotCoastIsRefused) {
    lay_patrol(0.5, 0.3, false);
    // The area takes in the whole patrol: nothing coasts, and the frames agree.
    run(300, Box{0, 0, 2000, 4000});
    EXPECT_EQ(coasting().coasting_count(), 0u);

    World& w = coasting();
    TPatrol* p = patrol(w);
    Instance* loud = w.create(kind("t_loud"), 300, 300);
    EXPECT_FALSE(w.coast(*loud)) << "it never said it was quiet";
    p->timer[3] = 5;
    EXPECT_FALSE(w.coast(*p)) << "a timer runs";
    p->timer[3] = -1;
    Instance* up = w.first(kind("t_up"));
    up->hspeed = 0.25;
    EXPECT_FALSE(w.coast(*p)) << "a marker it looks for moves";
    up->hspeed = 0;
    p->y = 5000;
    EXPECT_FALSE(w.coast(*p)) << "it is outside the room";
}

} // namespace
