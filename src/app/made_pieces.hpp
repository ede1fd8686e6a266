// Every kind a designer places, made by the game in a level whose map sets none of their fields:
// what an editor should show as each field's starting value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/kind.hpp"
#include "platform/assets.hpp"

namespace app {

struct MadeField {
    std::string name;
    std::string type;  // int, float, bool or string, as the editor names them
    std::string value; // as the editor writes it
};

// A kind's own fields in the order it lists them, with the values they hold.
class FieldList final : public eng::FieldVisitor {
public:
    void field(std::string_view name, double& v) override;
    void field(std::string_view name, int& v) override;
    void field(std::string_view name, bool& v) override;
    void field(std::string_view name, std::string& v) override;
    std::vector<MadeField> fields;
};

// How the level is laid out: which level it plays as, the seed, how far every piece is moved
// from its first place and how many times its sprite's size it is. Two layouts that differ in
// each show which fields a kind works out from where and how big it is, or draws at random.
struct Layout {
    int level = 1;
    std::uint64_t seed = 1;
    double shift = 0;
    double scale = 1;
};

// Every kind with the placeable trait, by name, with its fields as they stand once the level's
// room has been entered. Throws std::runtime_error when the game cannot start.
std::map<std::string, std::vector<MadeField>> make_placeable_pieces(const plat::Manifest& assets, const Layout& layout);

// The placeable kinds of a registry in the order they were registered.
std::vector<const eng::KindDef*> placeable_kinds(const eng::KindRegistry& kinds);

} // namespace app
