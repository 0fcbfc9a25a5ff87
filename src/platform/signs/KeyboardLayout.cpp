/*
 * Decides whether the keyboard types US English. On X11 it uses the active XKB group name;
 * elsewhere it uses the input method's locale. QtKeyboardLayout looks for the X server once, on
 * its first call, and keeps the XKB reader if one was found.
 */
#include "platform/signs/KeyboardLayout.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace glow {

bool isUsEnglish(const QLocale& locale) {
    if (locale.language() != QLocale::English) return false;
    const QLocale::Territory t = locale.territory();
    // An English locale without a territory also counts as US English.
    return t == QLocale::UnitedStates || t == QLocale::AnyTerritory;
}

bool isUsEnglishGroupName(std::string_view name) {
    return name == "English (US)" || name == "USA" || name == "U.S. English";
}

std::optional<bool> XkbKeyboardLayout::englishLayout() {
    const std::optional<std::string> name = names_->activeGroupName();
    if (!name) return std::nullopt;
    return isUsEnglishGroupName(*name);
}

std::optional<bool> QtKeyboardLayout::englishLayout() {
    // looked_ makes the X lookup happen only once, even if it found nothing, so later calls go
    // straight to the input method.
    if (!looked_) {
        looked_ = true;
        if (std::unique_ptr<XkbGroupNames> names = x11GroupNames())
            x11_ = std::make_unique<XkbKeyboardLayout>(std::move(names));
    }
    if (x11_) return x11_->englishLayout();
    const QInputMethod* im = QGuiApplication::inputMethod();
    if (!im) return std::nullopt;
    const QLocale locale = im->locale();
    // The C locale is what a platform without an input method reports: it says nothing.
    if (locale.language() == QLocale::C) return std::nullopt;
    return isUsEnglish(locale);
}

}  // namespace glow
