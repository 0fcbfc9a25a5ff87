// The "Light Effects" tab driven as a user would: the colour panels and the sequencer, palette
// files, the effect buttons with their pictures and keys, and the Auto Effect.
#include "core/effects/LightEffects.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "core/effects/AutoEffect.h"
#include "core/effects/EffectColors.h"
#include "core/effects/EffectPalette.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/UpDown.h"
#include "ui/document/DocumentFixture.h"
#include "ui/editor/EditorFixture.h"
#include "ui/support/Controls.h"
#include "ui/support/Desktop.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::drag;
using glow::testing::editorWith;
using glow::testing::newDocument;
using glow::testing::ScriptedDialogsGuard;
using glow::testing::systemError;

namespace {
// The same 4,194,304-byte store as the other effect tests, ample for an 8 x 4 or 32 x 16 document.
constexpr uint64_t kStore = 4 << 20;

// Looks up a colour panel such as LC1, FC1, BC2 or PLColor by its object name.
ColorPanel* panel(TMainForm& m, const QString& name) { return control<ColorPanel>(m, name); }
// Button names count from 1, so k = 0 finds LMEffect1 and k = 5 finds LMEffect6.
QToolButton* effectButton(TMainForm& m, int k) {
    return control<QToolButton>(m, QStringLiteral("LMEffect%1").arg(k + 1));
}
// Switches the page of PageControl1 by name; letter keys reach the effect buttons only while
// TSLightEffects is shown.
void showTab(TMainForm& m, const char* name) {
    auto* tabs = control<QTabWidget>(m, "PageControl1");
    tabs->setCurrentWidget(control<QWidget>(m, name));
}
}  // namespace

// Each private slot is a separate Qt Test case, run in declared order, and each builds its own
// main window.
class LightEffectsTest : public QObject {
    Q_OBJECT
  private slots:
    void buttonsShowTheModesPicturesAndTags();
    void effectsWaitForAUsableDocument();
    void aPressInsertsTheFrameAfterTheCurrentOne();
    void keysPressTheButtonsOnlyOnThisTab();
    void colourPanelsAndTheSequencer();
    void rightButtonRecoloursThroughTheColourDialog();
    void snowBarFollowsFromAndTo();
    void redLevelsSignPresetsTheGradient();
    void paletteFilesSaveLoadAndRefuseShortOnes();
    void newSignRestartsTheHoldCount();
    void floatingBlockLandsBeforeThePress();
    void autoEffectInsertsItsRunAfterTheCurrentFrame();
    void autoEffectStopsAtTheStoreLimit();
    void screenshots();
};

// Five modes share the six buttons, and each mode renumbers their tags as mode x 6 + k, so mode
// 2's fourth button carries tag 15; that tag also indexes lightEffects() for the button's
// accessible name.
void LightEffectsTest::buttonsShowTheModesPicturesAndTags() {
    auto m = ProjectMainBlock(kStore);
    LightEffectsArea& area = m->lightEffects();
    auto* modes = control<RadioGroup>(*m, "RGLEffeft");
    QCOMPARE(modes->count(), 5);
    QCOMPARE(modes->item(1)->text(), QStringLiteral("Doube Side"));
    // The captions stay the same in every mode while the tags change.
    const QStringList captions = {"A", "D", "W", "S", "F", "B"};
    for (int mode = 0; mode < 5; ++mode) {
        modes->item(mode)->click();
        for (int k = 0; k < 6; ++k) {
            QToolButton* b = effectButton(*m, k);
            QCOMPARE(b->text(), captions[k]);
            QCOMPARE(area.buttonTag(k), mode * 6 + k);
            QCOMPARE(b->property("Tag").toInt(), mode * 6 + k);
            QVERIFY2(!b->icon().isNull(),
                     qPrintable(QStringLiteral("no picture for tag %1").arg(mode * 6 + k)));
            QCOMPARE(b->accessibleName(), QString::fromLatin1(lightEffects()[size_t(mode * 6 + k)].name));
            QVERIFY(!b->toolTip().isEmpty());
        }
    }
    auto* allOn = control<QToolButton>(*m, "BAllOn");
    QCOMPARE(allOn->text(), QStringLiteral("All ON"));
    QVERIFY(!allOn->icon().isNull());
    QCOMPARE(control<QPushButton>(*m, "AutoApply")->text(), QStringLiteral("Apply"));
    QCOMPARE(control<QGroupBox>(*m, "GBAutoEffect")->title(), QStringLiteral("Auto Effeft : "));
}

