// The launchers and what they fire: a gun in the ground that shoots straight up, and two
// senders that shoot across to a receiver placed on their line. Bullets fly through ground.
#pragma once

#include "engine/instance.hpp"

namespace world {

// A launcher fires a burst, one bullet every third of a second, then rests two seconds.
// Timer 0 paces it; a launcher asleep (culled or paused) keeps its count where it stood.
struct Launcher : eng::Instance {
    int bullets_in_row = 0;

    void on_create() override;
    void on_timer(int index) override;
    void fields(eng::FieldVisitor& v) override;

protected:
    virtual int burst() const = 0;
    virtual void fire() = 0;
};

struct obj_ground_gun_shoots_up : Launcher {
    static constexpr int kBurst = 3;

protected:
    int burst() const override { return kBurst; }
    void fire() override;
};

struct obj_sender : Launcher {
    int bullets_to_fire = 5;

    void on_create() override;
    void fields(eng::FieldVisitor& v) override;

protected:
    int burst() const override { return bullets_to_fire; }
    void fire() override;
};

struct obj_sender_up_to_down : obj_sender {
protected:
    void fire() override;
};

// A bullet fades in over its first ten frames (it hurts from the first) and is gone once it
// has left the room.
struct Bullet : eng::Instance {
    double alpha = 0.1; // opacity gained a frame

    void on_create() override;
    void on_frame() override;
    void on_leave_room() override { destroy(); }
    void fields(eng::FieldVisitor& v) override;
};

struct obj_ground_gun_bullet : Bullet {
    void on_create() override;
};

// Sender bullets spin as they fly, and their receiver takes them in.
struct SenderBullet : Bullet {
    double rotation_speed = 5;

    void on_frame() override;
    void fields(eng::FieldVisitor& v) override;
    void reach_receiver(eng::Instance&) { destroy(); }
};

struct obj_sender_reciever_bullet : SenderBullet {
    void on_create() override;
};

struct obj_sender_reciever_bullet_up_to_down : SenderBullet {
    void on_create() override;
};

struct obj_reciever : eng::Instance {};
struct obj_reciever_up_to_down : eng::Instance {};

} // namespace world
