/*
 * Drives a run from a script instead of devices. Each pump stamps the event log with the frame,
 * applies the script events that are due and then hands the collected touches to the input before
 * it derives its state. Keys, pad buttons and bindings are kept here and combined again after each
 * change, while the clock moves only through sleep.
 */
#include "platform/headless/headless_backend.hpp"

#include <algorithm>

namespace plat {

HeadlessBackend::HeadlessBackend(const Manifest& assets, EventLog& events, HeadlessOptions options)
    : events_(events), options_(std::move(options)),
      video_(assets, events, options_.display_w, options_.display_h, !options_.shot_path.empty()),
      audio_(assets, events), system_(events) {
    input_.set_touch_only(options_.touch_only);
    // A script may list its lines in any order; within a frame they keep the order written.
    std::stable_sort(options_.script.begin(), options_.script.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

bool HeadlessBackend::pump(long frame) {
    events_.set_frame(frame);
    input_.begin_frame();
    pace_.begin_frame(input_);
    taps_.clear();
    // Events of skipped frames are caught up: with events at 3, 3 and 7, pump(5) applies the first
    // two and leaves the index on the third. The end of the script does not end the run.
    while (next_event_ < options_.script.size() && options_.script[next_event_].frame <= frame) {
        apply(options_.script[next_event_++]);
    }
    // A press at (100, 50) moved to (120, 50) within one frame reports both points, the start from
    // taps_ and the current place from touch_.
    std::vector<std::pair<double, double>> touches = taps_;
    if (touch_) touches.push_back(*touch_);
    input_.set_touches(std::move(touches));
    input_.derive();
    return true;
}

void HeadlessBackend::apply(const ScriptEvent& ev) {
    using Verb = ScriptEvent::Verb;
    switch (ev.verb) {
    case Verb::Down:
    case Verb::Up:
        keyboard_[static_cast<int>(ev.key)] = ev.verb == Verb::Down;
        if (ev.verb == Verb::Down) input_.set_last_device(InputDevice::Keyboard);
        apply_keys();
        break;
    case Verb::KeyDown:
    case Verb::KeyUp:
        // Erasing first keeps a code in the list at most once, so a repeated key down still needs
        // only one key up.
        std::erase(physical_, ev.code);
        if (ev.verb == Verb::KeyDown) {
            physical_.push_back(ev.code);
            input_.set_last_device(InputDevice::Keyboard);
            input_.set_key_code_pressed(ev.code);
        }
        apply_keys();
        break;
    case Verb::Press:
        // A script's pointer is a finger.
        input_.set_last_device(InputDevice::Touch);
        pace_.press(input_, ev.x, ev.y);
        touch_ = {ev.x, ev.y};
        // Kept for the frame even if released at once, so a tap on an on-screen key counts.
        taps_.emplace_back(ev.x, ev.y);
        break;
    case Verb::Move:
        pace_.move(input_, ev.x, ev.y);
        if (touch_) touch_ = {ev.x, ev.y};
        break;
    case Verb::Release:
        pace_.release(input_, ev.x, ev.y);
        touch_.reset();
        break;
    case Verb::Background: system_.send_to_background(); break;
    case Verb::Pad:
        // A script plays one pad.
        pads_.button(0, ev.button, ev.button_down);
        if (ev.button_down) {
            input_.set_last_device(InputDevice::Pad);
            input_.set_pad_button_pressed(static_cast<int>(ev.button));
        }
        apply_keys();
        break;
    }
}

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// arguments, and hides the namespace function.
void HeadlessBackend::apply_keys() { plat::apply_keys(input_, keyboard_, physical_, pads_, controls_); }

void HeadlessBackend::set_controls(const Controls& controls) {
    controls_ = controls;
    // Keys already held take on the new bindings at once, without waiting for another key event.
    apply_keys();
}

void HeadlessBackend::sleep(double seconds) {
    if (seconds > 0) clock_ += seconds;
}

bool HeadlessBackend::write_shot() {
    if (options_.shot_path.empty()) return false;
    return video_.save_picture(options_.shot_path);
}

std::unique_ptr<HeadlessBackend> make_headless_backend(const Manifest& assets, EventLog& events,
                                                       HeadlessOptions options) {
    return std::make_unique<HeadlessBackend>(assets, events, std::move(options));
}

} // namespace plat
