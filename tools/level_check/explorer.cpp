/*
 * Searches breadth first over the places where the box can rest. The constructor boots a headless
 * game, waits for the box and records the level's stones and switches, which later bit masks and
 * restores rely on. For each place taken from its queue, run() tries the macros by calling
 * restore() and then play(), and turns each resting outcome into a node or an edge to a known one.
 * When the queue or the budget is spent, the finished graph is searched backwards for places with
 * no way out, and these are grouped into findings. picture() reuses the same game afterwards, with
 * drawing switched on.
 */
#include "level_check/explorer.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <map>
#include <stdexcept>
#include <tuple>

#include "app/game.hpp"
#include "box/box.hpp"
#include "engine/world.hpp"
#include "level_check/macros.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/scratch_dir.hpp"
#include "shell/script_render.hpp"
#include "terrain/ground.hpp"
#include "terrain/motion.hpp"
#include "world/electro.hpp"
#include "world/rising_block.hpp"
#include "world/stones.hpp"

namespace level_check {

namespace {

// A box that has not come to rest this long after its macro is taken where it is (riding a
// lift, say, or swimming).
constexpr int kSettleFrames = 400;
// This many frames in a row without a change of x or y count as rest; one alone could be a pause
// in the middle of a movement.
constexpr int kStillFrames = 3;
constexpr int kStartFrames = 120;
// Resting places closer than this are one place.
constexpr double kPlaceX = 8, kPlaceY = 2;
// How far above or below a lift the box may be in its shaft.
constexpr double kLiftReach = 160;
// A landing this far below the view's edge is not seen: the ground's top cell is out of sight.
constexpr double kUnseen = 16;

using Key = plat::Key;

} // namespace

// The running game with the level's fixed facts, shared by the constructor, run(), play() and
// picture(). Members are destroyed in reverse order, so the scratch directory, declared first,
// outlives the game that was given its path.
struct Explorer::Game {
    plat::ScratchDir save{"morbrindle-level-check-"};
    std::unique_ptr<app::Game> game;
    plat::HeadlessBackend* backend = nullptr;
    int level_index = -1;
    std::vector<std::pair<double, double>> stones; // where the level's stones lie, in map order
    std::vector<std::pair<double, double>> switches;
    long frames = 0;

    // The pointers handed out below belong to the world. Fetch them again after a step or a
    // restart, since the instance may be gone by then.
    eng::World& world() { return game->world(); }
    // Every live instance of the kind, asleep or awake, in creation order.
    template <class T>
    std::vector<T*> every() {
        std::vector<T*> out;
        // The kind is tested before the cast, because everything() mixes all kinds and static_cast
        // checks nothing itself.
        const eng::KindId k = world().kind_of<T>();
        if (k == eng::kNoKind) return out;
        for (eng::Instance* i : world().everything())
            if (i->is(k)) out.push_back(static_cast<T*>(i));
        return out;
    }
    box::obj_box* box() { return world().first<box::obj_box>(); }
    // Leaving the level's room by whatever way counts as finishing it, so level_index must be set
    // before this is asked.
    bool finished() { return world().room_index() != level_index; }

    // Runs one frame with exactly these keys down. Every key in the mask is written each time, so
    // a key missing from it is released, and derive() comes after the raw keys because it works
    // from them.
    void step(unsigned keys) {
        plat::Input& in = world().input();
        in.begin_frame();
        in.set_raw_key(Key::Left, keys & kLeft);
        in.set_raw_key(Key::Right, keys & kRight);
        in.set_raw_key(Key::Up, keys & kUp);
        in.set_raw_key(Key::Down, keys & kDown);
        in.set_raw_key(Key::L, keys & kLadder);
        in.derive();
        world().step();
        ++frames;
    }

    // The view where the camera would have it with the box at rest, and the pieces around it
    // woken as the culling pass would wake them.
    void snap_view() {
        box::obj_box* b = box();
        if (!b) return;
        eng::World& w = world();
        eng::View& v = w.view();
        // The view is centred on the box and kept inside the room: with a room 1000 wide and a
        // view of 320, a box at x 950 asks for 790 and gets 680. The inner max covers a room
        // smaller than the view, where the upper bound would fall below the lower one, which
        // std::clamp does not allow.
        v.x = std::clamp(b->x - v.w / 2, 0.0, std::max(0.0, w.room_width() - v.w));
        v.y = std::clamp(b->y - v.h / 2, 0.0, std::max(0.0, w.room_height() - v.h));
        shell::script_render(w);
    }