void LightEffectsTest::effectsWaitForAUsableDocument() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    // Until a document exists, every effect button, All ON and Apply are disabled.
    for (int k = 0; k < 6; ++k) QVERIFY(!effectButton(*m, k)->isEnabled());
    QVERIFY(!control<QToolButton>(*m, "BAllOn")->isEnabled());
    QVERIFY(!control<QPushButton>(*m, "AutoApply")->isEnabled());
    // Calling the handler directly bypasses the disabled button, and still no document appears.
    m->lightEffects().BAllOnClick();  // a stray press changes nothing
    QVERIFY(!m->document().exists());
    // A new 8 x 4 document enables the buttons without showing any message.
    newDocument(*m, *dialogs, "8", "4");
    for (int k = 0; k < 6; ++k) QVERIFY(effectButton(*m, k)->isEnabled());
    QVERIFY(control<QPushButton>(*m, "AutoApply")->isEnabled());
    QVERIFY(dialogs->messages.isEmpty());
}

void LightEffectsTest::aPressInsertsTheFrameAfterTheCurrentOne() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "8", "4");
    glow::testing::paintFrames(*m, 3);  // frame k: red 20 k
    // Making frame 1 current means the press inserts its frame at index 2 and scrolls to it.
    control<QScrollBar>(*m, "ImageScroll")->setValue(1);
    Document& d = m->document();
    effectButton(*m, 0)->click();  // Move A, step 1, red
    QCOMPARE(d.frameCount(), 4);
    QCOMPARE(d.currentFrame(), 2);
    QCOMPARE(control<QScrollBar>(*m, "ImageScroll")->value(), 2);
    // The new frame, listed as 1 again, sits right after frame 1.
    QCOMPARE(glow::testing::frameOrder(*m), (QList<int>{0, 1, 1, 2}));
    QCOMPARE(d.workFrame().at(7, 3), 255u);  // the colour entered at the right
    QCOMPARE(d.workFrame().at(6, 3), makeColor(20, 100, 200));
    QVERIFY(d.modified);
    // "Step :" caps at W div 2 = 4.
    control<QLineEdit>(*m, "LMUDEdit")->setText("20");
    effectButton(*m, 0)->click();
    QCOMPARE(control<UpDown>(*m, "LMUD")->position(), 20);
    QCOMPARE(d.workFrame().at(2, 0), makeColor(20, 100, 200));
    QCOMPARE(d.workFrame().at(3, 0), 255u);
    // Text that is no number ends the press with the conversion error.
    control<QLineEdit>(*m, "LMUDEdit")->setText("x");
    effectButton(*m, 0)->click();
    // The bad text fails the third press, so the count stays at the five left by the two earlier
    // presses.
    QCOMPARE(d.frameCount(), 5);
    QCOMPARE(dialogs->errors, QStringList{"'x' is not a valid integer value"});
}

void LightEffectsTest::keysPressTheButtonsOnlyOnThisTab() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    newDocument(*m, *dialogs, "8", "4");
    Document& d = m->document();
    showTab(*m, "TSFrames");
    // On the Frames tab the A key adds nothing.
    QTest::keyClick(m.get(), Qt::Key_A);
    QCOMPARE(d.frameCount(), 1);
    showTab(*m, "TSLightEffects");
    // Focus sits on a button rather than an edit, so letters reach the effect keys.
    control<QToolButton>(*m, "BAllOn")->setFocus();
    QTest::keyClick(m.get(), Qt::Key_A);
    QCOMPARE(d.frameCount(), 2);
    QTest::keyClick(m.get(), Qt::Key_B, Qt::ShiftModifier);  // "B": Move B darkens
    QCOMPARE(d.frameCount(), 3);
    QCOMPARE(d.workFrame().at(7, 0), makeColor(242, 0, 0));
    // FormKeyPress accepts a lower-case letter and returns whether it pressed a button; x matches
    // none, so only the s press adds a frame.
    QVERIFY(m->lightEffects().FormKeyPress(QChar('s')));
    QVERIFY(!m->lightEffects().FormKeyPress(QChar('x')));
    QCOMPARE(d.frameCount(), 4);
    // An edit keeps its letters.
    auto* step = control<QLineEdit>(*m, "LMUDEdit");
    step->setFocus();
    // With the step edit focused, the D is typed into it and no frame is added.
    QTest::keyClick(step, Qt::Key_D);
    QCOMPARE(d.frameCount(), 4);
}

