// The four property dialogs of the sign editors: the parameter bytes their controls make, the
// 32 dialogs' work areas, and reopening a row so that OK without a change writes it back.
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "core/signs/EffectCatalog.h"
#include "ui/app/TMainForm.h"
#include "ui/signs/TFMovProp.h"
#include "ui/signs/TFMovProp32.h"
#include "ui/signs/TFRotProp.h"
#include "ui/signs/TFRotProp32.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {

// Queues what the user does in the next modal dialog.
template <typename Form>
void next(ScriptedDialogs& dialogs, std::function<void(Form&)> act) {
    // The callback runs the queued action, then returns the dialog's own result. Whatever button
    // the action clicks (OK or Cancel) therefore decides whether ShowEffect accepts; an action
    // that clicks nothing returns the result the dialog already holds.
    dialogs.modal.push_back([act](QDialog* d) {
        act(*static_cast<Form*>(d));
        return d->result();
    });
}

// Clicks every tool button inside the UpDown whose arrow matches the direction. If none matches,
// nothing happens, and each match is clicked once.
void pressArrow(UpDown* ud, bool up) {
    const auto buttons = ud->findChildren<QToolButton*>();
    for (QToolButton* b : buttons)
        if (b->arrowType() == (up ? Qt::UpArrow : Qt::DownArrow)) b->click();
}

}  // namespace

class PropDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void moveParameterBytes();
    void rotateParameterByte();
    void cancelLeavesTheRow();
    void reopenAndOkRoundTrip16();
    void reopenAndOkRoundTrip32();
    void workAreaUpDownsKeepEightRowsApart();
    void workAreaOfWideSigns();
};

// ShowEffect returns an empty result when the dialog is cancelled (see cancelLeavesTheRow), so
// each check here first relies on the OK click giving a value.
void PropDialogsTest::moveParameterBytes() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TFMovProp* f = main->forms().FMovProp;
    next<TFMovProp>(*dialogs, [](TFMovProp& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Roll Down"));
        // Code 1 with its preset: the Mode box is disabled and the speed shows 3, and plain OK
        // gives parameter 0x03.
        QVERIFY(d.DialogShown);
        QCOMPARE(d.CCLRSCR->toolTip(), QStringLiteral("Clear Screen Befor run the program"));
        QVERIFY(!d.CMode->isEnabled());
        QCOMPARE(d.CSpeed->currentText(), QStringLiteral("3"));
        glow::testing::saveScreenshot(&d, "sign-move-properties");
        d.BOK->click();
    });
    auto entry = f->ShowEffect(1, planNewEffect(SignFamily::Rows16, 1).move);
    QVERIFY(entry);
    QCOMPARE(int(entry->code), 1);
    QCOMPARE(int(entry->parameter), 0x03);

    // Code 11 with the speed moved to index 0 gives 0x0F.
    next<TFMovProp>(*dialogs, [](TFMovProp& d) {
        d.CSpeed->setCurrentIndex(0);
        d.BOK->click();
    });
    entry = f->ShowEffect(11, planNewEffect(SignFamily::Rows16, 11).move);
    QCOMPARE(int(entry->parameter), 0x0F);

    // Move Left: all three controls on offer; Out of Screen checked clears bit 1.
    next<TFMovProp>(*dialogs, [](TFMovProp& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Move Left"));
        QVERIFY(d.CMode->isEnabled() && d.CMode->isChecked());
        d.CCLRSCR->setChecked(false);
        d.BOK->click();
    });
    entry = f->ShowEffect(66, planNewEffect(SignFamily::Rows16, 66).move);
    QCOMPARE(int(entry->parameter), 0x00);
}

// Four controls are changed from their presets: start item 1, end item 1, count index 1 and speed
// index 1. Together they must give 0x59.
void PropDialogsTest::rotateParameterByte() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    next<TFRotProp>(*dialogs, [](TFRotProp& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Rotate Left"));
        QCOMPARE(d.REnd->itemIndex(), 2);  // 360
        d.RStart->item(1)->click();        // 90
        d.REnd->item(1)->click();          // 180
        d.CNum->setCurrentIndex(1);        // two rotations
        d.Cspeed->setCurrentIndex(1);
        glow::testing::saveScreenshot(&d, "sign-rotate-properties");
        d.BOK->click();
    });
    auto entry = main->forms().FRotProp->ShowEffect(26, planNewEffect(SignFamily::Rows16, 26).rotate);
    QVERIFY(entry);
    QCOMPARE(int(entry->parameter), 0x59);
}

