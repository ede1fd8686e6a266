// The world: the rooms, the current room's instances, view 0, the pending room change, and the
// spatial index behind every overlap, point, line and rectangle query.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.hpp"
#include "engine/kind.hpp"
#include "engine/room.hpp"
#include "engine/spatial_grid.hpp"
#include "platform/platform.hpp"

namespace eng {

// Does the segment from (x1, y1) to (x2, y2), both ends included, meet the box? The box's
// right and bottom edges are open.
bool segment_meets_box(double x1, double y1, double x2, double y2, const Box& b);
// Does the rectangle between the two corners, edges included, meet the box?
bool rect_meets_box(double x1, double y1, double x2, double y2, const Box& b);

class World {
public:
    // The world reads its kinds from `kinds`, which must outlive it.
    World(plat::Services services, std::vector<RoomDef> rooms, KindRegistry& kinds);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    plat::Services& services() { return services_; }
    plat::Video& video() { return services_.video; }
    plat::Audio& audio() { return services_.audio; }
    const plat::Input& input() const { return services_.input; }
    plat::Input& input() { return services_.input; }
    plat::System& system() { return services_.system; }
    plat::IniStore& store() { return services_.store; }
    plat::Rng& rng() { return services_.rng; }
    const plat::Manifest& assets() const { return services_.assets; }

    // Game state shared by every kind (the game's globals), owned by the caller.
    struct UserState {
        virtual ~UserState() = default;
    };
    void set_user(UserState* user) { user_ = user; }
    template <class T>
    T& user() const { return static_cast<T&>(*user_); }

    // --- Rooms ---
    // Enters room `index` at once (used before the first frame).
    void start(int index);
    int room_index() const { return room_; }
    const RoomDef& room() const { return rooms_.at(static_cast<std::size_t>(room_)); }
    const std::vector<RoomDef>& rooms() const { return rooms_; }
    int room_count() const { return static_cast<int>(rooms_.size()); }
    int find_room(std::string_view name) const; // -1 when unknown
    // Requests: they take effect when the current frame ends.
    void goto_room(int index);
    void goto_room(std::string_view name);
    void goto_next_room();
    void restart_room();
    bool room_change_pending() const { return pending_room_ >= 0; }
    // Called after every room entry with its index and whether it was a restart.
    std::function<void(int index, bool restart)> on_room_entered;
    // Drawing that is no instance's: after the instances through the view, and after their
    // overlay. It must only draw.
    std::function<void(World&)> on_world_drawn, on_overlay_drawn;

    // One thing drawn over every instance's overlay, even while a menu has switched every
    // other instance off (the keyboard focus); the world owns it once it is set.
    class TopLayer {
    public:
        virtual ~TopLayer() = default;
        virtual void draw(World& w) = 0;
    };
    void set_top_layer(std::unique_ptr<TopLayer> layer) { top_layer_ = std::move(layer); }
    TopLayer* top_layer() const { return top_layer_.get(); }

    int room_speed() const { return room().fps; }
    double room_width() const { return room().width; }
    double room_height() const { return room().height; }

    View& view() { return view_; }
    const View& view() const { return view_; }
    // View 0 as the given room will have it on entry.
    View& room_view(int index) { return room_views_.at(static_cast<std::size_t>(index)); }
    std::vector<Background>& backgrounds() { return backgrounds_; }

    // --- Frames ---
    // Runs one whole frame: every stage, drawing, then the room change if one was asked for.
    void step();
    // Frames run since start; stays counting across rooms.
    long frame() const { return frame_; }
    // Drawing is skipped when off (fast headless runs without a screenshot).
    void set_drawing(bool on) { drawing_ = on; }
    // Draws the world as it stands, without running a frame (pictures of a whole room).
    void redraw() { draw(); }

    // --- Instances ---
    // Creates an instance and runs its creation handler at once. It takes part in the stages
    // of the current frame that have not begun yet.
    Instance* create(KindId kind, double x, double y);
    Instance* create(std::string_view kind, double x, double y);
    template <class T>
    T* create(double x, double y) {
        return static_cast<T*>(create(kind_of<T>(), x, y));
    }
    // Runs the destruction handler at once; the storage lives until the frame ends.
    void destroy(Instance& inst);
    Instance* get(InstanceRef ref) const;

