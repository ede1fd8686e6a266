/*
 * Walks a line of rooms and draws the screen that stands in each. The player's place is kept
 * nowhere but in the current room's name: chain_place turns that name into a number, and the two
 * navigation buttons ask for the neighbouring room and go there. On a screen, on_frame raises
 * alpha, on_end_frame opens the store link on a tap without leaving the room, and on_draw_overlay
 * lays the veil before calling the page's own draw_page.
 */
#include "menus/promotion.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "menus/links.hpp"
#include "menus/menu_draw.hpp"
#include "ui/overlay_layout.hpp"
#include "ui/texts.hpp"

namespace menus {

namespace {

// The introduction's name is also the start of every picture's name, so chain_place compares it
// whole and tests the longer prefix separately.
constexpr std::string_view kIntro = "rm_get_our_another_title";
constexpr std::string_view kPicturePrefix = "rm_get_our_another_title_img_";
constexpr int kPictures = 9;

std::string picture_room(int n) { return std::string(kPicturePrefix) + std::to_string(n); }

// The picture number of a room of the chain, 0 for the introduction, -1 outside the chain.
int chain_place(std::string_view room) {
    // Picture names end in a plain number: "rm_get_our_another_title_img_3" gives 3. A missing
    // number, trailing letters as in "img_3x", or a number outside 1 to 9 gives -1. In particular
    // "img_0" is refused, so it can't pass for the introduction's 0.
    if (room == kIntro) return 0;
    if (room.substr(0, kPicturePrefix.size()) != kPicturePrefix) return -1;
    // The prefix has matched by now, so the room name is at least that long and this substr can't
    // throw.
    std::string_view digits = room.substr(kPicturePrefix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > kPictures) return -1;
    return n;
}

const ui::SharedTexts& words(eng::World& w) { return ui::shared_texts(lang(w)); }
// A little under a quarter, so the words beneath find room; its hit rectangle stays as it was.
constexpr double kPictureScale = 0.23;

// One half of a shadowed line. It is apart from white() so that a page can draw its icon between
// the two; callers put the black copy 2 lower and draw it first.
void black(eng::World& w, double x, double y, std::string_view text, double alpha) {
    plain_text(w, "fnt_d3_xsmall", x, y, text, plat::kBlack, alpha, 5, 1000);
}
void white(eng::World& w, double x, double y, std::string_view text, double alpha) {
    plain_text(w, "fnt_d3_xsmall", x, y, text, plat::kWhite, alpha, 5, 1000);
}

} // namespace

// From picture 2 on, the name is the number less one. Picture 1 needs its own case, because
// picture_room(0) would name a room that chain_place does not accept.
std::string promotion_back_from(std::string_view room) {
    const int n = chain_place(room);
    if (n < 0) return {};
    if (n == 0) return "rm_main_menu";
    if (n == 1) return std::string(kIntro);
    return picture_room(n - 1);
}

// The introduction counts as 0, so the same sum leads from it to picture 1. Picture 8 leads to 9,
// and 9 has no successor. A room outside the chain gives an empty string too.
std::string promotion_next_from(std::string_view room) {
    const int n = chain_place(room);
    if (n < 0 || n >= kPictures) return {};
    return picture_room(n + 1);
}

void PromotionScreen::on_frame() { grow(alpha, 0.05, 1); }

void PromotionScreen::on_end_frame() {
    if (button.update(world())) world().system().open_link(store_page(Links::other_game));
}

void PromotionScreen::on_draw_overlay() {
    x = button.button_x;
    y = button.button_y;
    // The veil follows alpha only up to 0.7, then stands still while the page goes on to full
    // strength: at alpha 0.5 both are at 0.5, at alpha 1 the veil is at 0.7. It is drawn first so
    // that it darkens what lies behind and not the page.
    dim(world(), std::min(alpha, 0.7));
    draw_page();
    world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void PromotionScreen::fields(eng::FieldVisitor& v) {
    button.fields(v);
    v.field("alpha", alpha);
}

void obj_get_our_another_title::on_create() { button.setup(ui::kOverlayCentreX, 130, 102, 102); }

void obj_get_our_another_title::draw_page() {
    eng::World& w = world();
    const ui::SharedTexts& t = words(w);
    const double a = alpha;
    // Each faint word lies just under the lines it echoes, never behind them.
    glow_text(w, "fnt_d3_big", ui::kOverlayCentreX, 50, t.superb_title, a, 0.5, 600);
    glow_text(w, "fnt_d3_xbig", ui::kOverlayCentreX, 110, t.other_game, a, 0.5, 600);
    glow_text(w, "fnt_d3_big", ui::kOverlayCentreX, 228, t.revenge_and_love, a, 0.5, 600);
    shadow_text(w, "fnt_d3_xsmall", ui::kOverlayCentreX, 16, 18, t.not_over_yet, a, 1000);
    shadow_text(w, "fnt_d3_xsmall", ui::kOverlayCentreX, 35, 37, t.get_another, a, 1000);
    // The icon lies between the bottom lines' shadows and their white texts.
    black(w, ui::kOverlayCentreX, 197, t.other_game, a);
    black(w, ui::kOverlayCentreX, 217, t.other_game_line, a);
    draw(w, "sp_KVT_icon_back_glow", ui::kOverlayCentreX, 130, 0.9, 0.9, a);
    draw(w, "sp_KVT_icon", ui::kOverlayCentreX, 130, 0.2, 0.2, a);
    // The pressed look shares the icon's place and scale, so it covers the icon exactly; change
    // all three together.
    if (button.button_pressed == 1) draw(w, "sp_KVT_icon_feedback", ui::kOverlayCentreX, 130, 0.2, 0.2);
    white(w, ui::kOverlayCentreX, 195, t.other_game, a);
    white(w, ui::kOverlayCentreX, 215, t.other_game_line, a);
}

void PromotionPicture::on_create() { button.setup(ui::kOverlayCentreX, 133, 320, 180); }

void PromotionPicture::draw_page() {
    eng::World& w = world();
    const ui::SharedTexts& t = words(w);
    const double a = alpha;
    // Pictures 1 to 8 use entries 0 to 7. The clamp keeps the index in that range: a picture of 0
    // would read entry 0, and 9 would read entry 7.
    const ui::PromotionPage& page = t.promotion[static_cast<std::size_t>(std::clamp(picture, 1, 8) - 1)];
    glow_text(w, "fnt_d3_xbig", ui::kOverlayCentreX, -5, t.other_game, a, 0.5, 600);
    // The headline and the tagline share the strip under the picture, one above the other.
    glow_text(w, "fnt_d3_big", ui::kOverlayCentreX, 210, page.headline, a, 0.5, 1000);
    shadow_text(w, "fnt_d3_small", ui::kOverlayCentreX, 3, 6, t.other_game, a, 1000);
    draw(w, "sp_KVT_img_glow", ui::kOverlayCentreX, 133, 1, 1, a);
    // The sprite's name is built from the number, so picture 3 draws "sp_KVT_img_3". The clamp
    // above does not reach this name.
    draw(w, "sp_KVT_img_" + std::to_string(picture), ui::kOverlayCentreX, 133, kPictureScale, kPictureScale, a);
    if (button.button_pressed == 1) draw(w, "sp_KVT_img_feedback", ui::kOverlayCentreX, 133, kPictureScale, kPictureScale);
    shadow_text(w, "fnt_d3_xsmall", ui::kOverlayCentreX, 248, 250, page.tagline, a, 1000);
}

// Centred on the store badge drawn below at the same point, not on the icon, so a tap on the icon
// does nothing here. Move the badge and this rectangle together.
void obj_another_title_img_9::on_create() { button.setup(ui::kOverlayCentreX, 216, 116, 45); }

void obj_another_title_img_9::draw_page() {
    eng::World& w = world();
    const ui::SharedTexts& t = words(w);
    const double a = alpha;
    black(w, ui::kOverlayCentreX, 135, t.other_game, a);
    black(w, ui::kOverlayCentreX, 155, t.other_game_line, a);
    draw(w, "sp_KVT_icon_back_glow", ui::kOverlayCentreX, 67, 0.9, 0.9, a);
    draw(w, "sp_KVT_icon", ui::kOverlayCentreX, 67, 0.2, 0.2, a);
    white(w, ui::kOverlayCentreX, 133, t.other_game, a);
    white(w, ui::kOverlayCentreX, 153, t.other_game_line, a);
    draw(w, "sp_google_play_badge_background", 0, 180, 1, 1, a);
    draw(w, "sp_google_play_badge", ui::kOverlayCentreX, 216, 0.182, 0.182, a);
    plain_text(w, "fnt_d3", ui::kOverlayCentreX, 250, t.badge_credit, plat::kBlack, a, 5, 1000);
}

void obj_another_title_back_button::on_create() {
    button.setup(40, 135, 70, 70);
    look.sprite = world().assets().sprite("sp_nav_button");
    look.feedback = world().assets().sprite("sp_nav_button_feedback");
    look.xscale = look.yscale = 1.5;
}

// The target is worked out from the current room at the moment of the tap, so one kind of button
// serves the whole chain. An empty answer leaves the player where they are.
void obj_another_title_back_button::act() {
    const std::string back = promotion_back_from(world().room().name);
    if (!back.empty()) world().goto_room(back);
}

// The back key takes the same path as a tap, so on the introduction it leads to the main menu.
void obj_another_title_back_button::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage == eng::KeyStage::Released && key == plat::Key::Back) act();
}

void obj_another_title_next_button::on_create() {
    button.setup(440, 135, 70, 70);
    look.sprite = world().assets().sprite("sp_nav_button");
    look.feedback = world().assets().sprite("sp_nav_button_feedback");
    look.xscale = -1.5; // the back arrow, turned to point onward
    look.yscale = 1.5;
}

// On picture 9 the answer is empty and a tap changes nothing.
void obj_another_title_next_button::act() {
    const std::string next = promotion_next_from(world().room().name);
    if (!next.empty()) world().goto_room(next);
}

} // namespace menus