void LightEffectsTest::colourPanelsAndTheSequencer() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    // At start: "=" on LC1, FC1 and BC2, PLColor red with ">".
    QCOMPARE(panel(*m, "LC1")->caption(), QStringLiteral("="));
    QCOMPARE(panel(*m, "FC1")->caption(), QStringLiteral("="));
    QCOMPARE(panel(*m, "BC2")->caption(), QStringLiteral("="));
    QCOMPARE(panel(*m, "PLColor")->caption(), QStringLiteral(">"));
    // PLColor starts as 255, pure red in the low byte.
    QCOMPARE(panel(*m, "PLColor")->color(), 255u);
    QCOMPARE(panel(*m, "LC10")->color(), 0x808000u);  // the colours before any document

    newDocument(*m, *dialogs, "8", "4");
    LightEffectsArea& area = m->lightEffects();
    // Moving the mark to LC2 also copies LC2's colour into PLColor and into the project's effect
    // colour.
    area.LC1Click(1);  // LC2, black
    QCOMPARE(panel(*m, "LC2")->caption(), QStringLiteral("="));
    QCOMPARE(panel(*m, "LC1")->caption(), QString());
    QCOMPARE(panel(*m, "PLColor")->color(), 0u);
    QCOMPARE(m->project().lightEffects.effect.effectColor, 0u);
    // PLColor flips the direction sign between ">" and "<"; the second click comes before the
    // presses, which then step forward from LC2 to LC3.
    area.PLColorClick();
    QCOMPARE(panel(*m, "PLColor")->caption(), QStringLiteral("<"));
    area.PLColorClick();

    // "Color Change" "Move" with "Change Color Step :" 1: each press takes the next panel.
    control<RadioGroup>(*m, "LColorChange")->item(1)->click();
    control<QLineEdit>(*m, "sEdit1")->setText("1");
    // With Move and a step of 1, each All ON press paints the marked panel's colour and then moves
    // the mark one panel on.
    control<UpDown>(*m, "LManColor")->setPosition(1);
    control<QToolButton>(*m, "BAllOn")->click();
    QCOMPARE(m->document().workFrame().at(0, 0), 0u);  // LC2's black
    QCOMPARE(panel(*m, "LC3")->caption(), QStringLiteral("="));
    QCOMPARE(panel(*m, "PLColor")->color(), 0xFF00u);
    control<QToolButton>(*m, "BAllOn")->click();
    QCOMPARE(m->document().workFrame().at(0, 0), 0xFF00u);

    // The FC and BC rows keep their own marks: FC4 makes the fore colour 0xFFFF and BC1 the back
    // colour 0xFF.
    area.FC1Click(3);
    area.BC1Click(0);
    QCOMPARE(panel(*m, "FC4")->caption(), QStringLiteral("="));
    QCOMPARE(panel(*m, "FC1")->caption(), QString());
    QCOMPARE(m->project().lightEffects.fore.color, 0xFFFFu);
    QCOMPARE(m->project().lightEffects.back.color, 0xFFu);

    // "Main Colors" sets its table and the fade step back to 1.
    control<UpDown>(*m, "LFColor")->setPosition(5);
    area.LColorModeClick(0);
    QCOMPARE(panel(*m, "LC9")->color(), 0xFFFF80u);
    QCOMPARE(control<UpDown>(*m, "LFColor")->position(), 1);
    QVERIFY(control<QLineEdit>(*m, "EFColor")->isEnabled());
    QVERIFY(!control<QComboBox>(*m, "LFirstColor")->isEnabled());
}

