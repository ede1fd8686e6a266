// The camera: keeps view 0 inside the room and eases it towards the box in levels, or towards
// the wandering menu camera target in menu rooms.
#pragma once

#include "engine/instance.hpp"

namespace shell {

struct obj_cameras : eng::Instance {
    double shake = 0; // amplitude of a random view offset; decays by a tenth each frame

    void on_create() override;
    void on_frame() override;
    void fields(eng::FieldVisitor& v) override;

private:
    eng::KindId box_ = eng::kNoKind;
};

} // namespace shell
