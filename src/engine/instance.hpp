// The instance: the built-in fields every kind has, and the handlers a kind may override.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/fields.hpp"
#include "engine/grid_cells.hpp"
#include "engine/kind.hpp"
#include "engine/shape_cache.hpp"
#include "platform/platform.hpp"

namespace eng {

class World;

// A handle that outlives its instance: resolving it after the removal gives nothing.
struct InstanceRef {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0 never names a live instance
    bool empty() const { return generation == 0; }
    friend bool operator==(const InstanceRef&, const InstanceRef&) = default;
};

// An axis-aligned box in world units; right and bottom are exclusive.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

enum class KeyStage { Held, Pressed, Released };

inline constexpr int kTimerCount = 12;

class Instance {
public:
    virtual ~Instance() = default;
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Built-in fields.
    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0; // where it stood when the frame began
    double xstart = 0, ystart = 0;       // where it was created
    // Added to x and y by the runtime every frame, after the frame handlers: a speed that any
    // handler sets before then, on any instance, moves it in that same frame.
    double hspeed = 0, vspeed = 0;
    int sprite_index = -1;
    int mask_index = -1;                 // -1: the collision shape comes from sprite_index
    double image_index = 0, image_speed = 1;
    double image_xscale = 1, image_yscale = 1; // negative mirrors
    double image_angle = 0;                    // degrees, counterclockwise on screen
    plat::Color image_blend = plat::kWhite;
    double image_alpha = 1;
    double depth = 0; // larger is further back
    bool visible = true;
    bool persistent = false;
    std::array<int, kTimerCount> timer{}; // frames left; -1 is off

    // Handlers. The runtime calls them in the frame order written in World::step (frame.cpp).
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_begin_frame() {}
    virtual void on_timer(int /*index*/) {}
    virtual void on_key(KeyStage, plat::Key) {}
    virtual void on_frame() {}
    virtual void on_end_frame() {}
    virtual void on_draw() { draw_self(); }
    virtual void on_draw_overlay() {}
    virtual void on_animation_end() {}
    virtual void on_leave_room() {}
    // The kind's own fields, by name: read by the dump, written by room code.
    virtual void fields(FieldVisitor&) {}

    // Identity.
    KindId kind() const { return kind_; }
    const KindDef& kind_def() const;
    bool is(KindId ancestor) const;
    InstanceRef ref() const { return ref_; }
    std::uint64_t serial() const { return serial_; } // creation order
    bool active() const { return active_; }
    bool alive() const { return alive_; }
    World& world() const { return *world_; }

    // Shortcuts into the world.
    void destroy();
    void draw_self();
    Box bbox() const;
    Box bbox_at(double at_x, double at_y) const;
    bool place_meeting(double at_x, double at_y, KindId other) const;
    Instance* instance_place(double at_x, double at_y, KindId other) const;
    bool overlaps(const Instance& other) const;
    int frames() const; // frames of the current sprite (1 with none)

    void set_sprite(std::string_view name);

private:
    friend class World;
    World* world_ = nullptr;
    KindId kind_ = kNoKind;
    InstanceRef ref_;
    std::uint64_t serial_ = 0;
    std::uint32_t order_slot_ = 0; // its place in the world's creation-order list
    std::uint32_t kind_slot_ = 0;  // and in the list of its kind
    bool active_ = true;
    bool alive_ = true;
    bool outside_ = false;
    // Spatial index bookkeeping.
    Box indexed_{};
    GridCells indexed_cells_{}; // the grid's cells of indexed_
    bool in_index_ = false;
    double indexed_x_ = 0, indexed_y_ = 0; // where it stood, and its shape's version, when indexed
    unsigned indexed_version_ = 0;
    mutable LocalShape shape_;
    unsigned handlers_ = handler::kAll; // its kind's, copied here for the stage loops
    std::uint64_t query_stamp_ = 0;
};

} // namespace eng
