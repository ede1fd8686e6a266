// Tiny kinds and sprites for map tests: a square with its origin at the top-left, a round one
// with its origin in the middle, one with a field for room code, one with no sprite at all.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "engine/instance.hpp"
#include "platform/assets.hpp"

namespace map_testing {

struct TMapBlock : eng::Instance {};
struct TMapCentered : eng::Instance {};
struct TMapSpeedy : eng::Instance {
    double v_speed = 1;
    void fields(eng::FieldVisitor& v) override { v.field("v_speed", v_speed); }
};
struct TMapBare : eng::Instance {};
struct TMapUnsized : eng::Instance {};

inline void register_kinds(eng::KindRegistry& k) {
    k.add<TMapBlock>("t_map_block").sprite("t_map_square");
    k.add<TMapCentered>("t_map_centered").sprite("t_map_round");
    k.add<TMapSpeedy>("t_map_speedy").sprite("t_map_square");
    k.add<TMapBare>("t_map_bare");
    k.add<TMapUnsized>("t_map_unsized").sprite("t_map_nowhere");
}

inline plat::SpriteInfo sprite(std::string name, int w, int h, double ox, double oy) {
    plat::SpriteInfo s;
    s.name = std::move(name);
    s.image = s.name + ".png";
    s.width = w;
    s.height = h;
    s.xorigin = ox;
    s.yorigin = oy;
    s.bbox_right = w - 1;
    s.bbox_bottom = h - 1;
    return s;
}

inline plat::Manifest manifest() {
    plat::Manifest m;
    m.add_sprite(sprite("t_map_square", 16, 16, 0, 0));
    m.add_sprite(sprite("t_map_round", 16, 16, 8, 8));
    m.add_sprite(sprite("t_map_sky", 64, 64, 0, 0));
    return m;
}

// The same sprites as a manifest file, for code that reads the assets folder itself.
inline const char* manifest_json() {
    return R"({"sprites": {
        "t_map_square": {"image": "t_map_square.png", "width": 16, "height": 16},
        "t_map_round": {"image": "t_map_round.png", "width": 16, "height": 16, "xorigin": 8, "yorigin": 8},
        "t_map_sky": {"image": "t_map_sky.png", "width": 64, "height": 64}}})";
}

} // namespace map_testing
