// Pictures and fonts opened the way the game opens them, all the way through: a file cut or
// spoilt past its header reads as whole until it is decoded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plat {

struct DecodedPicture {
    int width = 0, height = 0;
    std::string problem; // empty when the picture decoded
};

// Decodes each whole picture (the start-up check's one full read of them), several at once on
// worker threads: the shipped pictures are some 80 MB of pixels.
std::vector<DecodedPicture> decode_pictures(const std::vector<std::filesystem::path>& files);

// Empty when the font opens at every one of `sizes` and can measure a line of text; else what
// the font library said.
std::string font_problem_at_sizes(const std::filesystem::path& file, const std::vector<int>& sizes);

} // namespace plat
