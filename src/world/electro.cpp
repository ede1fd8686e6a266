#include "world/electro.hpp"

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "shell/globals.hpp"
#include "shell/sound.hpp"
#include "world/queries.hpp"
#include "terrain/tiling.hpp"

namespace world {

namespace {

constexpr double kFade = 0.02;

template <class Bar>
bool live(eng::World& w) {
    const Bar* first = first_of<Bar>(w);
    return first && first->electro_bar_status == 1;
}

// One bar kind's part of throwing a switch.
template <class Bar>
void switch_off(eng::World& w) {
    if (!any_of<Bar>(w)) return;
    for (obj_electro_bar_switch* s : all_of<obj_electro_bar_switch>(w)) {
        create_of<obj_switch_animation>(w, s->x, s->y);
        s->set_sprite(kSwitchSafeSprite);
    }
    // However far away, every bar fades from the next frame on, and every sign follows.
    for (Bar* bar : all_of<Bar>(w)) bar->electro_bar_status = 0;
}

template <class Bar>
void hum(eng::World& w) {
    const Bar* first = first_of<Bar>(w);
    if (first && first->electro_bar_status != 0) shell::play_effect(w, "snd_electro_bar_switch");
}

} // namespace

void ElectroBar::start(Axis axis) {
    const long pick = world().rng().whole(static_cast<long>(kElectroBarSpeeds.size()) - 1);
    e_speed = kElectroBarSpeeds[static_cast<std::size_t>(pick)];
    electro_bar_status = 1;
    image_speed = 0.5; // a crackle every other frame; every frame would only flicker
    head(*this, axis, e_speed);
}

void ElectroBar::on_frame() {
    if (electro_bar_status == 1) return;
    image_alpha -= kFade;
    if (eng::rle(image_alpha, 0)) destroy();
}

// A long bar repeats its spark along its length rather than smearing one spark across it.
void ElectroBar::on_draw() { terrain::draw_tiled(*this, sprite_index); }

void ElectroBar::fields(eng::FieldVisitor& v) {
    v.field("e_speed", e_speed);
    v.field("electro_bar_status", electro_bar_status);
}

void obj_electro_bar_status_indicator::on_create() {
    image_speed = 0.3;
    danger_ = world().assets().sprite("sp_status_indicator_DANGER");
    safe_ = world().assets().sprite("sp_status_indicator_SAFE");
}

int obj_electro_bar_status_indicator::sign() const {
    eng::World& w = world();
    bool danger = false;
    if (any_of<obj_electro_bar>(w)) danger = live<obj_electro_bar>(w);
    else if (any_of<obj_electro_bar_vertical>(w)) danger = live<obj_electro_bar_vertical>(w);
    return danger ? danger_ : safe_;
}

void obj_electro_bar_status_indicator::on_frame() { sprite_index = sign(); }

void obj_switch_animation::on_destroy() {
    for (obj_electro_bar_switch* s : all_of<obj_electro_bar_switch>(world())) s->set_sprite(kSwitchSafeSprite);
}

void throw_switch(eng::Instance& box, eng::Instance&) {
    eng::World& w = box.world();
    // Each bar kind still live gives its own crack, so both kinds together sound twice.
    hum<obj_electro_bar>(w);
    hum<obj_electro_bar_vertical>(w);
    switch_off<obj_electro_bar>(w);
    switch_off<obj_electro_bar_vertical>(w);
}

} // namespace world
