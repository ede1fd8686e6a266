// A map from names to values that is asked with a string_view without building a string:
// handlers look sprites, sounds and kinds up by name every frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace plat {

struct NameHash {
    using is_transparent = void;
    // The same numbers std::hash<std::string> gives, so a map keeps the order it had.
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

} // namespace plat
