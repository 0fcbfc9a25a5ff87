// The keyboard layout the sign editors follow: on X11 the X keyboard extension's active group
// by its name (a fake server here: US English is English, every other group is not), and the
// input method's locale on platforms without an X display, as the offscreen tests run.
#include "platform/signs/KeyboardLayout.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QtTest>

using namespace glow;

namespace {

// An X server whose active group is named `name` (nothing: the server does not say).
class FakeGroupNames : public XkbGroupNames {
  public:
    explicit FakeGroupNames(std::optional<std::string>& name) : name_(name) {}
    std::optional<std::string> activeGroupName() override { return name_; }

  private:
    std::optional<std::string>& name_;
};

}  // namespace

class KeyboardLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void groupNamesMapToTheLanguage();
    void theActiveGroupIsReadAtEveryPoll();
    void withoutAnXDisplayTheInputMethodsLocaleCounts();
};

void KeyboardLayoutTest::groupNamesMapToTheLanguage() {
    const std::pair<const char*, bool> names[] = {
        {"English (US)", true},
        {"USA", true},
        {"U.S. English", true},
        {"Persian", false},
        {"Persian (with Persian keypad)", false},
        {"English (UK)", false},
        {"English (US, intl., with dead keys)", false},
        {"English (Dvorak)", false},
        {"Arabic", false},
        {"", false},
    };
    for (const auto& [name, english] : names) QVERIFY2(isUsEnglishGroupName(name) == english, name);
}

void KeyboardLayoutTest::theActiveGroupIsReadAtEveryPoll() {
    std::optional<std::string> active = std::string("English (US)");
    XkbKeyboardLayout layout(std::make_unique<FakeGroupNames>(active));
    QCOMPARE(layout.englishLayout(), std::optional<bool>(true));
    // setxkbmap -layout ir, or the desktop's switcher moving to the second group.
    active = "Persian";
    QCOMPARE(layout.englishLayout(), std::optional<bool>(false));
    active = "English (US)";
    QCOMPARE(layout.englishLayout(), std::optional<bool>(true));
    active.reset();
    QCOMPARE(layout.englishLayout(), std::optional<bool>());
    QVERIFY(!layout.activateNextLayout());
}

void KeyboardLayoutTest::withoutAnXDisplayTheInputMethodsLocaleCounts() {
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) QSKIP("an X display is there");
    QVERIFY(!x11GroupNames());
    QtKeyboardLayout layout;
    const QLocale locale = QGuiApplication::inputMethod()->locale();
    const std::optional<bool> expected =
        locale.language() == QLocale::C ? std::nullopt : std::optional<bool>(isUsEnglish(locale));
    QCOMPARE(layout.englishLayout(), expected);
}

QTEST_MAIN(KeyboardLayoutTest)
#include "KeyboardLayout_test.moc"
