#pragma once
// The keyboard layout as the sign editors follow it: whether the input method types English,
// and the request for the next layout. Qt reports the input method's locale; it has no way to
// switch layouts, so there the En/Fa button alone decides unless the user switches the layout.
#include <QLocale>
#include <optional>

namespace glow {

class KeyboardLayout {
  public:
    virtual ~KeyboardLayout() = default;
    // True when the layout types US English, false for another; nothing when the platform
    // does not say.
    virtual std::optional<bool> englishLayout() = 0;
    // Asks for the next layout of the process; false when the platform cannot switch.
    virtual bool activateNextLayout() = 0;
};

// True for a US English (or unspecified-territory English) locale.
bool isUsEnglish(const QLocale& locale);

// The input method's locale (QInputMethod::locale()).
class QtKeyboardLayout : public KeyboardLayout {
  public:
    std::optional<bool> englishLayout() override;
    bool activateNextLayout() override { return false; }
};

}  // namespace glow
