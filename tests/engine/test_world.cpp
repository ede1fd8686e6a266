// The runtime's frame, room and activation rules, on tiny kinds that write down what they see.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/properties.hpp"
#include "engine/real.hpp"
#include "engine/world.hpp"
#include "support/null_services.hpp"
#include "support/placed.hpp"

using namespace eng;
using testing_support::NullMachine;
using testing_support::placed;

namespace {

// Small test kinds write a tagged line for each handler they run into one shared list, and the
// tests compare that list with the order the engine has to keep. The fixture registers the kinds
// and points g_log at its own list before each test body. A test then builds a world from
// hand-made rooms, starts it, creates pieces, usually clears the log to drop the creation lines,
// and steps. Other tests look at positions, handles, counts and query results instead, twice
// against a plain scan over all the pieces.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    // Without a list the text is dropped, so the kinds can also run while no fixture has set
    // g_log.
    if (g_log) g_log->push_back(s);
}

// Writes every handler it runs into the log, with its own tag.
struct TRecorder : Instance {
    // The creation handler runs before a test or a room property can change the tag, so creation
    // is logged as "r:create" whatever the tag becomes later.
    std::string tag = "r";
    int counter = 0;
    void on_create() override { note(tag + ":create"); }
    void on_destroy() override { note(tag + ":destroy"); }
    void on_begin_frame() override { note(tag + ":begin"); }
    void on_timer(int t) override { note(tag + ":timer" + std::to_string(t)); }
    // Only the Up key is written down. Of the three endings, "released" stands for any stage that
    // is neither Pressed nor Held.
    void on_key(KeyStage s, plat::Key k) override {
        if (k == plat::Key::Up) note(tag + (s == KeyStage::Pressed ? ":pressed" : s == KeyStage::Held ? ":held" : ":released"));
    }
    void on_frame() override { note(tag + ":frame"); }
    void on_end_frame() override { note(tag + ":end"); }
    void on_draw() override { note(tag + ":draw"); }
    void on_draw_overlay() override { note(tag + ":overlay"); }
    // Writes the recorder's own x, cut to a whole number, not that of the piece it met, so the log
    // shows where it stood when the overlap was tested.
    void touch(Instance&) { note(tag + ":overlap@" + std::to_string(static_cast<int>(x))); }
    // These names are how placed properties and apply_property reach the members.
    void fields(FieldVisitor& v) override {
        v.field("tag", tag);
        v.field("counter", counter);
    }
};
// The target kinds have no handlers of their own, so whatever the log says about a meeting comes
// from the other side.
struct TTarget : Instance {};
struct TTargetChild : TTarget {};
struct TOther : Instance {};
// Jumps away from the first target it meets; what it meets of the other kind is asked for
// again afterwards, at its new place.
struct TJumper : Instance {
    void jump(Instance&) {
        x += 100;
        note("jumped");
    }
    // Writes the x of the piece it met, unlike the recorder, so a test can tell which of two
    // pieces was found.
    void touch(Instance& o) { note("touched@" + std::to_string(static_cast<int>(o.x))); }
};
struct TSpawner : Instance {
    // Creates one recorder in each frame, in the middle of the frame stage.
    void on_frame() override { world().create(world().kind_of<TRecorder>(), 0, 0); }
};
struct TKeeper : Instance {
    int frames_seen = 0;
    void on_frame() override { ++frames_seen; }
};
// Kept outside the kind because the changer is gone with its room by the time the test looks; -1
// means the end handler never ran.
int g_room_in_end = -1;
struct TChanger : Instance {
    void on_frame() override { world().goto_room(1); }
    void on_end_frame() override { g_room_in_end = world().room_index(); }
};
struct TKiller : Instance {
    InstanceRef victim;
    bool after_kill = false;
    void on_frame() override {
        // The handle is resolved anew in each frame and gives null once the victim is gone, so
        // later frames remove nothing.
        if (Instance* v = world().get(victim)) {
            v->destroy();
            after_kill = true; // the handler that removed it runs to its end
        }
    }
};

