// An instance's collision shape in its own frame (around its origin), kept with what it was
// worked out from: the sprite, the scales and the angle. Placing it at a point is then a few
// additions, and only a change to one of those four works it out again.
#pragma once

namespace eng {

struct LocalShape {
    enum class Form { None, Box, Circle };
    Form form = Form::None;
    double left = 0, top = 0, right = 0, bottom = 0; // Box: the edges around the origin
    double cx = 0, cy = 0, r = 0;                    // Circle: the centre around the origin
    // What it was worked out from; sprite -2 has never been worked out.
    int sprite = -2;
    double xscale = 0, yscale = 0, angle = 0;
    unsigned version = 0; // counts the times it was worked out

    bool made_from(int spr, double xs, double ys, double a) const {
        return sprite == spr && xscale == xs && yscale == ys && angle == a;
    }
};

} // namespace eng
