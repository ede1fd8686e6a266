/*
 * Multiplies a room's piece and cell counts by fixed costs per unit, and throws with the figures
 * written out when the sum passes the limit.
 */
#include "rooms/map_budget.hpp"

#include <stdexcept>

namespace rooms {

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// 1234567 as "1,234,567".
std::string grouped(std::size_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come divide by three: in 1234567 that is
        // before the 2, with six left, and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

// For example, 262,144 pieces and as many cells come to 242,221,056 bytes, about 231 MB, which
// still passes.
std::size_t estimated_bytes(const RoomCost& cost) {
    return cost.instances * kBytesPerPiece + cost.cells * kBytesPerCell;
}

void check_room_cost(const std::string& label, const RoomCost& cost) {
    const std::size_t bytes = estimated_bytes(cost);
    if (bytes <= kMaxRoomBytes) return;
    throw std::runtime_error(label + ": the room would take about " + grouped(bytes / kMegabyte) +
                             " MB of memory to play (" + grouped(cost.instances) + " pieces at about " +
                             std::to_string(kBytesPerPiece) + " bytes each, and " + grouped(cost.cells) +
                             " painted cells at " + std::to_string(kBytesPerCell) + "), more than the " +
                             grouped(kMaxRoomBytes / kMegabyte) + " MB a room may take; paint ground and water "
                             "with tiles that merge, or split the room");
}

} // namespace rooms
