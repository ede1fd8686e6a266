// Which stage handlers a kind's class really has. A kind that leaves a handler to the empty
// default is skipped in that stage, so the pieces that never sleep but never act (turn
// markers, still ground) cost nothing there.
#pragma once

#include <type_traits>

namespace eng {

class Instance;

namespace handler {
enum : unsigned {
    kBeginFrame = 1u << 0,
    kTimer = 1u << 1,
    kKey = 1u << 2,
    kFrame = 1u << 3,
    kEndFrame = 1u << 4,
    kAnimationEnd = 1u << 5,
    kLeaveRoom = 1u << 6,
    kAll = ~0u,
    kEvery = 0, // a stage that visits every instance, whatever its handlers
};
} // namespace handler

namespace detail {
template <class M>
struct member_class;
template <class C, class R, class... A>
struct member_class<R (C::*)(A...)> {
    using type = C;
};
// True when some class between Instance and T declares the handler.
template <class M>
constexpr bool own() {
    return !std::is_same_v<typename member_class<M>::type, Instance>;
}
} // namespace detail

template <class T>
constexpr unsigned handlers_of() {
    unsigned m = 0;
    if constexpr (detail::own<decltype(&T::on_begin_frame)>()) m |= handler::kBeginFrame;
    if constexpr (detail::own<decltype(&T::on_timer)>()) m |= handler::kTimer;
    if constexpr (detail::own<decltype(&T::on_key)>()) m |= handler::kKey;
    if constexpr (detail::own<decltype(&T::on_frame)>()) m |= handler::kFrame;
    if constexpr (detail::own<decltype(&T::on_end_frame)>()) m |= handler::kEndFrame;
    if constexpr (detail::own<decltype(&T::on_animation_end)>()) m |= handler::kAnimationEnd;
    if constexpr (detail::own<decltype(&T::on_leave_room)>()) m |= handler::kLeaveRoom;
    return m;
}

} // namespace eng
