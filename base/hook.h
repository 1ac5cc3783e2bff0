// The bus hook: how a processor core reaches its machine.
#pragma once

#include <cstddef>
#include <new>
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
        static_assert(sizeof(Lambda) <= sizeof(capture_) && std::is_trivially_copyable_v<Lambda>,
                      "a hook captures one pointer at most");
        new (capture_) Lambda(lambda);
    }

    Result operator()(Args... args) const { return call_(capture_, args...); }
    explicit operator bool() const { return call_ != nullptr; }

private:
    template <class Lambda>
    static Result call(const void* capture, Args... args) {
        return static_cast<Result>((*std::launder(static_cast<const Lambda*>(capture)))(args...));
    }

    Result (*call_)(const void*, Args...) = nullptr;
    alignas(void*) std::byte capture_[sizeof(void*)]{};
};

/// Base of whatever hands out hooks that capture its address.
struct Pinned {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
};