// Sets a still piece going from its frame handler, in the middle of the frame.
struct TPusher : Instance {
    InstanceRef pushed;
    void on_frame() override {
        // From x 300 one frame at this speed ends at 300 - 292 = 8, which is inside a 16-wide
        // recorder at 0.
        if (Instance* p = world().get(pushed)) p->hspeed = -292;
    }
};

PropertyValue text(std::string s) {
    PropertyValue v;
    v.type = PropertyValue::Type::String;
    v.text = std::move(s);
    return v;
}

// Kinds, parents, sprites and overlap partners are tied by name. t_recorder names t_target one
// line before that kind is added, so the name cannot be looked up at the overlap call itself.
void register_test_kinds(KindRegistry& k) {
    k.add<TRecorder>("t_recorder").sprite("t_square").overlap("t_target", &TRecorder::touch);
    k.add<TTarget>("t_target").sprite("t_square");
    k.add<TTargetChild>("t_target_child").parent("t_target").sprite("t_square");
    k.add<TOther>("t_other").sprite("t_square");
    // The jumping test expects the handler for t_target to run before the one for t_other, the
    // order in which they are listed here.
    k.add<TJumper>("t_jumper").sprite("t_square").overlap("t_target", &TJumper::jump).overlap("t_other", &TJumper::touch);
    k.add<TSpawner>("t_spawner");
    k.add<TKeeper>("t_keeper").persistent();
    k.add<TChanger>("t_changer");
    k.add<TKiller>("t_killer");
    k.add<TPusher>("t_pusher");
}

class WorldTest : public ::testing::Test {
protected:
    // The kinds name their sprite as text, so it can be added to the machine after them; both are
    // in place before a test calls make.
    void SetUp() override {
        register_test_kinds(kinds);
        machine.add_sprite("t_square", 16, 16);
        g_log = &log;
    }
    // The list dies with the fixture, so the global pointer must not outlive it.
    void TearDown() override { g_log = nullptr; }

    // The world goes on reading the registry and the machine. The tests hold it in a local
    // variable, so it is gone before those fixture members are.
    std::unique_ptr<World> make(std::vector<RoomDef> rooms) {
        auto w = std::make_unique<World>(machine.services(), std::move(rooms), kinds);
        return w;
    }
    // Every room is 1000 by 1000; the tests that place pieces beyond the room count on that size.
    static RoomDef room(std::string name, std::vector<PlacedInstance> placed = {}) {
        RoomDef r;
        r.name = std::move(name);
        r.width = 1000;
        r.height = 1000;
        r.instances = std::move(placed);
        return r;
    }
    // The raw key has to be set between begin_frame and derive, since derive works out the key
    // stages that the next step hands to the instances.
    void press_up() {
        machine.input.begin_frame();
        machine.input.set_raw_key(plat::Key::Up, true);
        machine.input.derive();
    }

    // GoogleTest makes a new fixture for each test, so kinds added or sprites registered by one
    // test are not seen by another.
    KindRegistry kinds;
    NullMachine machine;
    std::vector<std::string> log;
};

TEST_F(WorldTest, StagesRunInTheFrameOrder) {
    auto w = make({room("a")});
    w->start(0);
    auto* r = static_cast<TRecorder*>(w->create(kinds.id_of<TRecorder>(), 0, 0));
    // A timer set to 1 fires in the very next step.
    r->timer[3] = 1;
    r->hspeed = 20; // the motion stage carries it onto the target before overlaps are tested
    // The target covers x 24 to 40. The recorder covers 0 to 16 before the motion stage and misses
    // it; at 20 it covers 20 to 36 and meets it.
    w->create(kinds.id_of<TTarget>(), 24, 0);
    log.clear();
    press_up();
    w->step();
    // One fresh key press gives two lines, held before pressed, and both come after the timers and
    // before the frame handler.
    std::vector<std::string> want = {"r:begin", "r:timer3", "r:held", "r:pressed", "r:frame",
                                     "r:overlap@20", "r:end", "r:draw", "r:overlay"};
    EXPECT_EQ(log, want);
}

