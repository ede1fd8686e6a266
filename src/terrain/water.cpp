// The water body: its size, its nodes, the waves they carry and how it draws itself.
#include "terrain/water.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/real.hpp"
#include "engine/world.hpp"

namespace terrain {

namespace {

constexpr double kNodeGap = 4;
// Enough for a body as wide as the widest room; a width past it (or NaN) is held here, so the
// node arrays never grow past what a room can show.
constexpr double kMaxNodes = 65536 / kNodeGap + 1;
// The sprite the box's medium test sees; the rest of the time the water's own shape is used.
constexpr const char* kWaterMask = "mask_water";
// The glimmer brightens with a crest's height and is at full strength a tenth of a unit up.
constexpr double kGlimmerGain = 10;
// A room code asking for absurd numbers of kicks must not stall the frame.
constexpr long kMostKicks = 100000;

// Room code and the dump see the colour as one number, 0xRRGGBB.
int pack_rgb(plat::Color c) { return (c.r << 16) | (c.g << 8) | c.b; }
plat::Color unpack_rgb(int rgb) {
    return {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rgb & 0xFF)};
}

struct Area {
    eng::Box box;
    bool has_point(double px, double py) const {
        return box.left <= px && px < box.right && box.top <= py && py < box.bottom;
    }
    // The upright line at px from top to bottom, both ends included.
    bool meets_column(double px, double top, double bottom) const {
        return box.left <= px && px < box.right && top < box.bottom && box.top <= bottom;
    }
};

} // namespace

double obj_water::width() const {
    const plat::SpriteInfo* s = world().sprite_info(sprite_index);
    return s ? s->width * std::fabs(image_xscale) : 0;
}

double obj_water::height() const {
    const plat::SpriteInfo* s = world().sprite_info(sprite_index);
    return s ? s->height * std::fabs(image_yscale) : 0;
}

double obj_water::spacing() const { return width() / std::max(1, nodes - 1); }

int obj_water::node_count() const {
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(0, nodes)),
                                                   std::min(ypos.size(), vspd.size())));
}

void obj_water::push_at(double cx, double d) {
    const int n = node_count();
    const double w = width();
    if (n == 0 || !(w > 0)) return;
    // Measured in widths of nodes rather than gaps between them, so the push lands up to one
    // node right of the one under the point; the right bank takes whatever runs past it.
    const double pick = eng::round_half((cx - x) / w * nodes);
    if (std::isnan(pick)) return;
    const int node = static_cast<int>(eng::clamp(pick, 0, n - 1));
    vspd[static_cast<std::size_t>(node)] += d;
}

void obj_water::on_create() {
    // A width of 64 must give 16 nodes, not 17 from the last bit of a scaled size.
    const double count = std::ceil(width() / kNodeGap - eng::kTolerance);
    nodes = count >= 1 ? static_cast<int>(std::min(count, kMaxNodes)) : 0;
    wave_max = height();
    solids = world().registry().find("obj_ground_collision");
    ypos.assign(static_cast<std::size_t>(nodes), 0.0);
    vspd.assign(static_cast<std::size_t>(nodes), 0.0);
}

void obj_water::on_begin_frame() {
    // Room code may ask for another number of nodes after creation; the waves start flat then.
    nodes = std::clamp(nodes, 0, static_cast<int>(kMaxNodes));
    const std::size_t want = static_cast<std::size_t>(nodes);
    if (want != ypos.size()) {
        ypos.assign(want, 0.0);
        vspd.assign(want, 0.0);
    }
}

void obj_water::set_every_water_shape(const std::vector<obj_water*>& waters, int mask) {
    for (obj_water* w : waters) w->mask_index = mask;
}

void obj_water::kick() {
    const int n = node_count();
    if (n < 2) return;
    // A body stretched wider gets proportionally more kicks; a fractional scale rounds to the
    // nearest whole number of kicks (halves up), so a body at scale 0.4 lies still by itself.
    const double wanted = eng::round_half(disturbance * std::fabs(image_xscale));
    if (!(wanted >= 1)) return;
    const long kicks = wanted > kMostKicks ? kMostKicks : static_cast<long>(wanted);
    plat::Rng& rng = world().rng();
    for (long k = 0; k < kicks; ++k) {
        const long node = 1 + rng.whole(n - 2);
        const double push = rng.whole(1) == 0 ? 0.1 : -0.1;
        vspd[static_cast<std::size_t>(node)] += push;
    }
}

