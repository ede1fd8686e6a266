/*
 * Builds the outgoing addresses and the share message by joining the constants in Links.
 */
#include "menus/links.hpp"

#include "menus/menu_draw.hpp"
#include "ui/texts.hpp"

namespace menus {

// The package enters the query unescaped, so it must already be fit for an address.
std::string store_page(const std::string& package) {
    return std::string(Links::store) + "/store/apps/details?id=" + package;
}

std::string studio_page() { return std::string(Links::store) + "/store/apps/developer?id=" + Links::studio; }

std::string mail_link() { return std::string("mailto:") + Links::contact; }

std::string share_text(eng::World& w) {
    const ui::Texts* t = ui::texts(lang(w));
    if (!t) return {};
    return std::string(t->share_invitation) + " " + store_page(Links::this_game);
}

} // namespace menus
