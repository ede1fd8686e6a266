// The shipped files, checked once at start-up before a window opens: a missing sprite or a
// garbage font would otherwise only warn when first used, and the game would play on with an
// invisible hero or no text. Each file is read as far as its header, which is enough to tell a
// whole file from a cut or foreign one and keeps start-up quick.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.hpp"

namespace app {

// One line per broken file, "PATH: what is wrong"; empty when every file is sound.
std::vector<std::string> check_asset_files(const plat::Manifest& assets);

} // namespace app
