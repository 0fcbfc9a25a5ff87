/*
 * Holds the effect and colour-type names and decides which effect codes each sign family offers.
 * It packs each property dialog's controls into one parameter byte and reads them back, and plans
 * which dialog an effect opens in and with which control values. Each packing helper and its
 * reader mirror each other bit for bit, so planReopenEffect can rebuild a dialog from a stored
 * byte and OK writes the same byte again. The grouping predicates are shared by both planners; the
 * groups they test do not overlap, so their order does not change the outcome.
 */
#include "core/signs/EffectCatalog.h"

#include <algorithm>

namespace glow {

namespace {
bool inRange(int code, int first, int last) { return code >= first && code <= last; }

// Codes that open the move dialog with Clear Screen on offer (both families; 82..87 only in 32).
bool clearScreenGroup(SignFamily family, int code) {
    return inRange(code, 1, 23) || code == 39 || code == 47 || code == 49 || code == 52 || code == 60 ||
           code == 61 || (family == SignFamily::Rows32 && inRange(code, 82, 87));
}
// Codes that open the move dialog with only the speed on offer.
bool speedOnlyGroup(int code) {
    return inRange(code, 30, 38) || inRange(code, 40, 46) || code == 48 || code == 50 || code == 51 ||
           inRange(code, 53, 59);
}
// Codes 62 and 68..70 of the 32 family open the move dialog with every control disabled.
bool noControlsGroup32(SignFamily family, int code) {
    return family == SignFamily::Rows32 && (code == 62 || inRange(code, 68, 70));
}
}  // namespace

// Holds exactly kLastCode entries, so the bounds check in effectName covers every index.
const std::array<std::string_view, effect::kLastCode> SignNameTable = {
    // 1-10 Roll
    "Roll Down", "Roll Up", "Roll In", "Roll Out", "Roll Left", "Roll Right", "Roll Left Right",
    "Roll Right Left", "Roll Interlock", "Roll Comblike",
    // 11-23 Wipe
    "Wipe Down", "Wipe Up", "Wipe In", "Wipe Out", "Wipe Left", "Wipe Right", "Wipe In Vertical",
    "Wipe Out Vertical", "Wipe Left Right", "Wipe Right Left", "Wipe Interlock", "Wipe In double",
    "Wipe Out Double",
    // 24-29 Rotate
    "Rotate Center", "Rotate Down", "Rotate Left", "Rotate Middle", "Rotate Right", "Rotate Up",
    // 30-35 Flow
    "Flow Block Left", "Flow Block Right", "Flow Center", "Flow Down", "Flow Left", "Flow Right",
    // 36-38 Elastic
    "Elastic Center", "Elastic Left", "Elastic Right",
    // 39-44 Simple
    "CombLike", "Flash", "Hold", "Invert", "Zoom In", "Zoom Out",
    // 45-55 Special
    "Bandlook Left", "Bandlook Right", "Clock", "Color Cycle", "Explode", "Shrink", "Snow", "Sparkle",
    "Sprey Left", "Sprey Right", "Twinkle",
    // 56-61 Word
    "Word Left", "Word Right", "Word Down Left", "Word Down Right", "Word Wipe Left", "Word Wipe Right",
    // 62 Random, 63-65 no effect
    "Random", "", "", "",
    // 66-67 Move, 68-70 Time, Date, Temperature
    "Move Left", "Move Right", "Time", "Date", "Temperature",
    // 71-79 graphic effects
    "Text Right", "Gr Text Right", "Graph Right", "Gr On Text Right", "Text Left", "Gr Text Left",
    "Graph Left", "Gr On Text Left", "Graph Center",
    // 80, 81
    "BMP Scroll", "Animation",
    // 82-87 (32 family)
    "Roll Down Left", "Roll Down Right", "Roll Up Left", "Roll Up Right", "Wave", "Flag",
    // 88-90 none (90 is the inline-graphic picker), 91 the preview strip
    "", "", "", ""};

const std::array<std::string_view, kColourGroups> ColourGroupNames = {
    "1 Color", "2 Color", "3 Color", "Small Contour", "Bold Contour", "Shadow"};

// Six colour groups of 3, 7, 9, 9, 6 and 6 types add up to the 40 entries, in the order of
// ColourGroupNames.
const std::array<std::string_view, 40> ColourTypeNames = {
    "Color1", "Color2", "Color3",
    // 2 Color
    "Color2,Color1", "Color1,Color2", "Color3,Color1", "Color1,Color3", "Color2,Color3", "Color3,Color2",
    "Rainbow",
    // 3 Color
    "Color2,Color3,Color1", "Color2,Color1,Color3", "Color3,Color2,Color1", "Color3,Color1,Color2",
    "Color1,Color3,Color2", "Color1,Color2,Color3", "Rainbow1", "Rainbow2", "Mix",
    // Small Contour
    "Color1 With Color2 Contour", "Color1 With Color3 Contour", "Color2 With Color1 Contour",
    "Color2 With Color3 Contour", "Color3 With Color1 Contour", "Color3 With Color2 Contour",
    "Color2 Contour", "Color1 Contour", "Color3 Contour",
    // Bold Contour
    "Color1 With Color2 Contour", "Color1 With Color3 Contour", "Color2 With Color1 Contour",
    "Color2 With Color3 Contour", "Color3 With Color2 Contour", "Color3 With Color1 Contour",
    // Shadow
    "Color2 With Color3 Shadow", "Color2 With Color1 Shadow", "Color1 With Color3 Shadow",
    "Color1 With Color2 Shadow", "Color3 With Color2 Shadow", "Color3 With Color1 Shadow"};

std::string_view effectName(int code) {
    // Any code outside 1..91, including 0 and the empty code 0xFF, gives an empty view instead of
    // reading past the table.
    if (code < 1 || code > effect::kLastCode) return {};
    return SignNameTable[static_cast<size_t>(code - 1)];
}

bool effectOffered(SignFamily family, int code) {
    if (family == SignFamily::Rows16)
        return inRange(code, 1, 61) || code == 66 || code == 67 || inRange(code, 71, 80);
    // The 32 family offers fewer codes: 43 (Zoom In) is offered to the 16 family but not here, and
    // effectShownDisabled lists it instead.
    return inRange(code, 1, 23) || inRange(code, 26, 28) || inRange(code, 30, 42) || code == 45 ||
           code == 46 || inRange(code, 50, 55) || inRange(code, 66, 69) || inRange(code, 71, 79);
}

bool effectShownDisabled(SignFamily family, int code) {
    if (family == SignFamily::Rows16) return false;
    // The 16 family lists nothing as disabled. The 32 family greys out codes such as 24, 25 and
    // 29, while 26..28 of the same rotate group stay offered.
    return code == 24 || code == 25 || code == 29 || code == 43 || code == 44 || inRange(code, 47, 49) ||
           code == 70 || code == 80 || inRange(code, 82, 87);
}

// Bits 2-3 hold 3 - speed, so reading them inverts the value: parameter 0x0C gives speed index 0
// and parameter 0 gives 3.
int speedIndexFrom(uint8_t parameter) { return 3 - ((parameter >> 2) & 3); }

uint8_t moveParameter(const MoveSettings& s) {
    // The clamp keeps 3 - speed in 0..3, so it cannot spill past bits 2-3.
    const int speed = std::clamp(s.speedIndex, 0, 3);
    // Example: Clear Screen ticked, Out of Screen unticked, speed 3 gives 1 | 2 | 0 = 3. Clear
    // Screen ticked, Out of Screen ticked, speed 0 gives 1 | 0 | 12 = 13.
    return static_cast<uint8_t>((s.clearScreen ? 1 : 0) | (s.outOfScreen ? 0 : 2) | ((3 - speed) << 2));
}

uint8_t rotateParameter(const RotateSettings& s) {
    // Each field is clamped to its list so it stays inside its own two bits. The end angle is
    // stored as 2 - end, so the default settings (start 0, end 2, one rotation, speed 3) pack to
    // 0.
    const int rotations = std::clamp(s.rotations, 0, 3);
    const int speed = std::clamp(s.speedIndex, 0, 3);
    const int start = std::clamp(s.startAngle, 0, 2);
    const int end = std::clamp(s.endAngle, 0, 2);
    return static_cast<uint8_t>(rotations | ((3 - speed) << 2) | (start << 4) | ((2 - end) << 6));
}

RotateSettings rotateSettingsFrom(uint8_t parameter) {
    RotateSettings s;
    s.rotations = parameter & 3;
    s.speedIndex = speedIndexFrom(parameter);
    // Two-bit fields can hold 3, which no list allows. A start of 3 reads as 2, and end bits of 3
    // give 2 - 3 = -1, clamped to 0. Any byte therefore maps to valid item indices, and byte 0
    // reads back as the default settings.
    s.startAngle = std::min((parameter >> 4) & 3, 2);
    s.endAngle = std::max(2 - (parameter >> 6), 0);
    return s;
}

uint8_t graphicParameter16(int pictureIndex, bool doubleSpeed) {
    // The picture index is stored plus one, so index -1 gives 0 and reads back as -1. Example:
    // picture 4 without Double Speed gives 5 | 0x80 = 0x85.
    return static_cast<uint8_t>(((pictureIndex + 1) & 0x7F) | (doubleSpeed ? 0 : 0x80));
}
int graphicPictureIndex16(uint8_t parameter) { return (parameter & 0x7F) - 1; }
bool graphicDoubleSpeed16(uint8_t parameter) { return (parameter & 0x80) == 0; }

uint8_t graphicFlags32(bool doubleSize, bool invertPicture, int speedIndex) {
    const int speed = std::clamp(speedIndex, 0, 3);
    return static_cast<uint8_t>((doubleSize ? 1 : 0) | (invertPicture ? 2 : 0) | ((3 - speed) << 2));
}

uint8_t bmpScrollParameter(int slot, int speedIndex) {
    // Example: slot 2 at speed index 1 gives 2 + 2 * 64 = 130. Reading back gives 130 & 7 = 2 and
    // 3 - (130 >> 6) = 1.
    return static_cast<uint8_t>((slot + (3 - speedIndex) * 64) & 0xFF);
}
int bmpScrollSlot(uint8_t parameter) { return parameter & 7; }
int bmpScrollSpeedIndex(uint8_t parameter) { return 3 - (parameter >> 6); }

EffectDialogPlan planNewEffect(SignFamily family, int code, const MoveSettings& previous) {
    EffectDialogPlan plan;
    // Starting from previous means each branch changes only the controls it names. A code that
    // matches no group returns dialog None with previous untouched.
    plan.move = previous;
    MoveSettings& m = plan.move;
    if (code == effect::kMoveLeft || code == effect::kMoveRight) {
        plan.dialog = EffectDialog::Move;
        // Move Left and Move Right reset every control: both boxes ticked and enabled, speed 3.
        m = MoveSettings{true, true, true, true, 3, true};
    } else if (clearScreenGroup(family, code)) {
        plan.dialog = EffectDialog::Move;
        m.clearScreen = m.clearScreenEnabled = true;
        m.speedIndex = 3;
        m.speedEnabled = true;
        // Out of Screen is disabled but keeps its previous tick, which still sets or clears bit 1
        // of moveParameter.
        m.outOfScreenEnabled = false;
    } else if (inRange(code, 24, 29)) {
        plan.dialog = EffectDialog::Rotate;
        // Start angle item 0, end item 2 ("360"), rotation item 0 ("1") and speed 3, which packs
        // to parameter 0.
        plan.rotate = RotateSettings{0, 2, 0, 3};
    } else if (speedOnlyGroup(code)) {
        plan.dialog = EffectDialog::Move;
        m.clearScreen = true;
        m.clearScreenEnabled = false;
        m.speedIndex = 3;
        m.speedEnabled = true;
        m.outOfScreenEnabled = false;
    } else if (family == SignFamily::Rows16 && inRange(code, 68, 70)) {
        plan.dialog = EffectDialog::AddAtOnce;
    } else if (noControlsGroup32(family, code)) {
        plan.dialog = EffectDialog::Move;
        m.clearScreen = false;
        m.speedIndex = 3;
        // With Clear Screen off, speed 3 and everything disabled, the byte can only be 0 or 2,
        // depending on the Out of Screen tick kept from previous.
        m.clearScreenEnabled = m.speedEnabled = m.outOfScreenEnabled = false;
    } else if (inRange(code, 71, 79)) {
        plan.dialog = EffectDialog::Graphic;
    } else if (family == SignFamily::Rows16 && code == effect::kBmpScroll) {
        plan.dialog = EffectDialog::BmpScroll;
    }
    return plan;
}

// Here the 16 family's codes 68..70 match no branch, so reopening them gives dialog None, while
// planNewEffect adds them at once.
EffectDialogPlan planReopenEffect(SignFamily family, int code, uint8_t parameter,
                                  const MoveSettings& previous) {
    EffectDialogPlan plan;
    plan.move = previous;
    MoveSettings& m = plan.move;
    // Every bit of the parameter is put back in its control, the disabled ones too, so that
    // OK without a change writes the same byte.
    auto restore = [&m, parameter] {
        m.clearScreen = (parameter & 1) != 0;
        m.outOfScreen = (parameter & 2) == 0;
        m.speedIndex = speedIndexFrom(parameter);
    };
    if (clearScreenGroup(family, code)) {
        plan.dialog = EffectDialog::Move;
        restore();
        m.clearScreenEnabled = m.speedEnabled = true;
        m.outOfScreenEnabled = false;
    } else if (speedOnlyGroup(code)) {
        plan.dialog = EffectDialog::Move;
        restore();
        m.speedEnabled = true;
        m.clearScreenEnabled = m.outOfScreenEnabled = false;
    } else if (code == effect::kMoveLeft || code == effect::kMoveRight) {
        plan.dialog = EffectDialog::Move;
        restore();
        m.clearScreenEnabled = m.speedEnabled = m.outOfScreenEnabled = true;
    } else if (inRange(code, 24, 29)) {
        plan.dialog = EffectDialog::Rotate;
        // Only the rotate controls come from the byte; move keeps previous.
        plan.rotate = rotateSettingsFrom(parameter);
    } else if (inRange(code, 71, 79)) {
        // For graphic and BMP-scroll effects the plan carries only the dialog kind.
        plan.dialog = EffectDialog::Graphic;
    } else if (family == SignFamily::Rows16 && code == effect::kBmpScroll) {
        plan.dialog = EffectDialog::BmpScroll;
    } else if (noControlsGroup32(family, code)) {
        plan.dialog = EffectDialog::Move;
        restore();
        m.clearScreenEnabled = m.speedEnabled = m.outOfScreenEnabled = false;
    }
    return plan;
}

}  // namespace glow