void LightEffectsTest::rightButtonRecoloursThroughTheColourDialog() {
    // A right press asks the scripted colour dialog, stores the answer in the pressed panel, moves
    // the mark there and makes it the effect colour.
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "8", "4");
    LightEffectsArea& area = m->lightEffects();
    dialogs->colors.push_back(QColor(255, 255, 255));
    area.LC1MouseDown(4, Qt::RightButton);
    // Reduced to the colour type (bit 16 cleared), given to the panel and taken.
    QCOMPARE(panel(*m, "LC5")->color(), 0xFEFFFFu);
    QCOMPARE(panel(*m, "LC5")->caption(), QStringLiteral("="));
    QCOMPARE(m->project().lightEffects.effect.effectColor, 0xFEFFFFu);
    // Cancelled, the dialog still gives its last colour.
    dialogs->colors.push_back(QColor());
    area.LC1MouseDown(6, Qt::RightButton);
    // LC7 receives the same 0xFEFFFF as LC5.
    QCOMPARE(panel(*m, "LC7")->color(), 0xFEFFFFu);
    // The left button opens nothing.
    area.LC1MouseDown(8, Qt::LeftButton);
    // LC9 keeps its starting 0xFF0060.
    QCOMPARE(panel(*m, "LC9")->color(), 0xFF0060u);
    dialogs->colors.push_back(QColor(0, 0, 200));
    area.BC1MouseDown(2, Qt::RightButton);
    // Colours are held with blue in the high byte, so QColor(0, 0, 200) becomes 0xC80000 (200 is
    // 0xC8); bit 16 is already clear.
    QCOMPARE(panel(*m, "BC3")->color(), 0xC80000u);
    QCOMPARE(m->project().lightEffects.back.color, 0xC80000u);
    QCOMPARE(panel(*m, "BC3")->caption(), QStringLiteral("="));
}

void LightEffectsTest::snowBarFollowsFromAndTo() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "8", "4");
    // Snow mode enables From and To and disables EFColor.
    control<RadioGroup>(*m, "LColorMode")->item(1)->click();
    auto* from = control<QComboBox>(*m, "LFirstColor");
    auto* to = control<QComboBox>(*m, "LLastColor");
    QVERIFY(from->isEnabled());
    QVERIFY(!control<QLineEdit>(*m, "EFColor")->isEnabled());
    QCOMPARE(panel(*m, "LC2")->color(), 0x0Bu);  // the lists start at "Black" and "Red"
    from->setCurrentIndex(0);
    to->setCurrentIndex(7);
    m->lightEffects().LFirstColorChange();
    // Choosing the two ends fills the panels with a grey ramp, from 0x0B0B0B at LC2 up to 0xF4F4F4
    // at LC23.
    QCOMPARE(panel(*m, "LC2")->color(), 0x0B0B0Bu);
    QCOMPARE(panel(*m, "LC12")->color(), 0x7A7A7Au);
    QCOMPARE(panel(*m, "LC23")->color(), 0xF4F4F4u);
    // The mark returns to LC1, and PLColor takes LC1's colour, 0.
    QCOMPARE(panel(*m, "LC1")->caption(), QStringLiteral("="));
    QCOMPARE(panel(*m, "PLColor")->color(), 0u);
}