    // Every live, active instance of the kind (and derived kinds), in creation order.
    std::vector<Instance*> all(KindId kind) const;
    // Calls fn(Instance&) on what all(kind) gives, in the same order, without making the list
    // when the kind has no derived kinds (a handler asking every frame).
    template <class Fn>
    void for_each_of(KindId kind, Fn fn) const {
        if (kind < 0 || static_cast<std::size_t>(kind) >= registry_.size()) return;
        const KindDef& def = registry_.def(kind);
        if (def.descendants.size() != 1 || static_cast<std::size_t>(kind) >= by_kind_.size()) {
            for (Instance* i : all(kind)) fn(*i);
            return;
        }
        for (Instance* i : by_kind_[static_cast<std::size_t>(kind)])
            if (i->alive_ && i->active_) fn(*i);
    }
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (Instance* i : all(kind_of<T>())) out.push_back(static_cast<T*>(i));
        return out;
    }
    // Every live instance (active or not), in creation order.
    std::vector<Instance*> everything() const;
    Instance* first(KindId kind) const;
    template <class T>
    T* first() const { return static_cast<T*>(first(kind_of<T>())); }
    bool exists(KindId kind) const { return first(kind) != nullptr; }
    template <class T>
    bool exists() const { return exists(kind_of<T>()); }
    int count(KindId kind) const;
    // Counts active instances of exactly this kind (not derived ones), for the dump.
    int count_exact(KindId kind) const;

    // --- Activation ---
    void deactivate_all_except(const Instance* keep);
    void activate_all();
    void deactivate_kind(KindId kind);
    // Only the instances of exactly this kind, not of derived kinds.
    void deactivate_exact_kind(KindId kind);
    void activate_kind(KindId kind);
    // Instances whose bounding box lies wholly or partly inside the rectangle.
    void deactivate_region(double left, double top, double width, double height);
    void activate_region(double left, double top, double width, double height);
    // Only the instances of that kind (and derived kinds).
    void activate_region(double left, double top, double width, double height, KindId kind);
    void set_active(Instance& inst, bool on);

    // --- Queries (active instances only; the asking instance never finds itself) ---
    bool place_meeting(const Instance& self, double at_x, double at_y, KindId kind) const;
    Instance* instance_place(const Instance& self, double at_x, double at_y, KindId kind) const;
    std::vector<Instance*> instances_place(const Instance& self, double at_x, double at_y, KindId kind) const;
    Instance* at_point(double px, double py, KindId kind, const Instance* skip = nullptr) const;
    // First instance (creation order) whose bounding box meets the segment or rectangle.
    Instance* on_line(double x1, double y1, double x2, double y2, KindId kind, const Instance* skip = nullptr) const;
    Instance* in_rect(double x1, double y1, double x2, double y2, KindId kind, const Instance* skip = nullptr) const;
    // Every instance (creation order) whose bounding box meets the rectangle.
    std::vector<Instance*> all_in_rect(double x1, double y1, double x2, double y2, KindId kind,
                                       const Instance* skip = nullptr) const;
    // The same for every kind whose id is marked in `kinds`, in one search.
    std::vector<Instance*> all_in_rect(double x1, double y1, double x2, double y2, const std::vector<bool>& kinds,
                                       const Instance* skip = nullptr) const;
    // kNoKind in these queries means any kind.
    // The tests on_line and in_rect make of one instance.
    bool meets_line(const Instance& o, double x1, double y1, double x2, double y2) const;
    // meets_line(o, ...) is segment_meets_box(..., o.bbox()), meets_rect(o, ...) is
    // rect_meets_box(..., o.bbox()): the tests against a box already worked out.
    bool meets_rect(const Instance& o, double x1, double y1, double x2, double y2) const;

    // --- Shapes ---
    Box bbox_of(const Instance& inst, double at_x, double at_y) const;
    bool shapes_meet(const Instance& a, double ax, double ay, const Instance& b) const;
    const plat::SpriteInfo* sprite_info(int sprite) const;

    KindRegistry& registry() { return registry_; }
    const KindRegistry& registry() const { return registry_; }
    // The id of the kind registered with class T in this world's registry.
    template <class T>
    KindId kind_of() const { return registry_.id_of<T>(); }

private:
    friend class Instance;
    struct Slot {
        std::unique_ptr<Instance> inst;
        std::uint32_t generation = 1;
    };

