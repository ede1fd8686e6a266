// Sets the globals at start-up, starts the background music, and keeps the music in step with
// the sound switch in every room.
#pragma once

#include "engine/instance.hpp"

namespace shell {

struct obj_global_variables_manager : eng::Instance {
    double lang_see = 0; // the language number read from the settings file

    void on_create() override;
    void on_frame() override;
    void fields(eng::FieldVisitor& v) override { v.field("lang_see", lang_see); }
};

} // namespace shell
