// Parameter bytes of the property dialogs and pickers, the effect lists, and reopening an
// entry so that OK without a change gives back its byte.
#include "core/signs/EffectCatalog.h"

#include <gtest/gtest.h>

#include "core/signs/EffectList.h"

using namespace glow;

namespace {

TEST(ParameterBytes, DialogsAndPickers) {
    // Clear Screen, Out of Screen unchecked, speed "3" (index 3) and speed "0".
    EXPECT_EQ(moveParameter({true, true, false, false, 3, true}), 0x03);
    EXPECT_EQ(moveParameter({true, true, false, false, 0, true}), 0x0F);
    EXPECT_EQ(moveParameter({false, true, true, true, 3, true}), 0x00);
    // Start 90, end 180, two rotations, speed index 1.
    EXPECT_EQ(rotateParameter({1, 1, 1, 1}), 0x59);
    EXPECT_EQ(rotateParameter({0, 2, 0, 3}), 0x00);
    // BMP scroll of slot 2 at speed index 3; slot 5 at speed index 0.
    EXPECT_EQ(bmpScrollParameter(2, 3), 0x02);
    EXPECT_EQ(bmpScrollParameter(5, 0), 0xC5);
    // The 16 graphic picker: picture 5 (index 4), "Double Speed" unchecked.
    EXPECT_EQ(graphicParameter16(4, false), 0x85);
    EXPECT_EQ(graphicParameter16(4, true), 0x05);
    EXPECT_EQ(graphicFlags32(true, true, 1), 0x0B);
}

TEST(ParameterBytes, ReadBackForTheEditedRow) {
    EXPECT_EQ(graphicPictureIndex16(0x85), 4);
    EXPECT_FALSE(graphicDoubleSpeed16(0x85));
    EXPECT_EQ(bmpScrollSlot(0xC5), 5);
    EXPECT_EQ(bmpScrollSpeedIndex(0xC5), 0);
    EXPECT_EQ(rotateSettingsFrom(0x59), (RotateSettings{1, 1, 1, 1}));
}

TEST(EffectCatalog, NamesAndOfferSets) {
    EXPECT_EQ(effectName(1), "Roll Down");
    EXPECT_EQ(effectName(53), "Sprey Left");
    EXPECT_EQ(effectName(87), "Flag");
    EXPECT_EQ(effectName(90), "");
    EXPECT_EQ(effectName(0), "");
    EXPECT_EQ(effectName(92), "");
    int offered16 = 0, offered32 = 0, disabled32 = 0;
    for (int code = 1; code <= effect::kLastCode; ++code) {
        offered16 += effectOffered(SignFamily::Rows16, code);
        offered32 += effectOffered(SignFamily::Rows32, code);
        disabled32 += effectShownDisabled(SignFamily::Rows32, code);
        EXPECT_FALSE(effectOffered(SignFamily::Rows32, code) &&
                     effectShownDisabled(SignFamily::Rows32, code));
        if (effectOffered(SignFamily::Rows16, code) || effectOffered(SignFamily::Rows32, code)) {
            EXPECT_FALSE(effectName(code).empty()) << code;
        }
    }
    EXPECT_EQ(offered16, 61 + 2 + 10);
    EXPECT_EQ(offered32, 23 + 3 + 13 + 2 + 6 + 4 + 9);
    EXPECT_EQ(disabled32, 3 + 2 + 3 + 1 + 1 + 6);
    EXPECT_EQ(ColourTypeNames[ColourGroupBase[4] + 5], "Color3 With Color1 Contour");
}

TEST(EffectDialogs, NewEffectPresets) {
    EffectDialogPlan p = planNewEffect(SignFamily::Rows16, 1);
    EXPECT_EQ(p.dialog, EffectDialog::Move);
    EXPECT_EQ(p.move, (MoveSettings{true, true, false, false, 3, true}));
    p = planNewEffect(SignFamily::Rows16, 30);
    EXPECT_EQ(p.move, (MoveSettings{true, false, false, false, 3, true}));
    p = planNewEffect(SignFamily::Rows32, 66);
    EXPECT_EQ(p.move, (MoveSettings{true, true, true, true, 3, true}));
    p = planNewEffect(SignFamily::Rows32, 68);
    EXPECT_EQ(p.move, (MoveSettings{false, false, false, false, 3, false}));
    EXPECT_EQ(planNewEffect(SignFamily::Rows16, 68).dialog, EffectDialog::AddAtOnce);
    EXPECT_EQ(planNewEffect(SignFamily::Rows16, 26).rotate, (RotateSettings{0, 2, 0, 3}));
    EXPECT_EQ(planNewEffect(SignFamily::Rows16, 80).dialog, EffectDialog::BmpScroll);
    EXPECT_EQ(planNewEffect(SignFamily::Rows32, 80).dialog, EffectDialog::None);
    EXPECT_EQ(planNewEffect(SignFamily::Rows32, 75).dialog, EffectDialog::Graphic);
    EXPECT_EQ(planNewEffect(SignFamily::Rows16, 84).dialog, EffectDialog::None);
    // Out of Screen is disabled for a roll but keeps the state the dialog had.
    MoveSettings previous;
    previous.outOfScreen = true;
    EXPECT_TRUE(planNewEffect(SignFamily::Rows16, 11, previous).move.outOfScreen);
}

// Every code that opens the move or rotate dialog: each parameter its controls can make
// reopens with controls that make it again.
TEST(EffectDialogs, ReopenAndOkGivesTheSameByteForEveryGroup) {
    for (SignFamily family : {SignFamily::Rows16, SignFamily::Rows32}) {
        for (int code = 1; code <= effect::kLastCode; ++code) {
            const EffectDialogPlan fresh = planNewEffect(family, code);
            if (fresh.dialog == EffectDialog::Rotate) {
                for (int bits = 0; bits < 256; ++bits) {
                    const RotateSettings s{(bits & 3) % 3, ((bits >> 2) & 3) % 3, (bits >> 4) & 3,
                                           (bits >> 6) & 3};
                    const uint8_t param = rotateParameter(s);
                    const EffectDialogPlan reopened = planReopenEffect(family, code, param);
                    ASSERT_EQ(reopened.dialog, EffectDialog::Rotate);
                    EXPECT_EQ(rotateParameter(reopened.rotate), param) << code;
                }
            }
            if (fresh.dialog != EffectDialog::Move) continue;
            for (int bits = 0; bits < 16; ++bits) {
                MoveSettings made = fresh.move;
                if (made.clearScreenEnabled) made.clearScreen = bits & 1;
                if (made.outOfScreenEnabled) made.outOfScreen = bits & 2;
                if (made.speedEnabled) made.speedIndex = bits >> 2;
                const uint8_t param = moveParameter(made);
                // Whatever the dialog was left showing by other effects.
                MoveSettings other{!made.clearScreen,   false, !made.outOfScreen, false,
                                   3 - made.speedIndex, false};
                const EffectDialogPlan reopened = planReopenEffect(family, code, param, other);
                ASSERT_EQ(reopened.dialog, EffectDialog::Move) << code;
                EXPECT_EQ(moveParameter(reopened.move), param) << "code " << code << " bits " << bits;
                EXPECT_EQ(reopened.move.clearScreenEnabled, made.clearScreenEnabled) << code;
                EXPECT_EQ(reopened.move.speedEnabled, made.speedEnabled) << code;
                EXPECT_EQ(reopened.move.outOfScreenEnabled, made.outOfScreenEnabled) << code;
            }
        }
    }
}

TEST(EffectList, AppendReplaceAndRemoveTheLast) {
    EffectList list;
    EXPECT_EQ(list.bytes(), (std::array<uint8_t, 10>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 1}));
    EXPECT_TRUE(list.store(0, {1, 0x03}));
    EXPECT_TRUE(list.store(1, {24, 0x59}));
    EXPECT_TRUE(list.store(2, {41, 0x0C}));
    EXPECT_FALSE(list.store(4, {5, 0}));  // beyond the next free row
    // Editing the second of three keeps the count and replaces only that entry.
    EXPECT_TRUE(list.store(1, {26, 0x10}));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.bytes(), (std::array<uint8_t, 10>{1, 0x03, 26, 0x10, 41, 0x0C, 0xFF, 0xFF, 1, 1}));
    EXPECT_TRUE(list.store(3, {2, 0x03}));
    EXPECT_TRUE(list.full());
    EXPECT_FALSE(list.store(4, {2, 0x03}));
    // Removing drops the last entry, whichever row is selected; its parameter byte stays.
    EXPECT_TRUE(list.removeLast());
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.bytes(), (std::array<uint8_t, 10>{1, 0x03, 26, 0x10, 41, 0x0C, 0xFF, 0x03, 1, 1}));
}

