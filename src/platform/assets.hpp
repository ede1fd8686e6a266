// The asset manifest: every sprite, font and sound the game names, by that name.
//
// The headless backend needs only the numbers here (sizes, origins, collision boxes); the SDL
// backend and screenshots also load the files the entries point at.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/name_map.hpp"
#include <vector>

namespace plat {

enum class Shape { Rect, Circle };

struct SpriteInfo {
    std::string name;
    std::string image;        // path of the PNG strip, relative to the assets folder
    int frames = 1;           // frames side by side in the strip
    int width = 0, height = 0; // one frame
    double xorigin = 0, yorigin = 0;
    // Collision box in frame pixels, edges inclusive, as the art marks it.
    int bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
    Shape shape = Shape::Rect;
};

struct FontInfo {
    std::string name;
    std::string file; // relative to the assets folder
    int size = 16;
};

struct SoundInfo {
    std::string name;
    std::string file; // relative to the assets folder
};

class Manifest {
public:
    // Reads DIR/manifest.json. Throws std::runtime_error naming the file and the bad entry.
    static Manifest load(const std::filesystem::path& dir);

    const std::filesystem::path& dir() const { return dir_; }
    // -1 when the name is unknown.
    int sprite(std::string_view name) const;
    int font(std::string_view name) const;
    int sound(std::string_view name) const;
    // As above, but throw std::runtime_error naming a missing asset.
    int need_sprite(std::string_view name) const;
    int need_font(std::string_view name) const;
    int need_sound(std::string_view name) const;

    const std::vector<SpriteInfo>& sprites() const { return sprites_; }
    const std::vector<FontInfo>& fonts() const { return fonts_; }
    const std::vector<SoundInfo>& sounds() const { return sounds_; }

    void add_sprite(SpriteInfo s);
    void add_font(FontInfo f);
    void add_sound(SoundInfo s);

private:
    std::filesystem::path dir_;
    std::vector<SpriteInfo> sprites_;
    std::vector<FontInfo> fonts_;
    std::vector<SoundInfo> sounds_;
    NameMap<int> sprite_ids_, font_ids_, sound_ids_;
};

// The folder that holds manifest.json: MORBRINDLE_ASSETS, then next to the executable
// (build tree), then the installed data folder. Empty when none is found.
std::filesystem::path find_assets_dir(const char* argv0);

} // namespace plat
