#pragma once
// The pictures the program ships, compiled in from src/ui/resources (drawn by
// tools/pictures, sources and licences in data/pictures/PROVENANCE.md):
//
//   :/toolbar/<component>.png        one per main-window toolbar button (SBNew, SBLoad, Filesave, ...);
//                                    the main window's command table puts them on its buttons and items
//   :/wiring/SBM1.png .. SBM8.png    the wiring-pattern buttons (pattern 0..7), 24 x 24
//   :/effects/<n>.png                the light-effect buttons, 24 x 24: n = ManualEffectTag =
//                                    mode x 6 + button, modes "Move" 0, "Doube Side" 1, "Cross" 2,
//                                    "Slant" 3, "Radiate" 4, buttons A 0, D 1, W 2, S 3, F 4, B 5;
//                                    n = 30 is "All ON"
//   :/autolight/<n>.png              the automatic-lighting list pictures, 16 x 16, n = the list
//                                    picture number 0..36 (see autoLightPictureOf); the equalizer's
//                                    "Left", "Right", "Up", "Down" show 0..3
//   :/palette/cursor.png             the palette's start cursor, 17 x 12
//   :/borders/single/<k>.png         the border dialog's strips, 64 x 12, k = 0..105
//   :/borders/colored/<k>.png        k = 0..72
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "core/effects/BorderStrips.h"

namespace glow {

inline constexpr int kLightEffectPictures = 31;  // 30 effects and "All ON"
inline constexpr int kAllOnPicture = 30;
inline constexpr int kAutoLightPictures = 37;

// The list picture of AutoEffectCode (category x 10 + item); -1 for a code that names no effect.
int autoLightPictureOf(int autoEffectCode);

// Each returns a null icon or picture when there is none under that name or number.
QIcon toolbarPicture(const QString& componentName);
QIcon wiringPatternPicture(int pattern);
QIcon lightEffectPicture(int manualEffectTag);
QIcon autoLightPicture(int pictureNumber);
QPixmap paletteCursorPicture();
QImage borderStripPicture(BorderStripList list, int index);

}  // namespace glow