    // Over or under a lift, near enough to be in its shaft.
    bool by_a_lift(const eng::Instance& b) {
        const eng::Box body = b.bbox();
        for (const auto* lift : every<world::obj_raising_ground_block_16x32>()) {
            const eng::Box l = lift->bbox();
            // The boxes must overlap in x, touching edges not counting, while the height is
            // compared between the two origins, above and below alike.
            if (body.left < l.right && l.left < body.right && std::fabs(lift->y - b.y) < kLiftReach) return true;
        }
        return false;
    }

    bool bars_off() {
        const auto bars = every<world::obj_electro_bar>();
        const auto standing = every<world::obj_electro_bar_vertical>();
        // With no bar left standing, the bars count as off only if the level has a switch; a level
        // with neither gives false, so its places all share one value in the key.
        if (bars.empty() && standing.empty()) return !switches.empty();
        for (auto* b : bars)
            if (b->electro_bar_status == 1) return false;
        for (auto* b : standing)
            if (b->electro_bar_status == 1) return false;
        return true;
    }

    // Stones are recognised by their exact starting position, not by their index among those left,
    // which shifts as stones go. With three stones and the middle one gone the mask is binary 010,
    // which is 2. This holds only while stones stay where they were at the start.
    std::uint32_t taken() {
        std::uint32_t mask = 0;
        const auto left = every<world::obj_collectable>();
        for (std::size_t i = 0; i < stones.size(); ++i) {
            const bool there = std::any_of(left.begin(), left.end(), [&](const world::obj_collectable* s) {
                return s->x == stones[i].first && s->y == stones[i].second;
            });
            if (!there) mask |= 1u << i;
        }
        return mask;
    }

