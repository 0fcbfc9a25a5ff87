#pragma once
// A command that allocates as much as outside input asks for (a file's sizes, a picture's
// pixels) must not end the program when the memory runs out: it reports "not enough memory"
// and leaves the document as it was. Such commands stage their work and run it through
// guardAllocation, which turns the failure into an error value.
#include <new>
#include <stdexcept>
#include <utility>

#include "core/common/Result.h"

namespace glow {

inline constexpr const char* kNotEnoughMemoryMessage =
    "There is not enough memory for this; nothing was changed.";

inline Error notEnoughMemory() { return makeError(ErrorCode::NoMemory, kNotEnoughMemoryMessage); }

// Runs `f` (returning a Status or a Result); an allocation that fails inside it becomes the
// error "not enough memory".
template <typename F>
auto guardAllocation(F&& f) -> decltype(std::forward<F>(f)()) {
    try {
        return std::forward<F>(f)();
    } catch (const std::bad_alloc&) {
        return notEnoughMemory();
    } catch (const std::length_error&) {  // a size past what a container can hold at all
        return notEnoughMemory();
    }
}

}  // namespace glow
