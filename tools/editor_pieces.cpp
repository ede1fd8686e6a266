// editor_pieces ASSETS_DIR OUT_DIR: what the map editor needs to show the game's pieces.
//
//   OUT_DIR/sprites/NAME.png  the first frame of every sprite of the built assets, at its size
//   OUT_DIR/colours/RRGGBB_WxH.png  the background colour of each map beside OUT_DIR, its size
//   OUT_DIR/pieces/obj_water.png  water as the game draws it, for it draws no sprite
//   OUT_DIR/objecttypes.xml   every kind a designer places, with its own fields, their types and
//                             the values they hold once the game has made the piece in a level;
//                             a field it works out or draws then is an empty text, with a note
//   OUT_DIR/pieces.json       each kind's sprite with its size and origin, and whether the
//                             game draws it: what tools/maps_for_editor.py puts in a map
//
// Run by the build; the editor's project (assets/rooms/levels.tiled-project) points here.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "app/made_pieces.hpp"
#include "app/subsystems.hpp"
#include "engine/kind.hpp"
#include "platform/assets.hpp"
#include "editor_pictures.hpp"
#include "rooms/kind_traits.hpp"
#include "shell/turn_marker.hpp"

namespace {

namespace fs = std::filesystem;

std::string xml_escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The turn markers a designer places, each with its family's colour and the way it sends a
// piece: positive right or down, negative left or up.
struct Marker {
    unsigned rgb;
    editor::Heading heading;
};

std::map<std::string, Marker> markers(const eng::KindRegistry& kinds) {
    // The families whose pieces run sideways; the others run up and down.
    static const std::set<std::string> kSideways = {"blade", "electro_bar_vertical"};
    std::map<std::string, Marker> out;
    std::map<std::string, int> families;
    for (const eng::KindDef* def : app::placeable_kinds(kinds)) {
        if (def->parent_name != shell::kTurnMarkerParent) continue;
        const std::string stem = def->name.substr(0, def->name.rfind('_'));
        const std::string family = stem.substr(std::string("obj_turn_").size());
        const int n = families.emplace(family, static_cast<int>(families.size())).first->second;
        const bool positive = def->name.ends_with("_positive"), sideways = kSideways.count(family) > 0;
        out[def->name] = {editor::family_colour(n), sideways ? (positive ? editor::Heading::Right : editor::Heading::Left)
                                                             : (positive ? editor::Heading::Down : editor::Heading::Up)};
    }
    return out;
}

// The gate and the exit repeat their art; every level gives them this size, and their tiles
// show them so.
const std::map<std::string, std::pair<int, int>> kRepeatedAt = {{"obj_exit_gate", {32, 16}},
                                                                {"obj_level_completed", {32, 32}}};

// The outline colour of a kind's objects in the editor: each family of markers its own, the
// box green, the rest grey.
std::string colour_of(const std::string& kind, const std::map<std::string, Marker>& marks) {
    if (auto it = marks.find(kind); it != marks.end()) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "#ff%06x", it->second.rgb);
        return hex;
    }
    if (kind == "obj_box") return "#ff40c040";
    return "#ffa0a0a4";
}

bool write_first_frame(const plat::Manifest& m, const plat::SpriteInfo& s, const fs::path& out) {
    SDL_Surface* strip = IMG_Load((m.dir() / s.image).string().c_str());
    if (!strip) {
        std::cerr << "editor_pieces: " << s.name << ": " << IMG_GetError() << "\n";
        return false;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);
    SDL_Rect first{0, 0, s.width, s.height};
    SDL_BlitSurface(strip, &first, frame, nullptr);
    const bool ok = IMG_SavePNG(frame, out.string().c_str()) == 0;
    if (!ok) std::cerr << "editor_pieces: " << out.string() << ": " << IMG_GetError() << "\n";
    SDL_FreeSurface(frame);
    SDL_FreeSurface(strip);
    return ok;
}

// A map's background colour as a picture the map's size: the editor (before 1.9) repeats no
// image layer, so the colour under the backdrop is one picture.
struct Colour {
    std::string name; // RRGGBB_WxH
    unsigned rgb = 0;
    int w = 0, h = 0;
};

