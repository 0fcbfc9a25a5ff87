#pragma once
// The keyboard layout as the sign editors follow it: whether the layout types English, and the
// request for the next layout. On X11 the layout is the active group of the X keyboard
// extension (the input method's locale stays as it is when `setxkbmap` or the desktop's
// switcher changes the group); elsewhere Qt reports the input method's locale. Neither offers
// a way to switch layouts, so there the En/Fa button alone decides unless the user switches.
#include <QLocale>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The X keyboard extension's groups: the name of the active one, as the keymap's symbols name
// it ("English (US)", "Persian"); nothing when the server does not say.
class XkbGroupNames {
  public:
    virtual ~XkbGroupNames() = default;
    virtual std::optional<std::string> activeGroupName() = 0;
};

// True for the names the US English layout's group goes by ("English (US)", and "USA" or
// "U.S. English" in older keymaps); its variants and every other layout are not US English.
bool isUsEnglishGroupName(std::string_view name);

// The layout from the X keyboard extension's active group: US English is English, any other
// group is not.
class XkbKeyboardLayout : public KeyboardLayout {
  public:
    explicit XkbKeyboardLayout(std::unique_ptr<XkbGroupNames> names) : names_(std::move(names)) {}
    std::optional<bool> englishLayout() override;
    bool activateNextLayout() override { return false; }

  private:
    std::unique_ptr<XkbGroupNames> names_;
};

// The X server's groups, when the application runs on X11 (the xcb platform); nothing on any
// other platform (offscreen, Wayland) or without the extension.
std::unique_ptr<XkbGroupNames> x11GroupNames();

// The platform's layout: the X keyboard extension's group on X11, the input method's locale
// (QInputMethod::locale()) elsewhere.
class QtKeyboardLayout : public KeyboardLayout {
  public:
    std::optional<bool> englishLayout() override;
    bool activateNextLayout() override { return false; }

  private:
    bool looked_ = false;  // whether the X server was looked for (at the first poll)
    std::unique_ptr<XkbKeyboardLayout> x11_;
};

}  // namespace glow