    // The level started afresh, the box given what the place holds and put there.
    void restore(const Place& p) {
        // restart_room() acts on the current room, so after a finish the level has to be entered
        // again instead.
        if (finished()) world().goto_room(level_index);
        else world().restart_room();
        // This frame also releases the keys a try left down when it ended in the middle of a hold,
        // so that the next macro begins with its keys up.
        step(0);
        const auto all = every<world::obj_collectable>();
        // Here the index alone picks the stone. It works because every stone is back after the
        // restart and every() gives them in creation order, the order in which the constructor
        // listed them.
        for (std::size_t i = 0; i < all.size() && i < stones.size(); ++i)
            if (p.taken & (1u << i)) all[i]->destroy();
        box::obj_box* b = box();
        // The bars are not switched by hand: the box is put on the first switch for one frame and
        // the game does the rest. The view is moved there first so that the pieces around the
        // switch are awake for that frame.
        if (p.bars_off && !switches.empty() && b) {
            b->x = switches.front().first;
            b->y = switches.front().second;
            snap_view();
            step(0);
        }
        // Looked up again, because the box may not have survived the frame on the switch.
        b = box();
        if (!b) return;
        // The previous position is set along with the new one, so the transfer does not look like
        // a movement across the level, and the fall speed gathered so far is dropped.
        b->x = b->xprevious = p.x;
        b->y = b->yprevious = p.y;
        b->vsp = 0;
        snap_view();
    }
};

// Climbs the parent links and turns the names round at the end. The first node has parent -1,
// which stops the climb before its macro of -1 could be used as an index, so its own route is
// empty. The macro numbers are indices into macros(), whose order must therefore stay fixed during
// a run.
std::vector<std::string> CheckResult::route(int node) const {
    std::vector<std::string> out;
    for (int n = node; n >= 0 && nodes[static_cast<std::size_t>(n)].parent >= 0; n = nodes[static_cast<std::size_t>(n)].parent)
        out.push_back(macros()[static_cast<std::size_t>(nodes[static_cast<std::size_t>(n)].macro)].name);
    std::reverse(out.begin(), out.end());
    return out;
}

Explorer::Explorer(const CheckOptions& options) : game_(std::make_unique<Game>()), options_(options) {
    app::Options o;
    o.headless = true;
    o.room = options.room;
    o.map_file = options.map_file.string();
    o.save_dir = game_->save.path().string();
    o.seed = options.seed;
    plat::HeadlessOptions ho;
    ho.shot_path = options.picture.string();
    // The factory keeps a plain pointer to the backend before ownership moves on to the game;
    // painting, and later the picture, are controlled through it.
    game_->game = std::make_unique<app::Game>(o, plat::Manifest::load(options.assets),
                                              [&](const plat::Manifest& m, plat::EventLog& ev) {
                                                  ev.set_enabled(false);
                                                  auto b = plat::make_headless_backend(m, ev, ho);
                                                  game_->backend = b.get();
                                                  return std::unique_ptr<plat::Backend>(std::move(b));
                                              });
    game_->backend->headless_video().set_painting(false);
    eng::World& w = game_->world();
    w.set_drawing(false);
    // The box does not have to exist from the first frame, so empty frames are run until it
    // appears, 120 at most.
    for (int f = 0; f < kStartFrames && !game_->box(); ++f) game_->step(0);
    if (!game_->box()) throw std::runtime_error("the level never started (no box)");
    game_->level_index = w.room_index();
    for (const auto* s : game_->every<world::obj_collectable>()) game_->stones.emplace_back(s->x, s->y);
    for (const auto* s : game_->every<world::obj_electro_bar_switch>()) game_->switches.emplace_back(s->x, s->y);
    // A place keeps its stones in a 32-bit mask, and shifting 1u by 32 or more is undefined.
    if (game_->stones.size() > 32) throw std::runtime_error("more than 32 stones");
}

// Defined here because destroying the unique_ptr needs the complete Game, which the header only
// declares.
Explorer::~Explorer() = default;

namespace {

// How one try ended. The place and the flags are filled in for Rest alone; after a death or a
// finish they keep their defaults.
struct Outcome {
    enum Kind { Rest, Death, Finish } kind = Rest;
    Place place;
    bool in_rock = false;
    bool in_water = false; // staying there, the box drowns
    bool moving = false;
};

// Follows the box frame by frame for the falls that land below the view they started in.
class DropWatch {
public:
    explicit DropWatch(std::vector<BlindDrop>& out) : out_(out) {}
    // Ground one unit below the box, or water around it, counts as being held. While it is held
    // the take-off point and the view's bottom edge are refreshed, so in the air they keep their
    // last values from the ground. With that edge at 480, a landing with the box's bottom at 500
    // is 20 below and is noted, while one at 490 is not.
    void see(eng::World& w, const box::obj_box& b) {
        const bool held = terrain::solid_at(b, b.x, b.y + 1) || terrain::in_water(b);
        if (held) {
            if (airborne_ && b.bbox().bottom > view_bottom_ + kUnseen) add(b);
            airborne_ = false;
            from_x_ = b.x;
            from_y_ = b.y;
            view_bottom_ = w.view().y + w.view().h;
        } else {
            airborne_ = true;
        }
    }

private:
    void add(const box::obj_box& b) {
        const double below = b.bbox().bottom - view_bottom_;
        // The list is shared by all tries, so the same fall turns up many times. Falls that agree
        // within 32 units in landing point and starting height are one entry, which keeps its
        // first coordinates and the greatest depth.
        for (BlindDrop& d : out_)
            if (std::fabs(d.to_x - b.x) < 32 && std::fabs(d.to_y - b.y) < 32 && std::fabs(d.from_y - from_y_) < 32) {
                d.below_view = std::max(d.below_view, below);
                return;
            }
        out_.push_back({from_x_, from_y_, b.x, b.y, below});
    }