// The list is never handed to the dialog, so this checks two things: a cancelled ShowEffect
// returns nothing, and the stored row is untouched.
void PropDialogsTest::cancelLeavesTheRow() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    EffectList list;
    list.store(0, {1, 0x03});
    next<TFMovProp>(*dialogs, [](TFMovProp& d) {
        d.CSpeed->setCurrentIndex(0);
        d.BCancel->click();
    });
    const auto plan = planReopenEffect(SignFamily::Rows16, 1, 0x03);
    QVERIFY(!main->forms().FMovProp->ShowEffect(1, plan.move));
    QCOMPARE(list.entry(0), (EffectEntry{1, 0x03}));
}

// Each dialog group: an effect made with every enabled control away from its preset, then the
// row reopened and confirmed untouched, gives the same entry back in the same row.
void PropDialogsTest::reopenAndOkRoundTrip16() {
    // Rows 0 and 2 hold the same neighbour entry {41, 0x0C}. The entry under test sits between
    // them, and the count staying at 3 shows that reopening neither adds nor moves a row.
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TFMovProp* move = main->forms().FMovProp;
    TFRotProp* rotate = main->forms().FRotProp;
    // The move codes exercised are 1, 39, 30, 56 and 66.
    for (int code : {1, 39, 30, 56, 66}) {
        EffectList list;
        list.store(0, {41, 0x0C});
        next<TFMovProp>(*dialogs, [](TFMovProp& d) {
            // Only enabled controls are moved away from their presets. Disabled ones keep their
            // values, so each code is tested with just the controls it offers.
            if (d.CCLRSCR->isEnabled()) d.CCLRSCR->setChecked(false);
            if (d.CMode->isEnabled()) d.CMode->setChecked(false);
            d.CSpeed->setCurrentIndex(1);
            d.BOK->click();
        });
        auto made = move->ShowEffect(code, planNewEffect(SignFamily::Rows16, code).move);
        QVERIFY(made);
        list.store(1, *made);
        list.store(2, {41, 0x0C});
        // Another effect leaves the dialog showing other values meanwhile.
        next<TFMovProp>(*dialogs, [](TFMovProp& d) { d.BOK->click(); });
        // Code 66 runs in between with its preset, so the dialog holds other values when the row
        // is reopened. Reopening has to restore everything from the row's parameter and the
        // settings.
        move->ShowEffect(66, planNewEffect(SignFamily::Rows16, 66).move);

        const EffectEntry row = list.entry(1);
        // The reopened dialog must carry the title of the original code, not that of code 66 shown
        // last.
        next<TFMovProp>(*dialogs, [code](TFMovProp& d) {
            QCOMPARE(d.windowTitle(), QString::fromLatin1(effectName(code).data()));
            d.BOK->click();
        });
        auto again = move->ShowEffect(
            row.code, planReopenEffect(SignFamily::Rows16, row.code, row.parameter, move->settings()).move);
        QVERIFY(again);
        list.store(1, *again);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.entry(1), row);
    }
    // Rotate code 28 is made with all four controls off their presets. Code 24 runs in between,
    // and reopening 28 from the made parameter must give the identical entry back.
    next<TFRotProp>(*dialogs, [](TFRotProp& d) {
        d.RStart->item(2)->click();
        d.REnd->item(0)->click();
        d.CNum->setCurrentIndex(3);
        d.Cspeed->setCurrentIndex(0);
        d.BOK->click();
    });
    auto made = rotate->ShowEffect(28, planNewEffect(SignFamily::Rows16, 28).rotate);
    QVERIFY(made);
    next<TFRotProp>(*dialogs, [](TFRotProp& d) { d.BOK->click(); });
    rotate->ShowEffect(24, planNewEffect(SignFamily::Rows16, 24).rotate);
    next<TFRotProp>(*dialogs, [](TFRotProp& d) { d.BOK->click(); });
    auto again = rotate->ShowEffect(28, planReopenEffect(SignFamily::Rows16, 28, made->parameter).rotate);
    QCOMPARE(*again, *made);
}