TEST_F(WorldTest, OverlapHandlersRunOncePerPairAndFrameAndFindDerivedKinds) {
    auto w = make({room("a")});
    w->start(0);
    w->create(kinds.id_of<TRecorder>(), 0, 0);
    w->create(kinds.id_of<TTarget>(), 8, 0);
    // A derived kind has to set off the handler registered for its parent.
    w->create(kinds.id_of<TTargetChild>(), 4, 4);
    w->create(kinds.id_of<TTarget>(), 40, 0); // too far
    log.clear();
    w->step();
    // The targets at 8,0 and at 4,4 each meet the recorder once; the one at 40 starts beyond its
    // right edge at 16.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:overlap@0"), 2);
    // count takes in derived kinds, two targets and one child, while count_exact leaves the child
    // out.
    EXPECT_EQ(w->count(kinds.id_of<TTarget>()), 3);
    EXPECT_EQ(w->count_exact(kinds.id_of<TTarget>()), 2);
    EXPECT_EQ(w->all(kinds.id_of<TTarget>()).size(), 3u);
    w->deactivate_kind(kinds.id_of<TTarget>());
    // Switching off the parent kind takes the child with it, and exists does not see inactive
    // instances.
    EXPECT_FALSE(w->exists(kinds.id_of<TTargetChild>()));
}

TEST_F(WorldTest, AfterAnOverlapHandlerMovedItTheNextKindIsLookedForWhereItNowStands) {
    auto w = make({room("a")});
    w->start(0);
    w->create(kinds.id_of<TJumper>(), 0, 0);
    w->create(kinds.id_of<TTarget>(), 4, 0);
    w->create(kinds.id_of<TOther>(), 2, 0);   // where it stood
    w->create(kinds.id_of<TOther>(), 104, 0); // where it lands
    log.clear();
    w->step();
    // The jumper meets the target at 4 and goes from 0 to 100, where it covers 100 to 116. The
    // piece at 104 is inside that and the one at 2 no longer is. Testing from the old place would
    // log "touched@2".
    EXPECT_EQ(log, (std::vector<std::string>{"jumped", "touched@104"}));
}

TEST_F(WorldTest, APieceWithNoHandlersMovedOrSpedUpBetweenFramesIsMetWhereItIs) {
    auto w = make({room("a")});
    w->start(0);
    w->create(kinds.id_of<TRecorder>(), 0, 0);
    Instance* still = w->create(kinds.id_of<TTarget>(), 300, 0);
    still->image_speed = 0; // nothing of its own to do in a frame
    // A first frame with the piece standing still gives the world the chance to treat it as idle
    // before it is changed from outside.
    w->step();
    log.clear();
    // A plain write to the member, with no call that tells the world, so the world has to notice
    // the new place by itself.
    still->x = 8; // a tool puts it on the recorder
    w->step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:overlap@0"), 1);
    still->x = 300;
    // Starting at 300, the motion stage brings it to 300 - 292 = 8, before the overlaps are
    // tested.
    still->hspeed = -292; // and now it comes by itself, within the frame
    w->step();
    EXPECT_EQ(still->x, 8);
    // The log was not cleared in between: one meeting comes from the piece being put there and one
    // from its own motion.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:overlap@0"), 2);
}

// The runtime moves every active instance by its speeds after the frame handlers: a still
// piece that one of them sets going moves in that same frame, and is met where it arrives.
TEST_F(WorldTest, AStillPieceSetGoingByAnotherPiecesHandlerMovesInTheSameFrame) {
    auto w = make({room("a")});
    w->start(0);
    w->create(kinds.id_of<TRecorder>(), 0, 0);
    Instance* still = w->create(kinds.id_of<TTarget>(), 300, 0);
    still->image_speed = 0;
    w->step();
    auto* pusher = static_cast<TPusher*>(w->create(kinds.id_of<TPusher>(), 0, 500));
    w->step(); // the active list is made afresh: the pusher's first frame
    // Set only now, so in the step before this the pusher's empty handle found nothing and the
    // push falls in the step that is measured.
    pusher->pushed = still->ref();
    log.clear();
    w->step();
    // Exactly one motion of -292 has been applied; a move put off to the next frame would leave it
    // at 300.
    EXPECT_EQ(still->x, 8);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:overlap@0"), 1);
}