    // The huge starting value of view_bottom_ means that a box which begins in the air reports
    // nothing until it has been held once.
    std::vector<BlindDrop>& out_;
    bool airborne_ = false;
    double from_x_ = 0, from_y_ = 0, view_bottom_ = 1e18;
};

// Plays one macro from the state restore() has just set up, then lets the box settle without keys.
// A finish or a death ends the try at once, in either phase.
Outcome play(Explorer::Game& g, const Macro& m, bool old_drop, std::vector<BlindDrop>& drops) {
    Outcome out;
    DropWatch watch(drops);
    auto after_frame = [&]() -> bool {
        // The finish is tested before the missing box: once the level has been left, having no box
        // says nothing about a death.
        if (g.finished()) {
            out.kind = Outcome::Finish;
            return true;
        }
        box::obj_box* b = g.box();
        if (!b) {
            out.kind = Outcome::Death;
            return true;
        }
        watch.see(g.world(), *b);
        return false;
    };
    // Gives the watch its first footing before any key is pressed; otherwise a jump in the first
    // frame would have no take-off point.
    if (box::obj_box* b = g.box()) watch.see(g.world(), *b);
    for (const Hold& h : m.holds)
        for (int f = 0; f < h.frames; ++f) {
            unsigned keys = h.keys;
            if (old_drop && (keys & kDown)) {
                // The drop as it was: three units down wherever a thin platform is underfoot.
                keys &= ~kDown;
                box::obj_box* b = g.box();
                const eng::KindId thin = g.world().kind_of<terrain::obj_ground_collision_jump_thru>();
                if (b && thin != eng::kNoKind && b->place_meeting(b->x, b->y + 1, thin)) b->y += 3;
            }
            g.step(keys);
            if (after_frame()) return out;
        }
    int still = 0;
    for (int f = 0; f < kSettleFrames && still < kStillFrames; ++f) {
        const double x = g.box()->x, y = g.box()->y;
        g.step(0);
        if (after_frame()) return out;
        // A single frame of movement sets the count back to zero, so three quiet frames, one
        // moving and three quiet ones settle at the first three, but two, one and three need all
        // six.
        still = g.box()->x == x && g.box()->y == y ? still + 1 : 0;
    }
    box::obj_box* b = g.box();
    // Read only after settling, so stones and switches touched while falling or sliding belong to
    // the place as well.
    out.place = {b->x, b->y, g.taken(), g.bars_off()};
    // A box still moving, or in a lift's shaft, is somewhere a restart puts the lift elsewhere:
    // the place is tried, but not judged.
    out.moving = still < kStillFrames || g.by_a_lift(*b);
    out.in_rock = terrain::rock_at(*b, b->x, b->y);
    out.in_water = terrain::in_water(*b);
    return out;
}

// Marks every node from which a finish or a death can be reached; a node not tried yet counts
// as one, so that a run cut short by its budget reports nothing it has not seen through.
std::vector<bool> ways_out(const std::vector<Node>& nodes) {
    // Works backwards to a fixed point, since the edges may form loops. If node 0 leads to 1, 1 to
    // 2, and 2 finishes, the first pass marks 1, the second marks 0, and the third changes nothing
    // and ends the loop. Each pass but the last marks at least one node, so it must end.
    std::vector<bool> good(nodes.size(), false);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        good[i] = !nodes[i].expanded || nodes[i].moving || nodes[i].finishes || nodes[i].dies;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (good[i]) continue;
            for (int n : nodes[i].next)
                if (good[static_cast<std::size_t>(n)]) {
                    good[i] = changed = true;
                    break;
                }
        }
    }
    return good;
}

// Findings of one kind whose spans meet on one floor become one.
void merge_neighbours(CheckResult& r) {
    auto y_of = [&](const Finding& f) { return r.nodes[static_cast<std::size_t>(f.node)].place.y; };
    for (bool merged = true; merged;) {
        merged = false;
        // Each merge erases an entry and shifts the indices behind it, so both loops stop and the
        // search starts over.
        for (std::size_t a = 0; a < r.findings.size() && !merged; ++a)
            for (std::size_t b = a + 1; b < r.findings.size() && !merged; ++b) {
                Finding& f = r.findings[a];
                const Finding& g = r.findings[b];
                // Spans may lie up to 40 apart: 100 to 140 and 170 to 200 become 100 to 200 if
                // their floors differ by no more than 8.
                if (f.what != g.what || std::fabs(y_of(f) - y_of(g)) > 8 || g.left > f.right + 40 || f.left > g.right + 40)
                    continue;
                f.fewest_stones = std::min(f.fewest_stones, g.fewest_stones);
                f.most_stones = std::max(f.most_stones, g.most_stones);
                f.left = std::min(f.left, g.left);
                f.right = std::max(f.right, g.right);
                // Everything needed from g is taken before the erase below, which leaves that
                // reference invalid. On equal lengths the earlier node stays.
                if (r.route(g.node).size() < r.route(f.node).size()) f.node = g.node;
                r.findings.erase(r.findings.begin() + static_cast<long>(b));
                merged = true;
            }
    }
}

