#pragma once
// The effect catalogue shared by both sign editors: codes 1..91 with their names, which codes
// each editor offers, the parameter byte each property dialog builds, and how an effect is
// opened in its dialog, new or reopened from the list.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/signs/SignMessage.h"

namespace glow {

namespace effect {
inline constexpr uint8_t kEmpty = 0xFF;
inline constexpr uint8_t kMoveLeft = 66;
inline constexpr uint8_t kMoveRight = 67;
inline constexpr uint8_t kBmpScroll = 80;
inline constexpr uint8_t kInlineGraphic = 90;  // the inline-graphic picker's caption (empty)
inline constexpr uint8_t kPreview = 91;
inline constexpr int kLastCode = 91;
}  // namespace effect

// The name of code c is entry c - 1; codes without an effect have an empty name.
extern const std::array<std::string_view, effect::kLastCode> SignNameTable;
std::string_view effectName(int code);

// The names of the colour groups and of the 40 colour types (colour code order).
extern const std::array<std::string_view, kColourGroups> ColourGroupNames;
extern const std::array<std::string_view, 40> ColourTypeNames;

// The codes an editor's menus offer enabled, and those it shows as disabled items.
bool effectOffered(SignFamily family, int code);
bool effectShownDisabled(SignFamily family, int code);

// The controls of the move dialog (`TFMovProp`, `TFMovProp32`).
struct MoveSettings {
    bool clearScreen = true;
    bool clearScreenEnabled = true;
    bool outOfScreen = false;
    bool outOfScreenEnabled = false;
    int speedIndex = 3;  // position in the speed list, 0..3
    bool speedEnabled = true;
    bool operator==(const MoveSettings&) const = default;
};
// Bit 0 Clear Screen; bit 1 set when Out of Screen is NOT checked; bits 2-3 = 3 - speed index.
uint8_t moveParameter(const MoveSettings& s);

// The controls of the rotate dialog (`TFRotProp`, `TFRotProp32`), as item indices.
struct RotateSettings {
    int startAngle = 0;  // "0" "90" "180"
    int endAngle = 2;    // "90" "180" "360"
    int rotations = 0;   // "1" .. "4"
    int speedIndex = 3;
    bool operator==(const RotateSettings&) const = default;
};
// Bits 0-1 rotations - 1; bits 2-3 = 3 - speed index; bits 4-5 start angle; bits 6-7 end angle
// (2 = 90, 1 = 180, 0 = 360 degrees).
uint8_t rotateParameter(const RotateSettings& s);
RotateSettings rotateSettingsFrom(uint8_t parameter);

// Graphic effects 71..79 of the 16 family: bits 0-6 picture index + 1, bit 7 set when
// "Double Speed" is NOT checked.
uint8_t graphicParameter16(int pictureIndex, bool doubleSpeed);
int graphicPictureIndex16(uint8_t parameter);
bool graphicDoubleSpeed16(uint8_t parameter);
// Graphic effects 71..79 of the 32 family: bit 0 "Double &Size", bit 1 "Invert &Picture",
// bits 2-3 = 3 - speed index (the picture number goes to slot byte 6).
uint8_t graphicFlags32(bool doubleSize, bool invertPicture, int speedIndex);
// BMP scroll (80, 16 family): bits 0-2 the picture slot 1..5, bits 6-7 = 3 - speed index.
uint8_t bmpScrollParameter(int slot, int speedIndex);
int bmpScrollSlot(uint8_t parameter);
int bmpScrollSpeedIndex(uint8_t parameter);
// Speed index from bits 2-3 of a move, rotate or 32 graphic parameter.
int speedIndexFrom(uint8_t parameter);

// Which dialog an effect opens in, and with what.
enum class EffectDialog : uint8_t {
    None,       // the code opens nothing
    AddAtOnce,  // appended without a dialog, parameter 0 (16 editor: 68..70)
    Move,       // `TFMovProp` / `TFMovProp32` with `move`
    Rotate,     // `TFRotProp` / `TFRotProp32` with `rotate`
    Graphic,    // the graphics picker in effect mode
    BmpScroll,  // the BMP-scroll dialog (16 editor)
};
struct EffectDialogPlan {
    EffectDialog dialog = EffectDialog::None;
    MoveSettings move;
    RotateSettings rotate;
};
// A new effect chosen from a menu (or the Move Left and Move Right buttons, codes 66 and 67).
// The dialogs keep their control values between openings: fields a plan does not set keep
// `previous`.
EffectDialogPlan planNewEffect(SignFamily family, int code, const MoveSettings& previous = {});
// An entry of the list reopened for editing: the controls restored from its parameter, so OK
// without a change writes the same byte back.
EffectDialogPlan planReopenEffect(SignFamily family, int code, uint8_t parameter,
                                  const MoveSettings& previous = {});

}  // namespace glow
