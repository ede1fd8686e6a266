// Where the outward screens send the player: the store, the studio's page and its mailbox.
// They are kept here together, so a new store listing or address is one edit.
#pragma once

#include <string>

#include "engine/world.hpp"

namespace menus {

struct Links {
    // The store that lists the studio's games; its pages hang below this address.
    static constexpr const char* store = "https://play.google.com";
    static constexpr const char* this_game = "com.tervask.morbrindle";
    static constexpr const char* other_game = "com.tervask.korvath";
    // The studio's name on the store, as its developer page's address spells it.
    static constexpr const char* studio = "TERVASK+Game+Studio";
    // The studio's mailbox; .example until the studio names its real one.
    static constexpr const char* contact = "contact@tervask.example";
};

// The store page of a game, by its package identifier.
std::string store_page(const std::string& package);
// The studio's own page on the store, listing all its games.
std::string studio_page();
// A new mail to the studio.
std::string mail_link();
// The invitation of the current language, one space, and this game's store page; empty
// while no language is chosen.
std::string share_text(eng::World& w);

} // namespace menus