// Dead nodes side by side on one floor are one finding, whatever stones they hold; it is told
// by the node reached by the shortest route.
void add_findings(CheckResult& r) {
    const std::vector<bool> good = ways_out(r.nodes);
    // The finding each node belongs to, or -1. The numbers hold only until merge_neighbours()
    // erases findings, which is why it runs last.
    std::vector<int> cluster(r.nodes.size(), -1);
    for (std::size_t i = 0; i < r.nodes.size(); ++i) {
        // Being in rock is tested first, so a buried box is reported even where a way out exists.
        const char* what = r.nodes[i].in_rock ? "box buried in ground" : !good[i] ? "dead end" : nullptr;
        if (!what) continue;
        const Place& p = r.nodes[i].place;
        for (std::size_t f = 0; f < r.findings.size() && cluster[i] < 0; ++f) {
            Finding& found = r.findings[f];
            if (found.what != what) continue;
            for (std::size_t j = 0; j < i; ++j) {
                const Place& q = r.nodes[j].place;
                // Nearness is measured to any earlier member, so a cluster can grow like a chain.
                // Order matters, though: x values 100, 170 and 135 on one floor first give two
                // findings, since 170 is too far from 100, and merge_neighbours() then joins them.
                if (cluster[j] != static_cast<int>(f) || std::fabs(p.y - q.y) > 8 || std::fabs(p.x - q.x) > 40) continue;
                cluster[i] = static_cast<int>(f);
                found.fewest_stones = std::min(found.fewest_stones, std::popcount(p.taken));
                found.most_stones = std::max(found.most_stones, std::popcount(p.taken));
                found.left = std::min(found.left, p.x);
                found.right = std::max(found.right, p.x);
                if (r.route(static_cast<int>(i)).size() < r.route(found.node).size()) found.node = static_cast<int>(i);
                break;
            }
        }
        if (cluster[i] >= 0) continue;
        cluster[i] = static_cast<int>(r.findings.size());
        const int stones = std::popcount(p.taken);
        r.findings.push_back({static_cast<int>(i), what, stones, stones, p.x, p.x});
    }
    merge_neighbours(r);
}

} // namespace

