/*
 * Reads the asset manifest from JSON and answers name lookups with integer ids. Loading parses the
 * main file and then the extra parts, checks each entry and hands it to the add methods, which
 * append to a vector and record the entry's index under its name. An id is therefore a position in
 * the matching list, and the lookups give -1 for a name that was not added. A broken file or entry
 * ends the load with an exception that names the file. A separate search finds the folder to load
 * from.
 */
#include "platform/assets.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unistd.h>

namespace plat {

namespace {

int lookup(const NameMap<int>& ids, std::string_view name) {
    auto it = ids.find(name);
    return it == ids.end() ? -1 : it->second;
}

// Being noreturn lets read_json end in a catch block without returning a value.
[[noreturn]] void bad(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what);
}

} // namespace

int Manifest::sprite(std::string_view name) const { return lookup(sprite_ids_, name); }
int Manifest::font(std::string_view name) const { return lookup(font_ids_, name); }
int Manifest::sound(std::string_view name) const { return lookup(sound_ids_, name); }

int Manifest::need_sprite(std::string_view name) const {
    int id = sprite(name);
    // Zero is a valid id, the first entry added, so only a negative one means missing.
    if (id < 0) throw std::runtime_error("missing sprite " + std::string(name) + " in " + (dir_ / "manifest.json").string());
    return id;
}
int Manifest::need_font(std::string_view name) const {
    int id = font(name);
    if (id < 0) throw std::runtime_error("missing font " + std::string(name) + " in " + (dir_ / "manifest.json").string());
    return id;
}
int Manifest::need_sound(std::string_view name) const {
    int id = sound(name);
    if (id < 0) throw std::runtime_error("missing sound " + std::string(name) + " in " + (dir_ / "manifest.json").string());
    return id;
}

void Manifest::add_sprite(SpriteInfo s) {
    // The index is taken before the push, so the first sprite gets 0, and the name is read before
    // the move empties it. Adding a known name again would point it at the new entry and leave the
    // old one in the list; read_entries refuses that beforehand.
    sprite_ids_[s.name] = static_cast<int>(sprites_.size());
    sprites_.push_back(std::move(s));
}
void Manifest::add_font(FontInfo f) {
    font_ids_[f.name] = static_cast<int>(fonts_.size());
    fonts_.push_back(std::move(f));
}
void Manifest::add_sound(SoundInfo s) {
    sound_ids_[s.name] = static_cast<int>(sounds_.size());
    sounds_.push_back(std::move(s));
}

namespace {

nlohmann::json read_json(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) bad(file, "cannot be read (are the assets built?)");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        bad(file, std::string("is not valid JSON: ") + e.what());
    }
}

