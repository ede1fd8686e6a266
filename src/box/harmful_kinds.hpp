// Everything in a level that breaks the box on touch, by kind name. The box registers one
// overlap handler per name; a kind that is not built yet simply never hurts until it is.
#pragma once

#include <span>
#include <string_view>

namespace box {

std::span<const std::string_view> harmful_kind_names();

// The one hazard whose hit also places the hurt flash at the box.
extern const std::string_view kHurtFlashKind;

} // namespace box
