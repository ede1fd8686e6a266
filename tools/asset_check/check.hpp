// Checks a built asset folder against its manifest, the way the game will read it: every
// sprite strip has the size its frames promise and no empty frame, every collision box lies
// inside its frame, every font opens and has every letter the languages' catalogues use, and every
// sound is a 16-bit WAV that is neither silent nor clipped, or an Ogg Vorbis file of the
// synthesisers' rate.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetcheck {

// One message per problem, each naming the asset. Empty when all is well.
std::vector<std::string> check_built_assets(const std::filesystem::path& dir);

} // namespace assetcheck