TEST(EffectSlot, WorkAreasUpTo384Columns) {
    struct Case {
        WorkArea area;
        std::array<uint8_t, 8> bytes;
    } cases[] = {
        {{0, 0, 32, 64}, {1, 0x03, 0, 0, 32, 64, 0xFF, 0x00}},
        // A whole 256-column sign keeps 0 as its right edge and reads back as 256.
        {{8, 0, 96, 256}, {1, 0x03, 8, 0, 96, 0, 0xFF, 0x02}},
        {{0, 200, 32, 300}, {1, 0x03, 0, 200, 32, 44, 0xFF, 0x02}},
        {{0, 376, 16, 384}, {1, 0x03, 0, 120, 16, 128, 0xFF, 0x03}},
    };
    for (const Case& c : cases) {
        EffectSlot slot{1, 0x03, c.area, 0xFF};
        EXPECT_EQ(slot.toBytes(), c.bytes);
        EXPECT_EQ(EffectSlot::fromBytes(c.bytes.data()), slot);
    }
    // A slot written with 0xFF in byte 7 reads its right edge 0 as 256.
    const uint8_t plain[8] = {71, 0x0C, 0, 0, 32, 0, 3, 0xFF};
    EXPECT_EQ(EffectSlot::fromBytes(plain).area, (WorkArea{0, 0, 32, 256}));
}

TEST(EffectList32, SlotsRepeatAndPause) {
    EffectList32 list;
    EXPECT_EQ(list.bytes()[32], 1);
    EXPECT_EQ(list.bytes()[33], 1);
    EXPECT_EQ(list.bytes()[7], 0xFF);
    EffectSlot s{26, 0x59, {0, 8, 32, 128}, 0xFF};
    EXPECT_TRUE(list.store(0, s));
    EXPECT_TRUE(list.store(1, s));
    EXPECT_EQ(list.slot(1), s);
    EXPECT_TRUE(list.removeLast());
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.bytes()[8], 0xFF);
    EXPECT_EQ(list.bytes()[9], 0x59);
}

TEST(WorkAreaLimits, FromTheSign) {
    const WorkAreaLimits l = workAreaLimits(384, 96);
    EXPECT_EQ(l.topMax, 88);
    EXPECT_EQ(l.leftMax, 376);
    EXPECT_EQ(l.bottomMin, 8);
    EXPECT_EQ(l.bottomMax, 96);
    EXPECT_EQ(l.rightMax, 384);
}

}  // namespace
