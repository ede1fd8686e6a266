// Queries by a kind's class that stay safe when the kind is not registered: w.kind_of<T>() then
// gives kNoKind, which the world reads as "any kind", and a cast of whatever it found would be
// a lie. A room set without the kind simply has none of it.
#pragma once

#include <vector>

#include "engine/world.hpp"

namespace world {

template <class T>
bool registered(const eng::World& w) {
    return w.kind_of<T>() != eng::kNoKind;
}

template <class T>
T* first_of(const eng::World& w) {
    return registered<T>(w) ? w.first<T>() : nullptr;
}

template <class T>
bool any_of(const eng::World& w) {
    return registered<T>(w) && w.exists<T>();
}

template <class T>
std::vector<T*> all_of(const eng::World& w) {
    return registered<T>(w) ? w.all<T>() : std::vector<T*>{};
}

template <class T>
T* create_of(eng::World& w, double x, double y) {
    return registered<T>(w) ? w.create<T>(x, y) : nullptr;
}

} // namespace world
