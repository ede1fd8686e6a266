// The shipped files, checked once at start-up before a window opens: a missing sprite or a
// garbage font would otherwise only warn when first used, and the game would play on with an
// invisible hero or no text. Each picture is decoded whole and each font opened at the sizes the
// game uses; sounds are walked from header to end (a WAV's data, an Ogg's pages), and every room
// that has a map must find it. A cut or spoilt file shows only so.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets.hpp"

namespace app {

// One line per broken file, "PATH: what is wrong"; empty when every file is sound. Pictures whose
// bytes `known_pictures` lists as decoded before are not decoded again; the list is written anew
// when every file is sound (see app/known_pictures.hpp). Without it, every picture is decoded.
std::vector<std::string> check_asset_files(const plat::Manifest& assets,
                                           const std::filesystem::path& known_pictures = {});

} // namespace app
