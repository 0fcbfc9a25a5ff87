#include "platform/signs/KeyboardLayout.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace glow {

bool isUsEnglish(const QLocale& locale) {
    if (locale.language() != QLocale::English) return false;
    const QLocale::Territory t = locale.territory();
    return t == QLocale::UnitedStates || t == QLocale::AnyTerritory;
}

std::optional<bool> QtKeyboardLayout::englishLayout() {
    const QInputMethod* im = QGuiApplication::inputMethod();
    if (!im) return std::nullopt;
    const QLocale locale = im->locale();
    // The C locale is what a platform without an input method reports: it says nothing.
    if (locale.language() == QLocale::C) return std::nullopt;
    return isUsEnglish(locale);
}

}  // namespace glow
