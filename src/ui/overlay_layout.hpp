// Where things sit on the overlay: the 480 by 270 surface every screen and heading is drawn
// on, whatever the window's size.
#pragma once

#include "platform/platform.hpp"

namespace ui {

inline constexpr double kOverlayWidth = plat::kOverlayWidth;
inline constexpr double kOverlayHeight = plat::kOverlayHeight;
// The overlay's middle column: centred texts, headings and pictures stand on it.
inline constexpr double kOverlayCentreX = kOverlayWidth / 2;

} // namespace ui