TEST_F(WorldTest, PiecesFarBeyondTheRoomAreFoundMovedAndRemovedLikeAnyOther) {
    auto w = make({room("a")});
    w->start(0);
    auto* probe = w->create(kinds.id_of<TRecorder>(), 0, 0);
    const KindId target = kinds.id_of<TTarget>();
    // One start before the room, one beyond it and one inside.
    for (double at : {-5000.0, 70000.0, 500.0}) {
        SCOPED_TRACE(at);
        Instance* t = w->create(target, at, at);
        w->step();
        // The probe only lends its shape. The query places it at the given point, wherever the
        // probe itself stands.
        EXPECT_EQ(w->instance_place(*probe, at, at, target), t);
        // -5000 and 500 go to 90000, and 70000 comes in to 500, so the moves cover outside to
        // outside, inside to outside and outside to inside.
        t->x = at < 1000 ? 90000 : 500; // out of the room's cells, or into them
        t->y = t->x;
        w->step();
        EXPECT_EQ(w->instance_place(*probe, at, at, target), nullptr);
        EXPECT_EQ(w->instance_place(*probe, t->x, t->y, target), t);
        // Copied before the removal, since the instance must not be read once the step has
        // reclaimed it.
        const double last = t->x;
        t->destroy();
        w->step();
        EXPECT_EQ(w->instance_place(*probe, last, last, target), nullptr);
    }
}

TEST_F(WorldTest, TheDeepestIsDrawnFirstAndADepthOrVisibilityChangedBetweenFramesIsSeen) {
    auto w = make({room("a")});
    w->start(0);
    auto* a = static_cast<TRecorder*>(w->create(kinds.id_of<TRecorder>(), 300, 300));
    auto* b = static_cast<TRecorder*>(w->create(kinds.id_of<TRecorder>(), 600, 600));
    a->tag = "a";
    b->tag = "b";
    // Runs one frame and keeps only the draw lines, so a change made between two calls shows in
    // the next list.
    auto draws = [&] {
        log.clear();
        w->step();
        std::vector<std::string> seen;
        for (const std::string& s : log)
            if (s.ends_with(":draw")) seen.push_back(s);
        return seen;
    };
    using Order = std::vector<std::string>;
    EXPECT_EQ(draws(), (Order{"a:draw", "b:draw"})); // equal depths keep the order of creation
    // A smaller depth is nearer and drawn later: b at 0 now comes before a at -5.
    a->depth = -5;
    EXPECT_EQ(draws(), (Order{"b:draw", "a:draw"}));
    // Asked again with nothing changed, the order has to hold.
    EXPECT_EQ(draws(), (Order{"b:draw", "a:draw"}));
    b->visible = false;
    EXPECT_EQ(draws(), (Order{"a:draw"}));
    b->visible = true;
    // b at -10 is now nearer than a at -5, so the order turns round once more.
    b->depth = -10;
    EXPECT_EQ(draws(), (Order{"a:draw", "b:draw"}));
}