void PropDialogsTest::reopenAndOkRoundTrip32() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TFMovProp32* move = main->forms().FMovProp32;
    TFRotProp32* rotate = main->forms().FRotProp32;
    // Both 32-row dialogs are limited to a 128 x 64 work area before any effect opens.
    move->setWorkAreaLimits(128, 64);
    rotate->setWorkAreaLimits(128, 64);
    for (int code : {1, 82, 30, 66, 62, 68}) {
        EffectList32 list;
        // The area is reset to {0, 0, 16, 8} before each code, so every iteration starts its arrow
        // presses from the same place.
        move->WorkArea->setArea(WorkArea{0, 0, 16, 8});
        next<TFMovProp32>(*dialogs, [](TFMovProp32& d) {
            if (d.CCLRSCR->isEnabled()) d.CCLRSCR->setChecked(false);
            if (d.CSpeed->isEnabled()) d.CSpeed->setCurrentIndex(2);
            pressArrow(d.UDX1, true);  // top row 8
            pressArrow(d.UDX2, true);  // bottom row 16 + 16
            pressArrow(d.UDY2, true);
            pressArrow(d.UDY2, true);  // right column 8 + 16
            d.BOK->click();
        });
        // The arrow presses give top 8, bottom 32 and right 24 (from 8, after two presses), and
        // the left edge stays 0. That yields the area {8, 0, 32, 24}.
        auto made = move->ShowNewEffect(code, planNewEffect(SignFamily::Rows32, code).move, list.slot(0));
        QVERIFY(made);
        QCOMPARE(made->area, (WorkArea{8, 0, 32, 24}));
        list.store(0, *made);
        // The list's bytes are captured here and compared after the reopen. The round trip is
        // checked at byte level, not only on the slot's fields.
        const auto bytes = list.bytes();

        // The dialog moves on to another effect and area meanwhile.
        next<TFMovProp32>(*dialogs, [](TFMovProp32& d) {
            pressArrow(d.UDX1, false);
            pressArrow(d.UDY2, true);
            d.BOK->click();
        });
        // Code 66 runs in between and moves the top down and the right edge up. The reopened
        // dialog then has to show 8 and 24 again, taken from the stored row.
        move->ShowNewEffect(66, planNewEffect(SignFamily::Rows32, 66).move, list.slot(1));

        const EffectSlot row = list.slot(0);
        next<TFMovProp32>(*dialogs, [](TFMovProp32& d) {
            QCOMPARE(d.WorkArea->EX1->text(), QStringLiteral("8"));
            QCOMPARE(d.WorkArea->EY2->text(), QStringLiteral("24"));
            d.BOK->click();
        });
        auto again = move->ShowEditEffect(
            row, planReopenEffect(SignFamily::Rows32, row.code, row.parameter, move->settings()).move);
        QVERIFY(again);
        list.store(0, *again);
        QCOMPARE(list.bytes(), bytes);
    }
    // The rotate dialog's speed list starts at "1". Start item 1, count index 2 and three arrow
    // presses change the area.
    next<TFRotProp32>(*dialogs, [](TFRotProp32& d) {
        QCOMPARE(d.Cspeed->itemText(0), QStringLiteral("1"));
        d.RStart->item(1)->click();
        d.CNum->setCurrentIndex(2);
        pressArrow(d.UDY1, true);  // left column 8: the right edge moves up to 16
        pressArrow(d.UDY2, true);
        pressArrow(d.UDY2, true);
        glow::testing::saveScreenshot(&d, "sign-rotate-properties-32");
        d.BOK->click();
    });
    auto made = rotate->ShowNewEffect(27, planNewEffect(SignFamily::Rows32, 27).rotate, EffectSlot{});
    QVERIFY(made);
    // The left edge rises to 8 and pushes the right edge to 16, and two more presses raise the
    // right edge to 32. The rows stay 0 to 8, which gives the area {0, 8, 8, 32}.
    QCOMPARE(made->area, (WorkArea{0, 8, 8, 32}));
    next<TFRotProp32>(*dialogs, [](TFRotProp32& d) { d.BOK->click(); });
    rotate->ShowNewEffect(26, planNewEffect(SignFamily::Rows32, 26).rotate, EffectSlot{});
    next<TFRotProp32>(*dialogs, [](TFRotProp32& d) { d.BOK->click(); });
    auto again =
        rotate->ShowEditEffect(*made, planReopenEffect(SignFamily::Rows32, 27, made->parameter).rotate);
    QCOMPARE(*again, *made);
}