void obj_water::move_nodes(const std::vector<obj_water*>& waters) {
    const int n = node_count();
    const double h = height();
    const double reach = std::max(0.0, wave_max);
    const double lowest = std::min(reach, h);

    // Other water near the surface, in the shapes every body has during this handler. There
    // are few bodies, so a short list read per node beats a search per node.
    std::vector<Area> others;
    for (obj_water* w : waters) {
        if (w == this) continue;
        Area a{world().bbox_of(*w, w->x, w->y)};
        if (a.box.empty() || a.box.right <= x || a.box.left > x + width()) continue;
        if (a.box.bottom <= y - reach - 1 || a.box.top > y) continue;
        others.push_back(a);
    }
    const eng::KindId solid = solids >= 0 && static_cast<std::size_t>(solids) < world().registry().size()
                                  ? solids
                                  : eng::kNoKind;
    // The ground that any crest's column could reach, asked for once: every column runs from
    // at most `reach` above the surface down to it, between the two banks.
    std::vector<eng::Box> ground;
    if (solid != eng::kNoKind && n > 0)
        for (const eng::Instance* g : world().all_in_rect(node_x(0), y - reach - 1, node_x(n - 1), y, solid, this))
            ground.push_back(g->bbox());
    auto blocked = [&](double px, double crest) {
        for (const Area& a : others)
            if (a.meets_column(px, y + crest, y)) return true;
        return std::any_of(ground.begin(), ground.end(),
                           [&](const eng::Box& g) {
                               // A column beside the box cannot meet it; the full test decides the rest.
                               return g.left <= px && px < g.right && eng::segment_meets_box(px, y + crest, px, y, g);
                           });
    };
    auto under_water = [&](double px, double py) {
        return std::any_of(others.begin(), others.end(), [&](const Area& a) { return a.has_point(px, py); });
    };

    const Spring spring(damp, freq, time, world().room_speed());
    const double gap = spacing();
    for (int i = 0; i < n; ++i) {
        const double px = x + i * gap; // node_x(i), without asking for the sprite every node
        double& pos = ypos[static_cast<std::size_t>(i)];
        double& vel = vspd[static_cast<std::size_t>(i)];
        // The banks are pinned, and so is the surface where more water rests on it.
        if (i == 0 || i == n - 1 || under_water(px, y - 1)) {
            pos = 0;
        } else {
            std::tie(pos, vel) = spring.step(pos, vel, 0);
        }
        pos = eng::clamp(pos, -reach, lowest);
        // A crest may not poke into the ground or the water above it: lower it a unit at a
        // time until the column up to it is clear.
        while (eng::rlt(pos, 0) && blocked(px, pos)) pos += 1;
    }
}

void obj_water::on_frame() {
    // The same bodies all through: nothing here makes, removes, wakes or switches off any.
    const std::vector<obj_water*> waters = world().all<obj_water>();
    set_every_water_shape(waters, -1);
    kick();
    vspd = array_smooth_1d(vspd, (smoothness - 1) / 2);
    move_nodes(waters);
    set_every_water_shape(waters, world().assets().sprite(kWaterMask));
    sweep_and_touch();
}

void obj_water::on_draw() {
    const int n = node_count();
    if (n < 2 || !world().video().shows_pictures()) return;
    const double bottom = y + height();
    std::vector<plat::Vertex> strip;
    strip.reserve(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        const double px = node_x(i);
        strip.push_back({px, bottom, color, water_alpha});
        strip.push_back({px, y + ypos[static_cast<std::size_t>(i)], color, water_alpha});
    }
    world().video().draw_triangle_strip(strip);
    if (glimmer != 1) return;

    // A one-unit white line under every crest; flat water and troughs show none.
    strip.clear();
    for (int i = 0; i < n; ++i) {
        const double px = node_x(i);
        const double pos = ypos[static_cast<std::size_t>(i)];
        strip.push_back({px, y + pos + 1, plat::kWhite, 0});
        strip.push_back({px, y + pos, plat::kWhite, eng::clamp(-kGlimmerGain * pos, 0, 1)});
    }
    world().video().draw_triangle_strip(strip);
}

void obj_water::fields(eng::FieldVisitor& v) {
    int rgb = pack_rgb(color);
    v.field("color", rgb);
    color = unpack_rgb(rgb);
    v.field("water_alpha", water_alpha);
    v.field("glimmer", glimmer);
    v.field("nodes", nodes);
    v.field("smoothness", smoothness);
    v.field("disturbance", disturbance);
    v.field("wave_max", wave_max);
    v.field("solids", solids);
    v.field("damp", damp);
    v.field("freq", freq);
    v.field("time", time);
}

} // namespace terrain