TEST_F(WorldTest, RoomChangeWaitsForTheEndOfTheFrame) {
    // The changer is placed first, so its request is already made when the recorder's frame
    // handler runs.
    auto w = make({room("a", {placed("t_changer", 0, 0), placed("t_recorder", 0, 0)}), room("b")});
    w->start(0);
    log.clear();
    w->step();
    // The handlers after the request still ran, in the old room, and drew it.
    EXPECT_EQ(g_room_in_end, 0);
    // There is no "r:destroy": leaving the room drops the recorder without running its destruction
    // handler.
    std::vector<std::string> want = {"r:begin", "r:frame", "r:end", "r:draw", "r:overlay"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(w->room_index(), 1);
    EXPECT_FALSE(w->exists<TChanger>());
    // The request is used up within the same step that carried it out.
    EXPECT_FALSE(w->room_change_pending());
}

TEST_F(WorldTest, RemovalRunsTheDestructionHandlerAtOnceAndTheRemoverFinishes) {
    auto w = make({room("a")});
    w->start(0);
    // Created before the killer, so its frame handler has run by the time it is removed, while the
    // end, draw and overlay stages come too late for it.
    auto* victim = w->create(kinds.id_of<TRecorder>(), 500, 500);
    auto* killer = static_cast<TKiller*>(w->create(kinds.id_of<TKiller>(), 0, 0));
    // A handle and not a pointer, so that both the killer and the test can ask afterwards whether
    // the victim still exists.
    killer->victim = victim->ref();
    log.clear();
    w->step();
    EXPECT_TRUE(killer->after_kill);
    // Its begin handler ran (it came first), then it was removed mid-frame: no frame or end.
    std::vector<std::string> want = {"r:begin", "r:frame", "r:destroy"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(w->get(killer->victim), nullptr);
}

TEST_F(WorldTest, AnInstanceCreatedMidFrameJoinsFromTheNextStage) {
    auto w = make({room("a")});
    w->start(0);
    w->create(kinds.id_of<TSpawner>(), 0, 0);
    log.clear();
    w->step();
    // The recorder appears during the frame stage: it gets no begin or frame line in this step,
    // but everything from the end stage on.
    std::vector<std::string> want = {"r:create", "r:end", "r:draw", "r:overlay"};
    EXPECT_EQ(log, want);
}

TEST_F(WorldTest, AnInactiveInstanceDoesNothingAndResumesAsItWas) {
    auto w = make({room("a")});
    w->start(0);
    auto* r = static_cast<TRecorder*>(w->create(kinds.id_of<TRecorder>(), 0, 0));
    auto* target = w->create(kinds.id_of<TTarget>(), 4, 0);
    r->timer[0] = 2;
    r->hspeed = 1;
    w->set_active(*r, false);
    log.clear();
    // Five frames are more than the timer's two, so a timer that kept counting would have fired.
    for (int i = 0; i < 5; ++i) w->step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(r->x, 0);
    EXPECT_EQ(r->timer[0], 2);
    // Asked from the target's place, which the recorder does cover, so only its being inactive can
    // hide it.
    EXPECT_EQ(w->instance_place(*target, target->x, target->y, kinds.id_of<TRecorder>()), nullptr);
    EXPECT_FALSE(w->exists<TRecorder>());

    w->activate_all();
    w->step();
    // One frame of motion and one tick of the timer from the stored values: the five inactive
    // frames left no debt to catch up.
    EXPECT_EQ(r->x, 1);
    EXPECT_EQ(r->timer[0], 1);
    w->step();
    EXPECT_NE(std::find(log.begin(), log.end(), "r:timer0"), log.end());
}

TEST_F(WorldTest, TimersFireOnTheNthFrameAfterBeingSet) {
    auto w = make({room("a")});
    w->start(0);
    auto* r = static_cast<TRecorder*>(w->create(kinds.id_of<TRecorder>(), 0, 0));
    // Counted down once a frame: 3, 2, 1, and the third step fires it.
    r->timer[1] = 3;
    std::vector<long> fired;
    for (int f = 0; f < 5; ++f) {
        log.clear();
        w->step();
        if (std::find(log.begin(), log.end(), "r:timer1") != log.end()) fired.push_back(w->frame());
    }
    EXPECT_EQ(fired, std::vector<long>{3});
    // A timer that has fired reads -1 and stays off, which is why frames 4 and 5 add nothing to
    // the list.
    EXPECT_EQ(r->timer[1], -1);
}

TEST_F(WorldTest, RoomEntryRunsCreationThenRoomCodeThenEntryCode) {
    PlacedInstance a = placed("t_recorder", 0, 0);
    a.properties.push_back({"tag", text("first")});
    PlacedInstance b = placed("t_recorder", 0, 0);
    b.properties.push_back({"tag", text("second")});
    RoomDef r = room("a", {a, b});
    // Runs after every placed instance has been created, so it is the last line of the log.
    r.entry_code = [](World&) { note("entry"); };
    auto w = make({r});
    w->start(0);
    // Each creation handler ran with the kind's default tag, before that instance's room code.
    std::vector<std::string> want = {"r:create", "r:create", "entry"};
    EXPECT_EQ(log, want);
    auto all = w->all<TRecorder>();
    ASSERT_EQ(all.size(), 2u);
    // Instances come back in the order they were placed, and each one got its own property.
    EXPECT_EQ(all[0]->tag, "first");
    EXPECT_EQ(all[1]->tag, "second");
}

// An editor lists a field the kind works out as a text, empty until a designer fills it: an
// empty text leaves a number to the kind, a text that is a number sets it, any other is refused.
TEST_F(WorldTest, RoomCodeInTextSetsANumberOnlyWhenItIsOne) {
    auto w = make({room("a", {placed("t_recorder", 0, 0)})});
    w->start(0);
    TRecorder* r = w->first<TRecorder>();
    r->counter = 5;
    // apply_property returns the complaint as text; an empty result means that the value was
    // accepted or rightly passed over.
    EXPECT_EQ(apply_property(*r, "counter", text("")), "");
    EXPECT_EQ(r->counter, 5);
    EXPECT_EQ(apply_property(*r, "counter", text("7")), "");
    EXPECT_EQ(r->counter, 7);
    EXPECT_NE(apply_property(*r, "counter", text("seven")), "");
    // A fraction is refused for a whole-number field and is not cut down to 7.
    EXPECT_NE(apply_property(*r, "counter", text("7.5")), "");
    EXPECT_EQ(r->counter, 7);
    // A text field takes the empty text as it is.
    EXPECT_EQ(apply_property(*r, "tag", text("")), "");
    EXPECT_EQ(r->tag, "");
}

TEST_F(WorldTest, RestartStartsFromScratchButPersistentInstancesLiveOn) {
    auto w = make({room("a", {placed("t_recorder", 10, 10)})});
    w->start(0);
    auto* keeper = static_cast<TKeeper*>(w->create(kinds.id_of<TKeeper>(), 0, 0));
    auto* r = w->first<TRecorder>();
    r->counter = 99;
    r->x = 300;
    // Taken before the restart, because the pointer r must not be used once the old instance is
    // gone.
    InstanceRef old = r->ref();
    w->restart_room();
    EXPECT_EQ(w->first<TRecorder>(), r); // not before the frame ends
    w->step();
    EXPECT_EQ(w->get(old), nullptr);
    auto* fresh = w->first<TRecorder>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->counter, 0);
    // Both the changed x of 300 and the counter of 99 are gone; the new piece starts from its
    // placement.
    EXPECT_EQ(fresh->x, 10);
    EXPECT_EQ(w->count(kinds.id_of<TRecorder>()), 1);
    EXPECT_EQ(w->first<TKeeper>(), keeper);
    // The keeper is the same object and ran its frame handler once, in the step whose end
    // restarted the room.
    EXPECT_EQ(keeper->frames_seen, 1);
}

TEST_F(WorldTest, RegionActivationTakesBoxesPartlyInside) {
    auto w = make({room("a")});
    w->start(0);
    // A box starting at 85 and 16 wide ends at 101 and reaches one unit into the region. Starting
    // at 84 it ends at 100, the region's left edge, which does not count as inside.
    auto* inside_by_one = w->create(kinds.id_of<TTarget>(), 100 - 15, 0); // right edge at 101
    auto* touching = w->create(kinds.id_of<TTarget>(), 100 - 16, 20);     // right edge at 100
    auto* far = w->create(kinds.id_of<TTarget>(), 900, 900);
    w->deactivate_kind(kinds.id_of<TTarget>());
    w->activate_region(100, 0, 200, 200);
    EXPECT_TRUE(inside_by_one->active());
    EXPECT_FALSE(touching->active());
    EXPECT_FALSE(far->active());
}

TEST_F(WorldTest, SwitchingOffAnExactKindFindsEveryOneOnThroughRemovalsAndNewOnes) {
    // More than one word of bits a kind, removals that renumber the kind's list, and instances
    // switched on every way there is; a derived kind is left as it is.
    auto w = make({room("a")});
    w->start(0);
    // A fixed seed makes a failing run repeatable.
    std::mt19937 rng(7);
    // True once in `in` calls on average.
    auto coin = [&](int in) { return std::uniform_int_distribution<int>(0, in - 1)(rng) == 0; };
    for (int n = 0; n < 150; ++n) w->create(kinds.id_of<TTarget>(), 6.0 * n, 6.0 * n);
    for (int n = 0; n < 20; ++n) w->create(kinds.id_of<TTargetChild>(), 7.0 * n, 0);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        for (Instance* i : w->everything()) {
            if (coin(4)) w->set_active(*i, !i->active());
            // A piece may be switched over and removed in the same pass, so removals hit both
            // active and inactive ones.
            if (coin(25)) i->destroy();
        }
        if (coin(2)) w->activate_region(6.0 * round * 4, 0, 200, 1000);
        for (int n = 0; n < 5; ++n) w->create(kinds.id_of<TTarget>(), 6.0 * n, 10.0 * round);
        // In about half of the rounds the removed pieces are not yet reclaimed when the kind is
        // switched off.
        if (coin(2)) w->step(); // removals are reclaimed between frames
        // Taken after the last step that could change the children, so a difference afterwards can
        // only come from switching off the exact kind.
        std::vector<std::pair<Instance*, bool>> children;
        for (Instance* i : w->everything())
            if (i->kind() == kinds.id_of<TTargetChild>()) children.emplace_back(i, i->active());
        w->deactivate_exact_kind(kinds.id_of<TTarget>());
        for (Instance* i : w->everything())
            EXPECT_FALSE(i->kind() == kinds.id_of<TTarget>() && i->active()) << "at " << i->x;
        for (const auto& [child, was] : children) EXPECT_EQ(child->active(), was);
        // Switches the whole kind on at once, so that some rounds start from a full set and others
        // from a scattered one.
        if (coin(3)) w->activate_kind(kinds.id_of<TTarget>());
    }
}

