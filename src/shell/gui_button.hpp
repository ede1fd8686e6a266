// The press-and-release screen button every menu control uses: a rectangle of the 480 by 270
// overlay that acts when the pointer is pressed inside it and then released inside it,
// without having been seen outside in between.
#pragma once

#include <string_view>

#include "engine/instance.hpp"
#include "shell/button_focus.hpp"

namespace shell {

struct GuiButton {
    int button_x = 0, button_y = 0;
    int button_width = 0, button_height = 0;
    int button_left = 0, button_right = 0, button_top = 0, button_bottom = 0;
    int mouse_over = 0;
    int button_pressed = 0; // armed: pressed inside and not seen outside since
    bool safe_start = false; // a question's answer that loses nothing: the keys start here

    // Sets centre and size, and works out the four edges once. For an even size the rectangle
    // reaches one unit further left (or up) of the centre than right (or down).
    void setup(int x, int y, int width, int height);
    bool contains(double px, double py) const;
    // The release rule, run in end-frame. True when the button acts, by a completed tap or by
    // the keys choosing it (see shell/button_focus.hpp); the click has then been played (when
    // the sound is on and the click is not already playing).
    bool update(eng::World& w);
    // The rectangle the keyboard focus knows the button by.
    FocusRect focus_rect() const;
    // Lists the fields, each name followed by `suffix` (a group's "_RESUME", "_ENG", ...).
    void fields(eng::FieldVisitor& v, std::string_view suffix = "");

    struct Look {
        int sprite = -1;
        double xscale = 1, yscale = 1;
        int glow = -1;     // drawn first, at scale 1
        int feedback = -1; // drawn over the image while armed
        double frame = 0;
    };
    // Draws glow, image and (while armed) feedback centred on the button.
    void draw(eng::World& w, const Look& look, bool show_feedback) const;

private:
    bool tapped(const plat::Input& in);
};

// A kind that is one plain button: set `button` and `look` on creation, override act().
struct ScreenButton : eng::Instance {
    GuiButton button;
    GuiButton::Look look;
    bool with_feedback = true;

    virtual void act() {}
    // Texts drawn over the button, if any.
    virtual void draw_texts() {}
    void on_end_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override { button.fields(v); }
};

} // namespace shell
