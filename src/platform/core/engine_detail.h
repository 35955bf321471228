#pragma once
// What the engine's own files share and nothing else includes: the clock's
// tolerance, the due time of nothing, and the walk over a subtree that
// lifecycle steps may grow as it goes.
#include <cstddef>
#include <limits>
#include <utility>

#include "platform/core/object.h"

namespace platform::engine_detail {

inline constexpr double kTimeEpsilon = 1e-6;
inline constexpr double kNever = std::numeric_limits<double>::infinity();

template <class Fn>
void for_each_in_tree(GameObject& o, Fn& fn) {
    fn(o);
    // Index loop: a step may add children.
    for (std::size_t i = 0; i < o.children().size(); ++i) for_each_in_tree(*o.children()[i], fn);
}

template <class Fn>
void for_each_in_tree(GameObject& o, Fn&& fn) {
    Fn f = std::forward<Fn>(fn);
    for_each_in_tree(o, f);
}

}  // namespace platform::engine_detail