// New with "R      Level": From "Red", To "Black", the gradient from LC1 marked; the colour
// mode is locked and a press writes the one red plane. Back on RGB the panels take that
// type's colours and the marks stay.
void LightEffectsTest::redLevelsSignPresetsTheGradient() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "4", "2", 0);
    Document& d = m->document();
    // The trailing 0 picks the red-level sign, which the document reports as colour type 3.
    QCOMPARE(int(d.colorType()), 3);
    QCOMPARE(control<QComboBox>(*m, "LFirstColor")->currentText(), QStringLiteral("Red"));
    QCOMPARE(control<QComboBox>(*m, "LLastColor")->currentText(), QStringLiteral("Black"));
    // The gradient runs from 0xFF at LC1, through 0xF4 at LC2, down to 0 at LC24.
    QCOMPARE(panel(*m, "LC1")->color(), 0xFFu);
    QCOMPARE(panel(*m, "LC2")->color(), 0xF4u);
    QCOMPARE(panel(*m, "LC24")->color(), 0u);
    QCOMPARE(panel(*m, "LC1")->caption(), QStringLiteral("="));
    QCOMPARE(panel(*m, "PLColor")->color(), 0xFFu);
    QVERIFY(!control<RadioGroup>(*m, "LColorMode")->isEnabled());
    QVERIFY(control<RadioGroup>(*m, "ALFunc")->isEnabled());
    QCOMPARE(panel(*m, "FC2")->color(), 0u);
    QCOMPARE(panel(*m, "BC3")->color(), 0xFFu);

    m->lightEffects().LC1Click(11);  // LC12: red 0xFF - 122
    control<QToolButton>(*m, "BAllOn")->click();
    QCOMPARE(d.frameCount(), 2);
    QCOMPARE(d.frameSize(), 2u + 8u);  // the prefix and one plane of 4 x 2
    // Each of the eight plane bytes after the two-byte prefix holds 0xFF - 122 = 133.
    for (uint32_t i = 0; i < 8; ++i) QCOMPARE(int(d.frame(1)[2 + i]), 0xFF - 122);

    // The red-level document was modified, so New asks to save it, and No discards it.
    dialogs->answers.push_back(Dialogs::No);  // not saved
    newDocument(*m, *dialogs, "8", "4");
    // Back on RGB, LC9 shows its RGB value 0xFF0060 again, the mark on LC12 survives and the
    // colour mode is unlocked.
    QCOMPARE(panel(*m, "LC9")->color(), 0xFF0060u);
    QCOMPARE(panel(*m, "LC12")->caption(), QStringLiteral("="));
    QVERIFY(control<RadioGroup>(*m, "LColorMode")->isEnabled());
}

void LightEffectsTest::paletteFilesSaveLoadAndRefuseShortOnes() {
    ScriptedDialogsGuard dialogs;
    QTemporaryDir dir;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "8", "4");
    LightEffectsArea& area = m->lightEffects();
    const EffectPalette saved = m->project().lightEffects.effect.panels;
    dialogs->files.push_back(dir.filePath("sunset"));
    control<QPushButton>(*m, "SavePalette")->click();
    // The save appends ".pal" to the chosen name and remembers the full path.
    QCOMPARE(area.paletteFileName(), dir.filePath("sunset.pal"));
    QFile file(dir.filePath("sunset.pal"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The written palette file is 72 bytes long.
    QCOMPARE(file.readAll().size(), 72);

    // Main Colors replaces the panels so the load has something to restore, and the mark moves to
    // LC4.
    area.LColorModeClick(0);  // other colours in the panels
    QVERIFY(m->project().lightEffects.effect.panels != saved);
    area.LC1Click(3);
    dialogs->files.push_back(dir.filePath("sunset.pal"));
    control<QPushButton>(*m, "OpenPalette")->click();
    // Loading brings back every panel value but leaves the mark on LC4.
    QCOMPARE(m->project().lightEffects.effect.panels, saved);
    QCOMPARE(panel(*m, "LC9")->color(), saved[8]);
    QCOMPARE(panel(*m, "LC4")->caption(), QStringLiteral("="));  // the mark stays

    QFile shortFile(dir.filePath("short.pal"));
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    // A 30-byte file is shorter than the 72 bytes a save writes; it is refused with
    // kShortPaletteMessage and the panels stay unchanged.
    shortFile.write(QByteArray(30, '\x10'));
    shortFile.close();
    dialogs->files.push_back(dir.filePath("short.pal"));
    control<QPushButton>(*m, "OpenPalette")->click();
    QCOMPARE(dialogs->errors, QStringList{QString::fromLatin1(kShortPaletteMessage)});
    QCOMPARE(m->project().lightEffects.effect.panels, saved);
    // A missing file chosen does nothing.
    dialogs->files.push_back(dir.filePath("missing.pal"));
    // The count stays at the one error from the short file.
    control<QPushButton>(*m, "OpenPalette")->click();
    QCOMPARE(dialogs->errors.size(), 1);
    // A save that cannot be written shows the error, naming the file chosen.
    dialogs->files.push_back(dir.filePath("no-folder/x.pal"));
    control<QPushButton>(*m, "SavePalette")->click();
    // The folder in the path does not exist, so the message carries the system's ENOENT text.
    QCOMPARE(dialogs->errors.size(), 2);
    QCOMPARE(
        dialogs->errors[1],
        QStringLiteral("Cannot write %1: %2.").arg(dir.filePath("no-folder/x.pal"), systemError(ENOENT)));
    // A read-only palette is not replaced.
    QVERIFY(QFile::setPermissions(dir.filePath("sunset.pal"), QFileDevice::ReadOwner));
    dialogs->files.push_back(dir.filePath("sunset.pal"));
    control<QPushButton>(*m, "SavePalette")->click();
    QCOMPARE(dialogs->errors.size(), 3);
    QCOMPARE(dialogs->errors[2],
             QStringLiteral("Cannot write %1: the file is read-only.").arg(dir.filePath("sunset.pal")));
    QVERIFY(!(QFile::permissions(dir.filePath("sunset.pal")) & QFileDevice::WriteOwner));
}

void LightEffectsTest::newSignRestartsTheHoldCount() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "8", "4");
    control<RadioGroup>(*m, "LColorChange")->item(1)->click();
    control<QToolButton>(*m, "BAllOn")->click();
    control<QToolButton>(*m, "BAllOn")->click();
    // Two presses with Color Change on Move raise holdCounter to 2.
    QCOMPARE(int(m->project().lightEffects.effect.holdCounter), 2);
    // The presses modified the document, so New asks to save, and No discards it; the new document
    // starts again at one frame and a count of 0.
    dialogs->answers.push_back(Dialogs::No);  // not saved
    newDocument(*m, *dialogs, "8", "4");
    QCOMPARE(m->document().frameCount(), 1);
    QCOMPARE(int(m->project().lightEffects.effect.holdCounter), 0);
}

