// The tiny asset folder under tests/fixtures/platform: a two-frame marker sprite, a font, and
// sounds of known length (plus entries whose files are missing or are not sounds).
#pragma once

#include <filesystem>

#include "platform/assets.hpp"

namespace platform_fixture {

inline std::filesystem::path dir() { return std::filesystem::path(MORBRINDLE_TEST_FIXTURES) / "platform"; }
inline plat::Manifest load() { return plat::Manifest::load(dir()); }

} // namespace platform_fixture
