#include "menus/links.hpp"

#include "menus/menu_draw.hpp"

namespace menus {

std::string store_page(const std::string& package) {
    return std::string(Links::store) + "/store/apps/details?id=" + package;
}

std::string studio_page() { return std::string(Links::store) + "/store/apps/developer?id=" + Links::studio; }

std::string mail_link() { return std::string("mailto:") + Links::contact; }

std::string share_text(eng::World& w) {
    static const std::string eng =
        "I Invite You To Play This Beautifully Crafted Puzzle Flavor Adventure Game! Morbrindle";
    static const std::string por =
        "Eu convido você para jogar este jogo de aventura de sabor de quebra-cabeça belamente Crafted! Morbrindle";
    static const std::string spa =
        "¡Te invito a jugar a este juego de aventura de sabores de rompecabezas bellamente diseñado! Morbrindle";
    const std::string* invitation = pick(lang(w), eng, por, spa);
    if (!invitation) return {};
    return *invitation + " " + store_page(Links::this_game);
}

} // namespace menus