void LightEffectsTest::floatingBlockLandsBeforeThePress() {
    auto m = editorWith(8, 4, 5, 10);
    Document& d = m->document();
    d.workFrame().at(0, 0) = makeColor(200, 200, 200);
    // The grey cell is stored into the frame before selecting, so the lift below picks it up.
    d.storeWorkFrame();
    // Lift cell (0, 0) and drag the block one cell to the right.
    m->canvas().SBSelClick();
    // The selection drag over the first cell lifts it into a floating block.
    drag(*m, Qt::LeftButton, {0, 0}, {20, 20});
    QVERIFY(m->canvas().floating().selectionFloats());
    m->canvas().tempImageMouseDown(Qt::LeftButton, Qt::LeftButton, 5, 5);
    // Dragging 10 pixels, from x = 5 to x = 15, moves the block one cell, to x = 1.
    m->canvas().tempImageMouseMove(Qt::LeftButton, 15, 5);
    m->canvas().tempImageMouseUp(Qt::LeftButton, 15, 5);
    QVERIFY(m->canvas().floating().floats());
    QCOMPARE(m->canvas().floating().x(), 1);
    // The press first drops the floating block at x = 1, so the brightening acts on the moved
    // cell: 200 becomes 210 in each channel at (1, 0), in one new frame.
    m->lightEffects().RGLEffeftClick(0);
    m->lightEffects().LMEffect1Click(4);  // Move F brightens the block where it was dropped
    QVERIFY(!m->canvas().floating().floats());
    QCOMPARE(d.frameCount(), 2);
    QCOMPARE(d.workFrame().at(1, 0), makeColor(210, 210, 210));
}

