// Ownership of what the C libraries hand out.
#pragma once

#include <memory>

namespace posix {

template <auto release>
struct Releaser {
    void operator()(auto* thing) const { release(thing); }
};

template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

}  // namespace posix
