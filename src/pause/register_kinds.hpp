// The pause subsystem's kinds live in namespace pausing: the C library already declares a
// function named pause(), which every file that includes the standard library's <memory> sees,
// and a namespace of that name cannot stand beside it.
#pragma once

namespace pausing {
void register_pause_kinds(); // the pause sign and menu (pause/kinds.cpp)
} // namespace pausing
