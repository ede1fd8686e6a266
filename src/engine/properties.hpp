// Room code: a placed instance's own properties, applied right after its creation handler.
#pragma once

#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/kind.hpp"
#include "engine/instance.hpp"

namespace eng {

// Sets a built-in field (hspeed, image_speed, depth, ...) or one of the kind's own fields.
// Returns an empty string on success, otherwise what is wrong ("obj_blade has no field v_speed").
std::string apply_property(Instance& inst, const std::string& name, const PropertyValue& value);

// The same check without a world: may this kind take this property?
std::string check_property(const KindDef& kind, const std::string& name, const PropertyValue& value);

// Every property this kind takes: the built-in fields, then the kind's own.
std::vector<std::string> property_names(const KindDef& kind);
// Only the built-in fields that every kind takes.
std::vector<std::string> builtin_property_names();

} // namespace eng
