// The bus hook: how a processor core reaches its machine.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

template <class Signature>
class Hook;

/// Holds a lambda that captures at most one pointer. A call is one indirect call and nothing is
/// allocated. An empty hook must not be called.
///
///     cpu.read = [this](u16 address) { return read_mem(address); };
template <class Result, class... Args>
class Hook<Result(Args...)> {
public:
    Hook() = default;

    template <class Lambda,
              class = std::enable_if_t<std::is_invocable_r_v<Result, Lambda, Args...>>>
    Hook(Lambda lambda) : call_(&call<Lambda>) {
        static_assert(sizeof(Lambda) <= sizeof(Capture) && std::is_trivially_copyable_v<Lambda>,
                      "a hook captures one pointer at most");
        if constexpr (!std::is_empty_v<Lambda>) std::memcpy(&capture_, &lambda, sizeof lambda);
    }

    Result operator()(Args... args) const { return call_(capture_, args...); }
    explicit operator bool() const { return call_ != nullptr; }

private:
    /// The lambda's bytes. They travel by value, which saves every call a load.
    using Capture = void*;

    template <class Lambda>
    static Result call(Capture capture, Args... args) {
        std::array<std::byte, sizeof(Lambda)> bytes;
        std::memcpy(&bytes, &capture, sizeof bytes);
        return static_cast<Result>(std::bit_cast<Lambda>(bytes)(args...));
    }

    Result (*call_)(Capture, Args...) = nullptr;
    Capture capture_ = nullptr;
};

/// Base of whatever hands out hooks that capture its address.
struct Pinned {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
};
