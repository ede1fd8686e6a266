#include "app/subsystems.hpp"

#include "box/register.hpp"
#include "menus/register.hpp"
#include "pause/register.hpp"
#include "progression/register.hpp"
#include "shell/register.hpp"
#include "terrain/register.hpp"
#include "world/register.hpp"

namespace app {

void register_all_kinds(eng::KindRegistry& kinds) {
    shell::register_kinds(kinds);
    terrain::register_kinds(kinds);
    box::register_kinds(kinds);
    // After the box: the level pieces add the box's handlers for the exit and the switch.
    world::register_kinds(kinds);
    progression::register_kinds(kinds);
    pausing::register_kinds(kinds);
    menus::register_kinds(kinds);
}

} // namespace app