CheckResult Explorer::run() {
    Game& g = *game_;
    CheckResult r;
    r.room = options_.room;
    r.stones = static_cast<int>(g.stones.size());
    std::map<std::tuple<long, long, std::uint32_t, bool>, int> seen;
    auto node_for = [&](const Place& p) {
        // Positions are rounded to a grid: x 100 and 107 both give 13, while 99 gives 12. Stones
        // and bars are part of the key, as the same spot can offer other ways on with them. Later
        // arrivals in a cell are represented by the exact position of the first.
        const auto key = std::make_tuple(std::lround(p.x / kPlaceX), std::lround(p.y / kPlaceY), p.taken, p.bars_off);
        if (auto it = seen.find(key); it != seen.end()) return it->second;
        const int id = static_cast<int>(r.nodes.size());
        Node fresh;
        fresh.place = p;
        r.nodes.push_back(fresh);
        seen[key] = id;
        return id;
    };
    Place start{g.box()->x, g.box()->y, 0, false};
    if (options_.from_given) start = {options_.from_x, options_.from_y, options_.from_taken, false};
    // The first node is where the box settles at the start, as any other.
    g.restore(start);
    const Outcome first = play(g, Macro{"start", {}}, options_.old_drop, r.blind_drops);
    if (first.kind != Outcome::Rest) throw std::runtime_error("the box never comes to rest at its start");
    // This becomes node 0, the only one without a parent, where every route begins.
    std::deque<int> todo{node_for(first.place)};
    r.nodes.front().in_water = r.nodes.front().dies = first.in_water;
    int expanded = 0;
    while (!todo.empty()) {
        // The budget counts places, not tries. Those still queued stay unexpanded, and ways_out()
        // treats them as having a way out.
        if (expanded >= options_.budget) {
            r.budget_ran_out = true;
            break;
        }
        const int n = todo.front();
        // Taking from the front while new nodes join at the back visits places by their number of
        // macros, so the parent a node gets at its creation lies on a route with the fewest macros
        // found.
        todo.pop_front();
        ++expanded;
        r.nodes[static_cast<std::size_t>(n)].expanded = true;
        for (std::size_t m = 0; m < macros().size(); ++m) {
            if (macros()[m].in_water && !r.nodes[static_cast<std::size_t>(n)].in_water) continue;
            const Place here = r.nodes[static_cast<std::size_t>(n)].place;
            g.restore(here);
            const Outcome o = play(g, macros()[m], options_.old_drop, r.blind_drops);
            ++r.tries;
            // This reference must not be used beyond node_for(), which may grow the vector and
            // move its nodes; the edge at the end is therefore added by index.
            Node& node = r.nodes[static_cast<std::size_t>(n)];
            if (o.kind == Outcome::Finish) {
                node.finishes = r.finished_somewhere = true;
                continue;
            }
            if (o.kind == Outcome::Death) {
                node.dies = true;
                continue;
            }
            const std::size_t before = r.nodes.size();
            const int to = node_for(o.place);
            // Only a growth of the list shows that the place is new. A known place keeps its
            // parent and flags and is not queued again; it just gains an edge, which may lead from
            // a node to itself, as after walking against a wall.
            if (r.nodes.size() > before) {
                r.nodes.back().parent = n;
                r.nodes.back().macro = static_cast<int>(m);
                r.nodes.back().in_rock = o.in_rock;
                r.nodes.back().moving = o.moving;
                // Resting in water counts as a death within reach, since staying there is enough
                // to drown, so such a place is no dead end.
                r.nodes.back().in_water = r.nodes.back().dies = o.in_water;
                todo.push_back(to);
            }
            r.nodes[static_cast<std::size_t>(n)].next.push_back(to);
        }
    }
    r.frames = g.frames;
    add_findings(r);
    return r;
}

namespace {

// Draws the marks over everything, in room coordinates.
class Marks : public eng::World::TopLayer {
public:
    // Holds the result by reference, so the result must outlive any drawing done with this layer.
    explicit Marks(const CheckResult& r) : r_(r) {}
    void draw(eng::World& w) override {
        plat::Video& v = w.video();
        v.set_view({0, 0, w.room_width(), w.room_height()});
        for (const BlindDrop& d : r_.blind_drops) {
            v.draw_rect({d.from_x - 4, d.from_y - 4, 8, 8}, {255, 220, 0}, 0.9);
            v.draw_rect({d.to_x - 4, d.to_y - 4, 8, 8}, {255, 220, 0}, 0.5);
            // The bar needs its upper end and a positive height whichever way the fall went: from
            // y 100 to 340 it starts at 100 and is 240 tall. It stands at the landing's x.
            const double top = std::min(d.from_y, d.to_y);
            v.draw_rect({d.to_x - 1, top, 2, std::fabs(d.to_y - d.from_y)}, {255, 220, 0}, 0.5);
        }
        for (const Finding& f : r_.findings) {
            const Place& p = r_.nodes[static_cast<std::size_t>(f.node)].place;
            v.draw_rect({p.x - 12, p.y - 12, 24, 24}, {255, 0, 0}, 0.6);
            v.draw_rect({p.x - 4, p.y - 4, 8, 8}, {255, 255, 255}, 1);
        }
    }

private:
    const CheckResult& r_;
};

} // namespace

bool Explorer::picture(const CheckResult& result, const std::filesystem::path& png) {
    // The backend was given its file path in the constructor, so a picture can be written only to
    // that same path.
    if (png != options_.picture || png.empty()) return false;
    Game& g = *game_;
    g.restore(result.nodes.empty() ? Place{} : result.nodes.front().place);
    eng::World& w = g.world();
    w.set_top_layer(std::make_unique<Marks>(result));
    w.set_drawing(true);
    g.backend->headless_video().set_painting(true);
    g.backend->shoot_whole_room({0, 0, w.room_width(), w.room_height()});
    // Pieces far from the box may be asleep, so all are woken before the redraw to show up in a
    // picture of the whole room.
    w.activate_all();
    w.redraw();
    return g.backend->write_shot();
}

} // namespace level_check
