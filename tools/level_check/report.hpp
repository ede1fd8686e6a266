// One level checked and told: its findings with their places and routes, its blind drops, and
// its picture when one was asked for.
#pragma once

#include <ostream>
#include <string>

#include "level_check/explorer.hpp"

namespace level_check {

// The findings in words, one to a line, as check_one prints them.
std::string describe(const CheckResult& r);

// Checks one level; true when it has no dead end and no buried box.
bool check_one(const CheckOptions& options, std::ostream& out);

} // namespace level_check