void PropDialogsTest::workAreaUpDownsKeepEightRowsApart() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TFMovProp32* f = main->forms().FMovProp32;
    // The work area is limited to 64 x 64, so the right edge cannot pass column 64.
    f->setWorkAreaLimits(64, 64);
    next<TFMovProp32>(*dialogs, [](TFMovProp32& d) {
        QCOMPARE(d.WorkArea->EX1->text(), QStringLiteral("0"));
        QCOMPARE(d.WorkArea->EX2->text(), QStringLiteral("16"));
        pressArrow(d.UDX1, true);  // X1 = 8
        // From top 8 and bottom 16, three presses down leave the bottom at 16 = 8 + 8.
        for (int i = 0; i < 3; ++i) pressArrow(d.UDX2, false);
        QCOMPARE(d.UDX2->position(), 16);  // not below X1 + 8
        pressArrow(d.UDX2, true);          // X2 = 32
        pressArrow(d.UDX2, false);         // X2 = 16
        pressArrow(d.UDX2, true);
        pressArrow(d.UDX2, false);
        // The bottom is back at 16, so six presses up leave the top at 8 = 16 - 8.
        for (int i = 0; i < 6; ++i) pressArrow(d.UDX1, true);
        QCOMPARE(d.UDX1->position(), 8);  // not above X2 - 8
        for (int i = 0; i < 12; ++i) pressArrow(d.UDY2, true);
        QCOMPARE(d.UDY2->position(), 64);  // the sign's width
        glow::testing::saveScreenshot(&d, "sign-move-properties-32");
        d.BOK->click();
    });
    auto slot = f->ShowNewEffect(5, planNewEffect(SignFamily::Rows32, 5).move, EffectSlot{});
    QVERIFY(slot);
    // The gap rule and the width limit together give the area {8, 0, 16, 64}: rows 8 to 16 and
    // columns 0 to 64.
    QCOMPARE(slot->area, (WorkArea{8, 0, 16, 64}));
}

void PropDialogsTest::workAreaOfWideSigns() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TFMovProp32* f = main->forms().FMovProp32;
    // A whole 256-column sign: the slot keeps 0 as its right edge and reopens showing 256.
    f->setWorkAreaLimits(256, 32);
    EffectList32 list;
    list.store(0, EffectSlot{5, 0x03, {0, 0, 32, 256}, 0xFF});
    // Byte 5 of the list's bytes is 0 for a right edge of 256.
    QCOMPARE(int(list.bytes()[5]), 0);
    next<TFMovProp32>(*dialogs, [](TFMovProp32& d) {
        QCOMPARE(d.WorkArea->EY2->text(), QStringLiteral("256"));
        QCOMPARE(d.WorkArea->EX2->text(), QStringLiteral("32"));
        d.BOK->click();
    });
    // The reopen must turn that 0 back into 256, with the bottom row 32 unchanged.
    auto again = f->ShowEditEffect(list.slot(0), planReopenEffect(SignFamily::Rows32, 5, 0x03).move);
    QCOMPARE(again->area, (WorkArea{0, 0, 32, 256}));
    // A 384-column sign keeps an area from column 200 to 300.
    f->setWorkAreaLimits(384, 32);
    // With a 384-column limit, the area from column 200 to 300 goes through the list, the dialog
    // and the list again.
    list.store(0, EffectSlot{5, 0x03, {0, 200, 32, 300}, 0xFF});
    next<TFMovProp32>(*dialogs, [](TFMovProp32& d) {
        QCOMPARE(d.WorkArea->EY1->text(), QStringLiteral("200"));
        QCOMPARE(d.WorkArea->EY2->text(), QStringLiteral("300"));
        d.BOK->click();
    });
    again = f->ShowEditEffect(list.slot(0), planReopenEffect(SignFamily::Rows32, 5, 0x03).move);
    // Storing the reopened slot and reading it back shows that both edges survive the list's byte
    // form, not only the dialog.
    list.store(0, *again);
    QCOMPARE(list.slot(0).area, (WorkArea{0, 200, 32, 300}));
}

QTEST_MAIN(PropDialogsTest)
#include "PropDialogs_test.moc"