void LightEffectsTest::autoEffectInsertsItsRunAfterTheCurrentFrame() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "8", "4");
    glow::testing::paintFrames(*m, 2);
    control<QScrollBar>(*m, "ImageScroll")->setValue(0);
    // Fade with step 100, from a lime fore colour to a black back colour, run from frame 0 of two
    // painted frames.
    control<RadioGroup>(*m, "ALFunc")->item(1)->click();  // Fade
    control<QLineEdit>(*m, "ALStepEdit")->setText("100");
    m->lightEffects().FC1Click(2);  // lime
    m->lightEffects().BC1Click(1);  // black
    // While the run pumps events, the document commands and the frame timer are off.
    bool checked = false, commandsOff = true, timerOff = true;
    QTimer probe;
    // The zero-interval probe fires whenever the run pumps events and only records; each flag
    // turns false for good once any tick sees a command enabled or Timer1 running.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        checked = true;
        commandsOff =
            commandsOff && !m->menuBar()->isEnabled() && !control<QPushButton>(*m, "AutoApply")->isEnabled();
        timerOff = timerOff && !control<QTimer>(*m, "Timer1")->isActive();
    });
    probe.start(0);
    control<QPushButton>(*m, "AutoApply")->click();
    probe.stop();
    // checked proves the run pumped events at least once, so the other two flags were really
    // sampled.
    QVERIFY(checked);
    QVERIFY(commandsOff);
    QVERIFY(timerOff);
    Document& d = m->document();
    // Three frames are inserted after frame 0, which puts the old frame 1 last, and the current
    // frame is the last one inserted, index 3.
    QCOMPARE(d.frameCount(), 5);
    QCOMPARE(d.currentFrame(), 3);
    QCOMPARE(glow::testing::frameOrder(*m).first(), 0);
    QCOMPARE(glow::testing::frameOrder(*m).last(), 1);
    // Offset 2 is the first cell after the two-byte frame prefix; 2 + 32 also skips one 8 x 4
    // plane of 32 bytes, and 255 x 100 / 256 = 99.6 truncates to 99.
    QCOMPARE(d.frame(1)[2], 0);        // background
    QCOMPARE(d.frame(3)[2 + 32], 99);  // green 255 x 100 div 256
    QCOMPARE(m->statusText(0), QStringLiteral("Progress=100%"));
    // After the run, Apply, the menu bar and Timer1 are all back on.
    QVERIFY(control<QPushButton>(*m, "AutoApply")->isEnabled());
    QVERIFY(m->menuBar()->isEnabled());
    QVERIFY(control<QTimer>(*m, "Timer1")->isActive());
    QVERIFY(d.modified);
}

void LightEffectsTest::autoEffectStopsAtTheStoreLimit() {
    ScriptedDialogsGuard dialogs;
    // The 3 x 8 x 4 cell bytes plus the two-byte prefix make 98 bytes a frame, so the 1000-byte
    // store holds ten frames.
    const uint32_t frameBytes = 3 * 8 * 4 + 2;
    auto m = ProjectMainBlock(20 + 10 * frameBytes);
    newDocument(*m, *dialogs, "8", "4");
    control<RadioGroup>(*m, "ALFunc")->item(1)->click();  // Fade, step 1: 256 frames
    control<QPushButton>(*m, "AutoApply")->click();
    // The new document's frame plus nine from the run fill the store, and the current frame is the
    // last one added, 9.
    QCOMPARE(m->document().frameCount(), 10);
    QCOMPARE(m->document().currentFrame(), 9);
    QCOMPARE(dialogs->errors,
             QStringList{QStringLiteral("Not enough memory for more frames. 9 frames were added.")});
    // A press refuses the same way and changes nothing.
    control<QToolButton>(*m, "BAllOn")->click();
    QCOMPARE(m->document().frameCount(), 10);
    QCOMPARE(dialogs->errors.size(), 2);
}

void LightEffectsTest::screenshots() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    m->show();
    newDocument(*m, *dialogs, "32", "16");
    showTab(*m, "TSLightEffects");
    // Mode 2 and six presses of button index 4 give the captured tab some frames; the 100 ms wait
    // lets the window paint before the capture.
    m->lightEffects().RGLEffeftClick(2);
    for (int i = 0; i < 6; ++i) m->lightEffects().LMEffect1Click(4);
    QTest::qWait(100);
    glow::testing::saveScreenshot(m.get(), QStringLiteral("light-effects-tab"));
    // Under a real display a person can look at the tab.
    if (const int hold = qEnvironmentVariableIntValue("GLOWEDIT_DEMO_HOLD_MS"); hold > 0) QTest::qWait(hold);
}

QTEST_MAIN(LightEffectsTest)
#include "LightEffects_test.moc"
