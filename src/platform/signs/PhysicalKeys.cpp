/*
 * Maps a key event to a Windows-style virtual key in three steps: named keys such as arrows and
 * function keys come from the Qt key through a switch and ranges; letters, digits and punctuation
 * come from the scan code through kEvdevKeys when the platform reports Linux key codes plus 8;
 * anything else falls back to the Qt key, with kPunctuation resolving US characters. Both tables
 * are searched in order, and 0 means no mapping.
 */
#include "platform/signs/PhysicalKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <utility>

namespace glow {

namespace {

// Linux input key codes of the typing block (the X11 and Wayland scan code less 8) and the
// virtual key of the US legend in that place.
constexpr std::array<std::pair<int, int>, 47> kEvdevKeys = {{
    {41, 192}, {2, '1'},  {3, '2'},  {4, '3'},  {5, '4'},  {6, '5'},  {7, '6'},  {8, '7'},
    {9, '8'},  {10, '9'}, {11, '0'}, {12, 189}, {13, 187}, {16, 'Q'}, {17, 'W'}, {18, 'E'},
    {19, 'R'}, {20, 'T'}, {21, 'Y'}, {22, 'U'}, {23, 'I'}, {24, 'O'}, {25, 'P'}, {26, 219},
    {27, 221}, {43, 220}, {30, 'A'}, {31, 'S'}, {32, 'D'}, {33, 'F'}, {34, 'G'}, {35, 'H'},
    {36, 'J'}, {37, 'K'}, {38, 'L'}, {39, 186}, {40, 222}, {44, 'Z'}, {45, 'X'}, {46, 'C'},
    {47, 'V'}, {48, 'B'}, {49, 'N'}, {50, 'M'}, {51, 188}, {52, 190}, {53, 191},
}};

// Characters of the US layout, plain and shifted, and their key's virtual key.
constexpr std::array<std::pair<char, int>, 32> kPunctuation = {{
    {'!', '1'}, {'@', '2'}, {'#', '3'},  {'$', '4'}, {'%', '5'}, {'^', '6'}, {'&', '7'},  {'*', '8'},
    {'(', '9'}, {')', '0'}, {'-', 189},  {'_', 189}, {'=', 187}, {'+', 187}, {'[', 219},  {'{', 219},
    {']', 221}, {'}', 221}, {'\\', 220}, {'|', 220}, {';', 186}, {':', 186}, {'\'', 222}, {'"', 222},
    {',', 188}, {'<', 188}, {'.', 190},  {'>', 190}, {'/', 191}, {'?', 191}, {'`', 192},  {'~', 192},
}};

// Digits, letters and punctuation: the keys whose character depends on the layout.
bool isTypingKey(int virtualKey) {
    // ASCII digits and capitals stand for themselves; every punctuation code in the tables is 186
    // or higher, and no named key reaches that far (F24 is 135).
    return (virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z') ||
           virtualKey >= 186;
}

// Only these platforms' native scan codes are read as Linux key codes plus 8; elsewhere the scan
// code is ignored.
bool scanCodesAreEvdev() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

int virtualKeyOfQtKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            break;
    }
    // F1 is 112 and the rest follow on, so F5 gives 116 and F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    // Qt numbers these keys by their ASCII capitals and digits, which are also their virtual keys.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    for (const auto& [c, vk] : kPunctuation)
        if (qtKey == c) return vk;
    return 0;
}

int virtualKeyOfLinuxKeyCode(int code) {
    for (const auto& [linuxCode, vk] : kEvdevKeys)
        if (linuxCode == code) return vk;
    return 0;
}

int virtualKeyOf(const QKeyEvent& event) {
    // Keys without a character are the same on every layout.
    if (const int named = virtualKeyOfQtKey(event.key()); named != 0 && !isTypingKey(named)) return named;
    // A scan code of 8 or less cannot be a Linux code plus 8; an X scan code of 38 gives Linux
    // code 30 and the virtual key 'A' whatever layout is active.
    if (event.nativeScanCode() > 8 && scanCodesAreEvdev())
        if (const int placed = virtualKeyOfLinuxKeyCode(static_cast<int>(event.nativeScanCode()) - 8);
            placed != 0)
            return placed;
    // Outside the typing block or on other platforms the Qt key decides, so a letter of a non-US
    // layout gives 0 here.
    return virtualKeyOfQtKey(event.key());
}

}  // namespace glow
