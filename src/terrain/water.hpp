// A water body: a rectangle whose top edge is a live surface of spring-driven nodes, drawn
// as a translucent strip with a glimmer on the crests.
#pragma once

#include <utility>
#include <vector>

#include "engine/instance.hpp"

namespace terrain {

// One implicit step of a damped spring: returns (new x, new v). Speeds are per frame; fps is
// the room's frame rate.
std::pair<double, double> numeric_springing(double x, double v, double target, double damping_ratio,
                                            double frequency, double time, double fps);

// The same step with what depends only on the spring worked out once, for a surface of many
// nodes; it gives exactly numeric_springing's numbers.
class Spring {
public:
    Spring(double damping_ratio, double frequency, double time, double fps);
    std::pair<double, double> step(double x, double v, double target) const;

private:
    bool still_;      // no frame rate or no time scale: no time passes
    double fps_, time_;
    double h_, near_, hww_, hhww_, d_;
};

// Moving-average smoothing; the divisor stays 1 + 2r at the ends. The input is not changed.
std::vector<double> array_smooth_1d(const std::vector<double>& list, int radius);

struct obj_water : eng::Instance {
    // Pure blue taken 30 per cent towards white: 76.5 of 255, cut to 76 like #4C4CFF.
    plat::Color color{76, 76, 255};
    double water_alpha = 0.4;
    int glimmer = 1;
    int nodes = 0;
    int smoothness = 3;
    double disturbance = 1;
    double wave_max = 0;
    eng::KindId solids = eng::kNoKind;
    double damp = 0;
    double freq = 8;
    double time = 0.2;
    std::vector<double> ypos;
    std::vector<double> vspd;

    double width() const;  // the body's size in the room
    double height() const;
    double spacing() const;
    // Adds d to the velocity of the node that a point at horizontal position cx picks.
    void push_at(double cx, double d);
    // Room x of node i.
    double node_x(int i) const { return x + i * spacing(); }

    void on_create() override;
    void on_begin_frame() override;
    void on_frame() override;
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;

private:
    int node_count() const; // nodes, but never more than the lists hold
    void kick();
    // `waters`: every body awake, this one included, as the frame handler found them.
    void move_nodes(const std::vector<obj_water*>& waters);
    void sweep_and_touch();
    static void set_every_water_shape(const std::vector<obj_water*>& waters, int mask);
    // Which kinds (by id) have a class that reacts to water; worked out at the first sweep.
    std::vector<bool> reacting_kinds_;
};

} // namespace terrain
