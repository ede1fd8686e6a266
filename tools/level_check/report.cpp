/*
 * Turns the result of one exploration into text and a verdict. check_one() builds the explorer,
 * runs it, has the picture made if a path was given, and then writes the lines from describe()
 * followed by a one-line summary. Findings decide the verdict, while blind drops are reported
 * without affecting it.
 */
#include "level_check/report.hpp"

#include <bit>
#include <cstdlib>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/game.hpp"

namespace level_check {

namespace {

std::string at(double x, double y) {
    std::ostringstream s;
    s << "(" << std::lround(x) << ", " << std::lround(y) << ")";
    return s.str();
}

std::string route_text(const CheckResult& r, int node) {
    std::string out = "start";
    for (const std::string& m : r.route(node)) out += ", " + m;
    return out;
}

} // namespace

// Writes one line for each finding and each blind drop, and returns an empty text when there are
// none.
std::string describe(const CheckResult& r) {
    std::ostringstream s;
    for (const Finding& f : r.findings) {
        const Place& p = r.nodes[static_cast<std::size_t>(f.node)].place;
        s << r.room << ": " << f.what << " at " << at(p.x, p.y);
        // The span is left out for a single spot, where both ends are equal; likewise, one stone
        // count is given unless it varies, as in 1 to 3 of 5.
        if (f.right > f.left) s << " (its floor from x " << std::lround(f.left) << " to " << std::lround(f.right) << ")";
        s << " holding " << f.fewest_stones;
        if (f.most_stones > f.fewest_stones) s << " to " << f.most_stones;
        s << " of " << r.stones << " stones; inputs: " << route_text(r, f.node) << "\n";
    }
    for (const BlindDrop& d : r.blind_drops)
        s << r.room << ": blind drop from " << at(d.from_x, d.from_y) << " to " << at(d.to_x, d.to_y) << ", landing "
          << std::lround(d.below_view) << " below the view\n";
    return s.str();
}

bool check_one(const CheckOptions& options, std::ostream& out) {
    // Declared outside the try block, so it outlives the explorer, whose marks refer to it, and is
    // still there for the summary.
    CheckResult r;
    try {
        Explorer e(options);
        r = e.run();
        if (!options.picture.empty() && !e.picture(r, options.picture))
            throw std::runtime_error("could not write the picture " + options.picture.string());
    } catch (const app::StartError& e) {
        // Passed on as a standard exception carrying the same message, so a caller that catches
        // std::exception can print it.
        throw std::runtime_error(e.message);
    }
    int dead = 0, buried = 0;
    // Counts by the exact wording set in add_findings(); whatever is not a dead end goes to the
    // buried ones.
    for (const Finding& f : r.findings) (f.what == "dead end" ? dead : buried) += 1;
    out << describe(r);
    // Being set is enough, even to an empty value, to list every place.
    if (std::getenv("LEVEL_CHECK_PLACES"))
        for (const Node& n : r.nodes)
            out << "  place " << at(n.place.x, n.place.y) << " taken " << n.place.taken << (n.expanded ? "" : " (not tried)")
                << (n.dies ? " dies" : "") << (n.finishes ? " finishes" : "") << "\n";
    out << r.room << (options.map_file.empty() ? "" : " (" + options.map_file.string() + ")") << ": " << r.nodes.size()
        << " places, " << r.tries << " tries, " << r.frames << " frames; " << dead << " dead end" << (dead == 1 ? "" : "s")
        << ", " << buried << " buried, " << r.blind_drops.size() << " blind drop" << (r.blind_drops.size() == 1 ? "" : "s")
        << (r.finished_somewhere ? "; finished" : "; never finished")
        << (r.budget_ran_out ? " (the budget ran out before every place was tried)" : "")
        << (options.picture.empty() ? "" : "; picture " + options.picture.string()) << "\n";
    // True means no dead end and no buried box, even if the budget ran out or no try reached a
    // finish.
    return r.findings.empty();
}

} // namespace level_check
