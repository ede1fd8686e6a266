/*
 * Registers the menu object types with the engine, each under its own type name, and gives them
 * their default sprites and depths. The overlay of a screen is layered by these depths alone: a
 * veil first, then art, then controls, then the few things that must stay in front. Moving a kind
 * to another level therefore changes what it covers, and has to be weighed against the other kinds
 * that share its screen.
 */
#include "menus/register.hpp"

#include "engine/kind.hpp"
#include "menus/developer_info.hpp"
#include "menus/exit_question.hpp"
#include "menus/language.hpp"
#include "menus/main_menu.hpp"
#include "menus/play_button.hpp"
#include "menus/promotion.hpp"
#include "menus/promotion_icon.hpp"
#include "menus/rating.hpp"
#include "menus/side_column.hpp"

namespace menus {

// Depth orders the overlay drawers of a screen, larger first: each screen's dimming lies
// under its art, and its controls over both.
namespace depth {
// Also the depth of kinds that draw a veil and art together, such as the like question. Within
// such a kind its own drawing code sets the order: dimming first, then the picture.
constexpr double kVeil = 100;    // the dimming screens and the start control's veil
constexpr double kArt = 50;      // questions, titles, pictures
constexpr double kControls = 0;
constexpr double kOnTop = -10;   // the box walking in front of the menu, and No over Yes
} // namespace depth

// The kinds marked invisible carry no depth, since depth matters only among kinds that draw.
void register_kinds(eng::KindRegistry& k) {
    // Main menu.
    k.add<obj_random_background_for_main_menu>("obj_random_background_for_main_menu").invisible();
    k.add<obj_title>("obj_title").sprite("sp_title").depth(depth::kArt);
    k.add<obj_main_menu_animation>("obj_main_menu_animation").sprite("sp_main_menu_animation").depth(depth::kArt);
    // The play button is a control but sits at the veil's depth, 100. At 0 it would be drawn after
    // the title at 50, and its veil would cover the title.
    k.add<obj_play_button>("obj_play_button").sprite("sp_play_button").depth(depth::kVeil);
    k.add<object128>("object128").sprite("sp_object128").depth(depth::kArt);
    k.add<obj_box_main_menu>("obj_box_main_menu").sprite("sp_box").depth(depth::kOnTop);
    // One below the box: at -11 the eyes are drawn after the box at -10. At equal depth nothing
    // here would keep them in front of it.
    k.add<obj_box_eye_animation_main_menu>("obj_box_eye_animation_main_menu").sprite("sp_box_eyes").depth(depth::kOnTop - 1);
    // No default sprite: the icon draws its three images by name in its own overlay step.
    k.add<obj_another_title_icon_on_main_menu>("obj_another_title_icon_on_main_menu").depth(depth::kControls);
    // The four side controls share the icon's depth. They need no order among themselves because
    // their places on the screen are kept apart.
    k.add<obj_lang_button_in_menu>("obj_lang_button_in_menu").sprite("sp_language_button").depth(depth::kControls);
    k.add<obj_mute_button>("obj_mute_button").sprite("sp_sound_button").depth(depth::kControls);
    k.add<obj_developer_info_button>("obj_developer_info_button").sprite("sp_developer_info_button").depth(depth::kControls);
    k.add<obj_share_button>("obj_share_button").sprite("sp_share_button").depth(depth::kControls);
    k.add<obj_exit_game_question_trigger>("obj_exit_game_question_trigger").invisible();
    // Does all its work in on_create and has nothing to show.
    k.add<obj_rate_us_trigger>("obj_rate_us_trigger").invisible();

    // Language choice.
    k.add<obj_language_buttons_in_menu>("obj_language_buttons_in_menu").depth(depth::kArt);
    k.add<obj_language_buttons>("obj_language_buttons").depth(depth::kArt);
    k.add<obj_back_from_lang_room>("obj_back_from_lang_room").sprite("sp_nav_button").depth(depth::kControls);

    // Exit question; its Yes and No also answer the like question.
    k.add<obj_exit_game_question>("obj_exit_game_question").sprite("sp_exit_question").depth(depth::kVeil);
    k.add<obj_exit_yes>("obj_exit_yes").sprite("sp_exit_yes").depth(depth::kControls);
    // At -10 No is drawn after Yes at 0, so it stays whole if their images meet.
    k.add<obj_exit_no>("obj_exit_no").sprite("sp_exit_no").depth(depth::kOnTop);
    k.add<obj_exit_to_main_menu>("obj_exit_to_main_menu").invisible();

    // Developer information.
    k.add<obj_credits_developed_by>("obj_credits_developed_by").sprite("sp_credits_developed_by").depth(depth::kVeil);
    // At 50 the credits come after obj_credits_developed_by at 100, and so lie over whatever that
    // one draws.
    k.add<obj_credits>("obj_credits").sprite("sp_credits").depth(depth::kArt);
    k.add<obj_more_games>("obj_more_games").sprite("sp_more_games").depth(depth::kControls);
    k.add<obj_contact_us_credits>("obj_contact_us_credits").sprite("sp_contact_us").depth(depth::kControls);
    k.add<obj_back_info_to_main_menu>("obj_back_info_to_main_menu").sprite("sp_nav_button").depth(depth::kControls);

    // Rating prompt.
    k.add<obj_like_question>("obj_like_question").sprite("sp_like_question").depth(depth::kVeil);
    // Draws its own dimming as the like question does, so it needs the same depth: the stars at 50
    // and the three answers at 0 must come after it.
    k.add<obj_rate_us_question>("obj_rate_us_question").sprite("sp_rate_us_question").depth(depth::kVeil);
    k.add<obj_five_stars>("obj_five_stars").sprite("sp_star").depth(depth::kArt);
    k.add<obj_sure>("obj_sure").sprite("sp_sure").depth(depth::kControls);
    k.add<obj_later>("obj_later").sprite("sp_later").depth(depth::kControls);
    k.add<obj_contact_us>("obj_contact_us").sprite("sp_contact_us").depth(depth::kControls);

    // The other game's screens.
    k.add<obj_get_our_another_title>("obj_get_our_another_title").depth(depth::kVeil);
    // The picture screens name no sprite, as each draws its page itself. At 100 they stay under
    // the Back and Next buttons at 0.
    k.add<obj_another_title_img_1>("obj_another_title_img_1").depth(depth::kVeil);
    k.add<obj_another_title_img_2>("obj_another_title_img_2").depth(depth::kVeil);
    k.add<obj_another_title_img_3>("obj_another_title_img_3").depth(depth::kVeil);
    k.add<obj_another_title_img_4>("obj_another_title_img_4").depth(depth::kVeil);
    k.add<obj_another_title_img_5>("obj_another_title_img_5").depth(depth::kVeil);
    k.add<obj_another_title_img_6>("obj_another_title_img_6").depth(depth::kVeil);
    k.add<obj_another_title_img_7>("obj_another_title_img_7").depth(depth::kVeil);
    k.add<obj_another_title_img_8>("obj_another_title_img_8").depth(depth::kVeil);
    k.add<obj_another_title_img_9>("obj_another_title_img_9").depth(depth::kVeil);
    // Back and Next share one sprite and one depth, so the depth sets no order between the two.
    k.add<obj_another_title_back_button>("obj_another_title_back_button").sprite("sp_nav_button").depth(depth::kControls);
    k.add<obj_another_title_next_button>("obj_another_title_next_button").sprite("sp_nav_button").depth(depth::kControls);
}

} // namespace menus
