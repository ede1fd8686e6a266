/*
 * Counts the pieces placed in a room and judges from the counts whether it can be finished as a
 * level. The counting goes through the kind registry, so a kind derived from a piece counts as
 * that piece. The room is only read; the findings come back as a text, a yes or no, or a level
 * number.
 */
#include "rooms/level_checks.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/kind.hpp"
#include "rooms/stone_counts.hpp"

namespace rooms {

namespace {

struct Piece {
    const char* kind;
    const char* what;
};

constexpr Piece kBox{"obj_box", "box"};
constexpr Piece kStone{"obj_collectable", "stone"};
// The box must stay first: meant_as_level skips the first entry, so a box alone does not make a
// room a level.
constexpr std::array<Piece, 4> kOnePieces = {kBox, Piece{"obj_level_completed", "exit"},
                                             Piece{"obj_exit_gate", "gate"}, Piece{"obj_collectables_HUD", "stone counter"}};

// Instances of the kind or of a kind made from it.
int count_of(const eng::RoomDef& room, const eng::KindRegistry& kinds, const char* kind) {
    const eng::KindId id = kinds.find(kind);
    if (id == eng::kNoKind) return 0;
    return static_cast<int>(std::count_if(room.instances.begin(), room.instances.end(), [&](const eng::PlacedInstance& p) {
        const eng::KindId k = kinds.find(p.kind);
        if (k == eng::kNoKind) return false;
        const auto& up = kinds.def(k).ancestors;
        return k == id || std::find(up.begin(), up.end(), id) != up.end();
    }));
}

} // namespace

std::string missing_level_pieces(const eng::RoomDef& room, const eng::KindRegistry& kinds, int level) {
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    for (const Piece& p : kOnePieces)
        if (count_of(room, kinds, p.kind) == 0) add(std::string("no ") + p.what + " (" + p.kind + ")");
    // Stones are held against the level's need, not just looked for: with 1 placed and 3 needed,
    // the text says "1 stone" and gives both numbers.
    const int stones = count_of(room, kinds, kStone.kind), needed = stones_in_level(level);
    if (stones < needed)
        add(std::to_string(stones) + " stone" + (stones == 1 ? "" : "s") + " (" + kStone.kind + ") where level " +
            std::to_string(level) + " needs " + std::to_string(needed) + " to open its gate");
    return out;
}

bool meant_as_level(const eng::RoomDef& room, const eng::KindRegistry& kinds) {
    if (count_of(room, kinds, kStone.kind) > 0) return true;
    return std::any_of(kOnePieces.begin() + 1, kOnePieces.end(), [&](const Piece& p) { return count_of(room, kinds, p.kind) > 0; });
}

int level_of_room_name(const std::string& name) {
    constexpr std::string_view prefix = "level_";
    if (name.rfind(prefix, 0) != 0) return 0;
    int n = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    // All the rest of the name must be the number: level_7_locked leaves text over and level_07
    // starts with a zero, so both give 0.
    if (ec != std::errc{} || end != last || first == last || *first == '0') return 0;
    return stones_in_level(n) > 0 ? n : 0;
}

} // namespace rooms