TEST_F(WorldTest, QueriesAgreeWithABruteForceScan) {
    machine.add_sprite("t_round", 16, 16, 8, 8, plat::Shape::Circle);
    auto w = make({room("a")});
    w->start(0);
    std::mt19937 gen(3);
    // Positions run past the 1000-wide room on both sides, so pieces outside it are queried too.
    std::uniform_real_distribution<double> pos(-100, 1100), scale(0.25, 6);
    std::vector<Instance*> all;
    for (int i = 0; i < 400; ++i) {
        auto* t = w->create(kinds.id_of<TTarget>(), pos(gen), pos(gen));
        t->image_xscale = scale(gen);
        t->image_yscale = scale(gen);
        // Every seventh piece, 58 of the 400, is turned, so that its real shape differs from its
        // bounding box.
        if (i % 7 == 0) t->image_angle = 30;
        all.push_back(t);
    }
    w->step(); // let the index catch up with the new scales
    auto* probe = w->create(kinds.id_of<TRecorder>(), 0, 0);
    for (int q = 0; q < 300; ++q) {
        double px = pos(gen), py = pos(gen);
        Instance* want = nullptr;
        // The pieces are scanned in the order of creation and the first hit counts. The query has
        // to pick that same one among several, not just any that meets.
        for (Instance* t : all)
            if (w->shapes_meet(*probe, px, py, *t)) {
                want = t;
                break;
            }
        EXPECT_EQ(w->instance_place(*probe, px, py, kinds.id_of<TTarget>()), want) << q;

        // The line runs along the diagonal of the rectangle, so one pair of corners serves both
        // queries.
        double x2 = px + 200, y2 = py + 37;
        Instance* on_line = w->on_line(px, py, x2, y2, kinds.id_of<TTarget>());
        Instance* rect = w->in_rect(px, py, x2, y2, kinds.id_of<TTarget>());
        bool any_rect = false;
        for (Instance* t : all) {
            Box b = t->bbox();
            // The edges are not treated alike: a box whose right edge is exactly px is missed,
            // while one whose left edge is exactly x2 is found.
            if (b.left <= x2 && px < b.right && b.top <= y2 && py < b.bottom) {
                EXPECT_EQ(rect, t);
                any_rect = true;
                break;
            }
        }
        if (!any_rect) {
            EXPECT_EQ(rect, nullptr);
        }
        // This holds one way only: the rectangle may well meet a piece that the diagonal passes
        // by.
        if (on_line) {
            EXPECT_NE(rect, nullptr) << "a line inside the rectangle met something the rectangle missed";
        }
    }
}