    void enter_room(int index, bool restart);
    void clear_room_instances();
    Instance* spawn(KindId kind, double x, double y);
    void reclaim();
    const std::vector<Instance*>& active_list();
    // The stages of a frame, in their order (frame.cpp).
    void note_previous_places();
    void count_timers();
    void key_stage();
    void move_by_speeds();
    void overlap_stage();
    void overlap_turn(Instance& a);
    void run_overlaps(Instance& a);
    void animate_and_watch_room_edges();
    void watch_room_edge(Instance& i);
    void end_frame();
    // Runs fn on every active instance whose kind has the stage's handler (handler::kEvery: on
    // every one), re-indexing each one after its turn.
    template <class Fn>
    void each_active(unsigned handler, Fn fn);
    std::vector<Instance*>& stage_snapshot();
    // A stage's list taken at its start: instances created during the stage join from the next
    // stage on.
    std::vector<Instance*>& stage_snapshot(const std::vector<Instance*>& list);
    // The active instances whose kind has the stage handler (one of kStageHandlers), made again
    // with the active list, so a stage does not visit the many pieces that have nothing to do.
    const std::vector<Instance*>& active_with(unsigned handler);
    // The active instances whose kind has overlap handlers.
    const std::vector<Instance*>& active_overlapping();
    // The instance's shape around its origin, worked out again only when its sprite, scales
    // or angle changed.
    // Asked for every instance in every stage: kept inline whatever the compiler's budget.
    [[gnu::always_inline]] const LocalShape& local_shape(const Instance& inst) const {
        const LocalShape& cached = inst.shape_;
        const int spr = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
        if (cached.made_from(spr, inst.image_xscale, inst.image_yscale, inst.image_angle)) return cached;
        return work_out_shape_of(inst, spr);
    }
    const LocalShape& work_out_shape_of(const Instance& inst, int sprite) const;
    void reindex(Instance& inst);
    void unindex(Instance& inst);
    void region_activation(double left, double top, double width, double height, bool on, KindId kind = kNoKind);
    template <class Pred>
    std::vector<Instance*> find_in(const Box& area, KindId kind, const Instance* skip, Pred pred) const;
    // The earliest created instance that find_in would give, without a list.
    template <class Pred>
    Instance* find_first(const Box& area, KindId kind, const Instance* skip, Pred pred) const;
    void draw();
    void draw_backgrounds(bool foreground);

    plat::Services services_;
    KindRegistry& registry_;
    std::vector<RoomDef> rooms_;
    std::vector<View> room_views_;
    int room_ = -1;
    int pending_room_ = -1;
    bool pending_restart_ = false;
    View view_;
    std::vector<Background> backgrounds_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<Instance*> order_;  // live and removed-this-frame instances, creation order
    // By place in order_: 1 for an instance the stages run (active and alive).
    std::vector<std::uint8_t> runs_;
    void note_runs(const Instance& i) { runs_[i.order_slot_] = i.active_ && i.alive_; }
    std::vector<std::vector<Instance*>> by_kind_; // exact kind -> instances, creation order
    // Exact kind -> one bit per instance in by_kind_ (its kind_slot_), set while it is on;
    // stale (and left as it is) from a removal until deactivate_exact_kind numbers them again.
    struct AwakeBits {
        std::vector<std::uint64_t> words;
        bool stale = false;
    };
    std::vector<AwakeBits> awake_bits_;
    void switch_active(Instance& inst, bool on);
    // Switches off every instance of the kind that is on, from the given word of its bits on.
    [[gnu::noinline]] void switch_off_from(KindId kind, std::size_t word);
    // Numbers the kind's instances afresh after removals, and sets their bits.
    [[gnu::noinline]] void number_awake(KindId kind);
    void note_awake(const Instance& i) {
        AwakeBits& bits = awake_bits_[static_cast<std::size_t>(i.kind_)];
        if (bits.stale) return;
        std::uint64_t& word = bits.words[i.kind_slot_ / 64];
        const std::uint64_t bit = std::uint64_t{1} << (i.kind_slot_ % 64);
        word = i.active_ ? word | bit : word & ~bit;
    }
    std::vector<Instance*> active_cache_;
    std::vector<Instance*> snapshot_; // the stage's list, kept to save an allocation a stage
    static constexpr unsigned kStageHandlers[] = {handler::kBeginFrame, handler::kKey, handler::kFrame,
                                                  handler::kEndFrame};
    std::vector<Instance*> active_with_[std::size(kStageHandlers)];
    std::vector<Instance*> active_overlapping_;
    std::vector<Instance*> met_; // what the instance whose overlap turn it is meets
    struct DrawKey {
        double depth;
        bool visible;
    };
    std::vector<DrawKey> draw_keys_;     // each awake instance's depth and visibility at the last sort
    std::vector<Instance*> draw_order_;  // the visible ones, deepest first
    std::uint64_t draw_sorted_at_ = ~std::uint64_t{0};
    std::uint64_t active_builds_ = 0; // active list rebuilds
    bool active_dirty_ = true;
    std::vector<int> kind_sprite_, kind_mask_; // -2 until looked up
    std::uint64_t next_serial_ = 1;
    bool has_dead_ = false;
    long frame_ = 0;
    bool drawing_ = true;
    mutable SpatialGrid grid_;
    mutable std::uint64_t query_stamp_ = 0;
    UserState* user_ = nullptr;
    std::unique_ptr<TopLayer> top_layer_;
};

} // namespace eng
