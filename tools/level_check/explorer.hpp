// The level check's explorer: the real game, in this process, driven from every place the box
// comes to rest. From the start and from each resting place found it tries every macro, and
// notes where the box comes to rest again, which stones it holds by then, and whether it died
// or finished. A place is a dead end when neither the exit nor a death can be reached from it:
// the player is stuck with only the restart key.
//
// Each try starts the level afresh and puts the box in its place with the stones it holds, so
// moving pieces start their rounds again: waits before a move meet them later in their round,
// and a place where the box rides a lift is tried but not judged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace level_check {

struct CheckOptions {
    std::filesystem::path assets;   // the built assets folder
    std::string room;               // level_N
    std::filesystem::path map_file; // played as `room`; empty: the level's own map
    std::uint64_t seed = 1;
    int budget = 5000;              // resting places tried at most
    // The drop as it was before it was mended (into rock at a seam), for the check's own test.
    bool old_drop = false;
    // Start from here instead of the level's start (x, y); stones taken as the list says.
    bool from_given = false;
    double from_x = 0, from_y = 0;
    std::uint32_t from_taken = 0;
    // Where the whole-room picture goes; empty: none is made.
    std::filesystem::path picture;
};

// A resting place, with what the box holds there.
struct Place {
    double x = 0, y = 0;
    std::uint32_t taken = 0; // a bit for each stone of the level, by its order in the map
    bool bars_off = false;
};

struct Node {
    Place place;
    int parent = -1; // the node it was first reached from, and by which macro
    int macro = -1;
    bool expanded = false;
    bool in_rock = false; // the box rests inside ground: a drop buried it
    bool in_water = false; // it rests under water, where it drowns if it stays
    bool moving = false;   // it never came to rest, or rests on a lift: not judged
    bool finishes = false, dies = false;
    std::vector<int> next;
};

// A fall whose landing lay below the view as the box left the ground.
struct BlindDrop {
    double from_x, from_y, to_x, to_y;
    double below_view; // how far below the view's bottom edge the box landed
};

// Places side by side with the same fault, told by the one with the shortest route.
struct Finding {
    int node;
    std::string what; // "dead end" or "box buried in ground"
    int fewest_stones = 0, most_stones = 0;
    double left = 0, right = 0; // the places' span on their floor
};

struct CheckResult {
    std::string room;
    int stones = 0;
    std::vector<Node> nodes;
    std::vector<Finding> findings;
    std::vector<BlindDrop> blind_drops;
    long frames = 0, tries = 0;
    bool finished_somewhere = false;
    bool budget_ran_out = false;
    // The inputs from the start to a node, as macro names.
    std::vector<std::string> route(int node) const;
};

class Explorer {
public:
    explicit Explorer(const CheckOptions& options);
    ~Explorer();
    CheckResult run();
    // The whole room with the findings and blind drops marked, as a PNG.
    bool picture(const CheckResult& result, const std::filesystem::path& png);
    struct Game; // the game being driven

private:
    std::unique_ptr<Game> game_;
    CheckOptions options_;
};

} // namespace level_check
