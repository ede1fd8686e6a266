// The ghost of a level's best try: where the box stood and which picture it showed at each step
// of that try, kept beside the records as ghost_N.bin and drawn, faint, in later tries. It draws
// only: nothing in the game reads it.
//
// The file: "MBG1", then one record of 5 bytes a step: x and y as 16-bit little-endian whole
// units, and the box's picture number (0 to 127), its top bit set when the box faced left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace shell {

struct GhostStep {
    std::int16_t x = 0, y = 0;
    std::uint8_t image = 0;
    bool left = false;
    friend bool operator==(const GhostStep&, const GhostStep&) = default;
};

struct Ghost {
    int level = 0; // 0: none
    std::vector<GhostStep> steps;
};

// Where the box stood, as the ghost keeps it (rounded, held to what 16 bits hold).
GhostStep ghost_step(double x, double y, double image_index, double xscale);

std::filesystem::path ghost_file(const std::filesystem::path& dir, int level);
std::string encode_ghost(const std::vector<GhostStep>& steps);
// Empty when the bytes are not a ghost (wrong mark, cut short, or longer than any try).
std::vector<GhostStep> decode_ghost(const std::string& bytes);
// The level's ghost from `dir`; none when there is no file or it is damaged.
Ghost load_ghost(const std::filesystem::path& dir, int level);
// Through a temporary file and a rename, so a crash never leaves a cut ghost; false on failure.
bool save_ghost(const std::filesystem::path& dir, int level, const std::vector<GhostStep>& steps);

} // namespace shell
