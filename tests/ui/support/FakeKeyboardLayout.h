#pragma once
// A keyboard layout a test sets: what the input method reports, and whether a switch was asked.
#include <optional>

#include "platform/signs/KeyboardLayout.h"

namespace glow::testing {

class FakeKeyboardLayout : public KeyboardLayout {
  public:
    std::optional<bool> reported;  // nothing: the platform does not say
    bool canSwitch = false;        // a switch request flips `reported`
    int switchRequests = 0;

    std::optional<bool> englishLayout() override { return reported; }
    bool activateNextLayout() override {
        ++switchRequests;
        if (!canSwitch || !reported) return false;
        reported = !*reported;
        return true;
    }
};

}  // namespace glow::testing