bool write_colour(const Colour& c, const fs::path& out) {
    SDL_Surface* area = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!area) return false;
    SDL_FillRect(area, nullptr, SDL_MapRGBA(area->format, (c.rgb >> 16) & 0xff, (c.rgb >> 8) & 0xff, c.rgb & 0xff, 255));
    const bool ok = IMG_SavePNG(area, out.string().c_str()) == 0;
    SDL_FreeSurface(area);
    return ok;
}

// The background colours of the maps in `rooms` and its templates folder, as the loader reads
// them (#RRGGBB, or #AARRGGBB with the opacity dropped), with each map's size.
std::vector<Colour> background_colours(const fs::path& rooms) {
    std::vector<Colour> out;
    for (const fs::path& dir : {rooms, rooms / "templates"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (e.path().extension() != ".tmj") continue;
            std::ifstream in(e.path());
            const nlohmann::json m = nlohmann::json::parse(in, nullptr, false);
            if (!m.is_object() || !m.contains("backgroundcolor") || !m["backgroundcolor"].is_string()) continue;
            std::string hex = m["backgroundcolor"];
            if (hex.size() != 7 && hex.size() != 9) continue;
            hex = hex.substr(hex.size() - 6);
            for (char& ch : hex) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
            const int w = m.value("width", 0) * m.value("tilewidth", 0), h = m.value("height", 0) * m.value("tileheight", 0);
            if (w <= 0 || h <= 0 || w > 8192 || h > 8192) continue;
            out.push_back({hex + "_" + std::to_string(w) + "x" + std::to_string(h),
                           static_cast<unsigned>(std::stoul(hex, nullptr, 16)), w, h});
        }
    }
    return out;
}

// Water draws no sprite: it fills its body with its own colour, see-through. The editor gets a
// square of that colour at that opacity instead.
bool write_water(const std::vector<app::MadeField>& fields, const fs::path& out) {
    int rgb = 0x4c4cff;
    double alpha = 0.4;
    for (const app::MadeField& f : fields) {
        if (f.name == "color") rgb = std::stoi(f.value);
        if (f.name == "water_alpha") alpha = std::stod(f.value);
    }
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    if (!square) return false;
    SDL_SetSurfaceBlendMode(square, SDL_BLENDMODE_NONE);
    SDL_FillRect(square, nullptr,
                 SDL_MapRGBA(square->format, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff,
                             static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))));
    const bool ok = IMG_SavePNG(square, out.string().c_str()) == 0;
    SDL_FreeSurface(square);
    return ok;
}

// The placeable kinds as the game makes them in a level, and which of their fields came out
// otherwise in a level laid out otherwise (another level, seed, place and size).
struct Starts {
    std::map<std::string, std::vector<app::MadeField>> made;
    std::set<std::pair<std::string, std::string>> varying; // kind, field
};

Starts starting_values(const plat::Manifest& m) {
    Starts out;
    out.made = app::make_placeable_pieces(m, {});
    for (const app::Layout& other : {app::Layout{4, 2, 40, 2}, app::Layout{20, 7, 24, 3}}) {
        const auto made = app::make_placeable_pieces(m, other);
        for (const auto& [kind, fields] : out.made) {
            const auto it = made.find(kind);
            for (std::size_t f = 0; f < fields.size(); ++f)
                if (it == made.end() || f >= it->second.size() || it->second[f].value != fields[f].value)
                    out.varying.insert({kind, fields[f].name});
        }
    }
    return out;
}

// A kind with each field's starting value. A field it works out or draws when made has none:
// the editor shows it as an empty text, which leaves the field to the game, and the kind's note
// on it (or a plain one) says so.
std::string object_type(const eng::KindDef& def, const Starts& starts, const std::map<std::string, Marker>& marks) {
    std::string xml = " <objecttype name=\"" + xml_escaped(def.name) + "\" color=\"" + colour_of(def.name, marks) + "\"";
    const auto made = starts.made.find(def.name);
    if (made == starts.made.end() || made->second.empty()) return xml + "/>\n";
    xml += ">\n";
    for (const app::MadeField& f : made->second) {
        std::string note;
        for (const auto& [field, how] : def.field_notes)
            if (field == f.name) note = how;
        if (note.empty() && starts.varying.count({def.name, f.name})) note = "worked out when the piece is made, when empty";
        if (note.empty()) {
            xml += "  <property name=\"" + xml_escaped(f.name) + "\" type=\"" + f.type + "\" default=\"" +
                   xml_escaped(f.value) + "\"/>\n";
        } else {
            xml += "  <!-- " + xml_escaped(f.name) + " (" + f.type + "): " + xml_escaped(note) + " -->\n";
            xml += "  <property name=\"" + xml_escaped(f.name) + "\" type=\"string\" default=\"\"/>\n";
        }
    }
    return xml + " </objecttype>\n";
}