TEST_F(WorldTest, ADestroyedInstancesHandleResolvesToNothingEvenWhenItsSlotIsReused) {
    auto w = make({room("a")});
    w->start(0);
    auto* a = w->create(kinds.id_of<TTarget>(), 0, 0);
    InstanceRef ref = a->ref();
    a->destroy();
    // The slot is free for use again only after the step has reclaimed the removed instance.
    w->step();
    auto* b = w->create(kinds.id_of<TTarget>(), 0, 0);
    // Without the same slot the next check would prove nothing about reuse.
    EXPECT_EQ(b->ref().slot, ref.slot);
    EXPECT_EQ(w->get(ref), nullptr);
    EXPECT_EQ(w->get(b->ref()), b);
}

struct TSpark : Instance {
    int ended_on = -1;
    void on_animation_end() override {
        // Only the first end is kept, because the test runs on for 40 frames and a short animation
        // may end again in that time.
        if (ended_on < 0) ended_on = static_cast<int>(world().frame());
    }
};

TEST_F(WorldTest, AnAnimationEndsOnTheFrameItsImagesRunOut) {
    // Added before make, so that the world is built with this kind known.
    kinds.add<TSpark>("t_spark").sprite("t_six");
    machine.add_sprite("t_six", 8, 8, 0, 0, plat::Shape::Rect, 6);
    auto w = make({room("a")});
    w->start(0);
    struct Case {
        double speed;
        int frame;
    };
    // Six images at 0.6 a frame run out after ten frames, even though ten steps of 0.6 fall a
    // hair short of 6 in binary.
    for (Case c : {Case{0.6, 10}, Case{1, 6}, Case{0.2, 30}, Case{0.25, 24}}) {
        auto* s = static_cast<TSpark*>(w->create(kinds.id_of<TSpark>(), 0, 0));
        s->image_speed = c.speed;
        // The world's frame count runs on from case to case, so each end is measured from its own
        // start.
        const long start = w->frame();
        // Longer than the slowest case, 6 / 0.2 = 30 frames. A spark that never ended would keep
        // -1 and fail the comparison.
        for (int i = 0; i < 40; ++i) w->step();
        EXPECT_EQ(s->ended_on - start, c.frame) << c.speed;
        s->destroy();
    }
}

TEST(RealCompare, StepsAddUpToExactValues) {
    double alpha = 0;
    // 0.05 has no exact binary form, so the sum may miss 1 by a hair.
    for (int i = 0; i < 20; ++i) alpha += 0.05;
    EXPECT_TRUE(req(alpha, 1));
    // Two values that count as equal must not also count as less.
    EXPECT_FALSE(rlt(alpha, 1));
    double v = 0;
    int steps = 0;
    // With a plain comparison, a sum a hair below 10 would cost a 51st step.
    while (rlt(v, 10)) {
        v += 0.2;
        ++steps;
    }
    EXPECT_EQ(steps, 50);
    // The tolerance has to stay well under a real difference such as 0.01.
    EXPECT_TRUE(rlt(0.99, 1));
    EXPECT_FALSE(req(0.99, 1));
}

} // namespace