void read_entries(Manifest& m, const nlohmann::json& j, const std::filesystem::path& file) {
    auto section = [&](const char* name) -> const nlohmann::json& {
        // Static because the lambda returns a reference, and the loops below go on walking the
        // object after it returns.
        static const nlohmann::json empty = nlohmann::json::object();
        if (!j.contains(name)) return empty;
        if (!j[name].is_object()) bad(file, std::string("\"") + name + "\" must be an object");
        return j[name];
    };
    try {
        for (const auto& [name, e] : section("sprites").items()) {
            // The manifest already holds the entries of the files read before this one, so a name
            // used in two files is refused too.
            if (m.sprite(name) >= 0) bad(file, "sprite " + name + " is defined twice");
            SpriteInfo s;
            s.name = name;
            s.image = e.at("image").get<std::string>();
            s.frames = e.value("frames", 1);
            s.width = e.at("width").get<int>();
            s.height = e.at("height").get<int>();
            s.xorigin = e.value("xorigin", 0.0);
            s.yorigin = e.value("yorigin", 0.0);
            if (s.frames < 1 || s.width < 1 || s.height < 1) bad(file, "sprite " + name + ": frames, width and height must be positive");
            // Without a bbox the whole frame collides. The edges are inclusive, so a frame 32 wide
            // spans 0 to 31.
            s.bbox_left = 0;
            s.bbox_top = 0;
            s.bbox_right = s.width - 1;
            s.bbox_bottom = s.height - 1;
            if (e.contains("bbox")) {
                const auto& b = e["bbox"];
                if (!b.is_array() || b.size() != 4) bad(file, "sprite " + name + ": bbox must be [left, top, right, bottom]");
                s.bbox_left = b[0].get<int>();
                s.bbox_top = b[1].get<int>();
                s.bbox_right = b[2].get<int>();
                s.bbox_bottom = b[3].get<int>();
                // Equal edges pass: with inclusive edges, left 5 and right 5 is a box one pixel
                // wide.
                if (s.bbox_right < s.bbox_left || s.bbox_bottom < s.bbox_top) bad(file, "sprite " + name + ": bbox is empty");
            }
            std::string shape = e.value("shape", std::string("rect"));
            if (shape == "circle") s.shape = Shape::Circle;
            else if (shape != "rect") bad(file, "sprite " + name + ": unknown shape " + shape);
            m.add_sprite(std::move(s));
        }
        for (const auto& [name, e] : section("fonts").items()) {
            if (m.font(name) >= 0) bad(file, "font " + name + " is defined twice");
            m.add_font({name, e.at("file").get<std::string>(), e.value("size", 16)});
        }
        for (const auto& [name, e] : section("sounds").items()) {
            if (m.sound(name) >= 0) bad(file, "sound " + name + " is defined twice");
            m.add_sound({name, e.at("file").get<std::string>()});
        }
    } catch (const nlohmann::json::exception& e) {
        // A missing required key or a value of the wrong type lands here and gains the file's
        // name. What bad() throws above is not a JSON exception, so it passes through with its own
        // message.
        bad(file, std::string("bad entry: ") + e.what());
    }
}

} // namespace

Manifest Manifest::load(const std::filesystem::path& dir) {
    Manifest m;
    m.dir_ = dir;
    const std::filesystem::path main = dir / "manifest.json";
    // The main file is required, and its entries take the lowest ids.
    read_entries(m, read_json(main), main);
    // Each subsystem may keep its own part of the manifest in manifest.d/, read in name order.
    std::error_code ec;
    std::vector<std::filesystem::path> parts;
    // With the error code, a missing manifest.d yields no entries instead of throwing.
    for (const auto& e : std::filesystem::directory_iterator(dir / "manifest.d", ec))
        if (e.path().extension() == ".json") parts.push_back(e.path());
    // A directory lists its files in no set order; sorting keeps the ids the same from one machine
    // to the next.
    std::sort(parts.begin(), parts.end());
    for (const auto& p : parts) read_entries(m, read_json(p), p);
    return m;
}

std::filesystem::path find_assets_dir(const char* argv0) {
    namespace fs = std::filesystem;
    auto has_manifest = [](const fs::path& d) {
        // The error code turns a path that cannot be examined into a plain no.
        std::error_code ec;
        return fs::is_regular_file(d / "manifest.json", ec);
    };
    // A non-empty variable wins outright, without a look for the manifest, so a wrong path does
    // not fall back to the other places.
    if (const char* env = std::getenv("MORBRINDLE_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The link gives the real program file whatever the working directory; argv0 stands in only
    // when it cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        fs::path bin = exe.parent_path();
        // For a program at /opt/game/bin/run the first candidate is /opt/game/bin/assets. The
        // second is cleaned of its dot-dot steps as text, without touching the disk.
        for (const fs::path& d : {bin / "assets", (bin / MORBRINDLE_DATA_FROM_EXE).lexically_normal()})
            if (has_manifest(d)) return d;
    }
#ifdef MORBRINDLE_DATA_DIR
    if (has_manifest(MORBRINDLE_DATA_DIR)) return MORBRINDLE_DATA_DIR;
#endif
    return {};
}

} // namespace plat