// A picture of its own for a kind whose sprite would mislead in the editor: the gate and the
// exit repeated at their size, a marker its arrow. Named in the kind's piece as its image.
bool special_picture(const std::string& kind, const fs::path& out, const std::map<std::string, Marker>& marks,
                     nlohmann::json& piece) {
    const fs::path file = out / "pieces" / (kind + ".png");
    fs::create_directories(out / "pieces");
    bool ok = true;
    int w = 0, h = 0;
    if (auto it = kRepeatedAt.find(kind); it != kRepeatedAt.end()) {
        std::tie(w, h) = it->second;
        SDL_Surface* frame = IMG_Load((out / "sprites" / (piece["sprite"].get<std::string>() + ".png")).string().c_str());
        ok = frame && editor::write_repeated(frame, w, h, file);
        if (frame) SDL_FreeSurface(frame);
    } else if (auto m = marks.find(kind); m != marks.end()) {
        w = h = 16;
        ok = editor::write_marker(m->second.rgb, m->second.heading, file);
    } else {
        return true;
    }
    if (!ok) std::cerr << "editor_pieces: " << file.string() << ": " << IMG_GetError() << "\n";
    piece["image"] = "pieces/" + kind + ".png";
    piece["image_width"] = w;
    piece["image_height"] = h;
    return ok;
}

// Writes a file only when its text changed, so the editor and the build see no new file
// when nothing moved.
void write_text(const fs::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream old;
    old << in.rdbuf();
    if (in && old.str() == text) return;
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: editor_pieces ASSETS_DIR OUT_DIR\n";
        return 2;
    }
    const plat::Manifest m = plat::Manifest::load(argv[1]);
    const fs::path out = argv[2];
    fs::create_directories(out / "sprites");
    bool ok = true;
    for (const plat::SpriteInfo& s : m.sprites()) ok = write_first_frame(m, s, out / "sprites" / (s.name + ".png")) && ok;

    fs::create_directories(out / "colours");
    for (const Colour& c : background_colours(out.parent_path())) ok = write_colour(c, out / "colours" / (c.name + ".png")) && ok;

    eng::KindRegistry kinds;
    app::register_all_kinds(kinds);
    const Starts starts = starting_values(m);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objecttypes>\n";
    const std::map<std::string, Marker> marks = markers(kinds);
    for (const eng::KindDef* def : app::placeable_kinds(kinds)) xml += object_type(*def, starts, marks);
    nlohmann::json pieces = nlohmann::json::object();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const eng::KindDef& def = kinds.def(static_cast<eng::KindId>(i));
        const std::string& sprite = def.sprite.empty() ? def.mask : def.sprite;
        const int s = sprite.empty() ? -1 : m.sprite(sprite);
        if (s < 0) continue;
        const plat::SpriteInfo& info = m.sprites()[static_cast<std::size_t>(s)];
        pieces[def.name] = {{"sprite", info.name},       {"width", info.width},     {"height", info.height},
                            {"xorigin", info.xorigin},   {"yorigin", info.yorigin}, {"drawn", def.visible && !def.sprite.empty()},
                            {"placeable", def.has(traits::kPlaceable)}};
        if (def.name == "obj_water") {
            fs::create_directories(out / "pieces");
            ok = write_water(starts.made.at(def.name), out / "pieces" / "obj_water.png") && ok;
            pieces[def.name]["image"] = "pieces/obj_water.png";
        }
        ok = special_picture(def.name, out, marks, pieces[def.name]) && ok;
    }
    xml += "</objecttypes>\n";
    write_text(out / "objecttypes.xml", xml);
    write_text(out / "pieces.json", pieces.dump(1) + "\n");
    return ok ? 0 : 1;
}
