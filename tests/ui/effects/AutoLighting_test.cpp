// The "Auto Lighting" and "Sound Wave" tabs driven as a user would: the palette editor shared by
// both tabs, the saved list, the 37 patterns and the equalizer, previewed and applied.
#include "core/effects/AutoLighting.h"

#include <QTemporaryDir>
#include <QtTest>

#include "core/common/PaletteText.h"
#include "ui/common/RadioGroup.h"
#include "ui/document/DocumentFixture.h"
#include "ui/effects/AutoLightingArea.h"
#include "ui/effects/PaletteWidgets.h"
#include "ui/support/Controls.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::newDocument;
using glow::testing::ScriptedDialogsGuard;

namespace {
// 4 << 20 is 4,194,304 bytes, far more than the small documents here need; the store-limit test
// builds its own smaller store.
constexpr uint64_t kStore = 4 << 20;

// Picks a page of PageControl1 by object name, as a click on its tab would; changing tabs is what
// moves the shared palette editor.
void showTab(TMainForm& m, const char* name) {
    control<QTabWidget>(m, "PageControl1")->setCurrentWidget(control<QWidget>(m, name));
}
// Collects the item texts in list order, so a whole combo box can be compared in one QCOMPARE.
QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}
}  // namespace

class AutoLightingTest : public QObject {
    Q_OBJECT
  private slots:
    void tabsHostTheirGroupsAndShareThePaletteEditor();
    void newDocumentFillsTheListsAndThePalette();
    void paletteEditing();
    void changingTheSavedPalettesChangesTheDocument();
    void startCursorPicksWherePalettesStart();
    void previewAndApplyOnePatternPerFamily();
    void equalizerPreviewAndApply();
    void anEmptyPaletteGeneratesNothingAndSaysSo();
    void applyStopsAtTheStoreLimitAndSaysWhatItAdded();
    void screenshots();
};

// sPanel18, the palette editor, starts inside GBAutoLighting; opening Sound Wave moves it into
// GBEqualizer, an unrelated tab leaves it where it is, and Auto Lighting takes it back.
void AutoLightingTest::tabsHostTheirGroupsAndShareThePaletteEditor() {
    auto m = ProjectMainBlock(kStore);
    auto* panel = control<QWidget>(*m, "sPanel18");
    auto* autoGroup = control<QGroupBox>(*m, "GBAutoLighting");
    auto* eqGroup = control<QGroupBox>(*m, "GBEqualizer");
    QCOMPARE(autoGroup->title(), QStringLiteral("Auto Effects"));
    QCOMPARE(eqGroup->title(), QStringLiteral("Equalizer :"));
    QVERIFY(control<QWidget>(*m, "TSAutoLighting")->findChild<QGroupBox*>("GBReadyEffect"));
    QVERIFY(autoGroup->isAncestorOf(panel));
    showTab(*m, "TSSoundWave");
    QVERIFY(eqGroup->isAncestorOf(panel));
    showTab(*m, "TSLightEffects");
    QVERIFY(eqGroup->isAncestorOf(panel));  // only the two tabs move it
    showTab(*m, "TSAutoLighting");
    QVERIFY(autoGroup->isAncestorOf(panel));
    QVERIFY(!control<RadioGroup>(*m, "EquMoveEffect")->isEnabled());
    QCOMPARE(control<QSpinBox>(*m, "SEFrameNum")->value(), 100);
    QCOMPARE(control<QSpinBox>(*m, "EquFrameNum")->maximum(), 1000);
}

void AutoLightingTest::newDocumentFillsTheListsAndThePalette() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs);
    auto* list = control<QComboBox>(*m, "CBPalette");
    QCOMPARE(items(list), (QStringList{"192 Color", "225 Color", "15 Color", "99 Color"}));
    // Nothing is chosen in the list, yet ETotColor already reads 192.
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(!list->itemIcon(0).isNull());
    QCOMPARE(control<QLineEdit>(*m, "ETotColor")->text(), QStringLiteral("192"));
    auto* lv = control<QListWidget>(*m, "LVAutoEffect");
    // Category 0 lists eight patterns, each with an icon, and the first is selected.
    QCOMPARE(lv->count(), 8);
    QCOMPARE(lv->currentRow(), 0);
    for (int i = 0; i < lv->count(); ++i) QVERIFY(!lv->item(i)->icon().isNull());
    auto* action = control<QComboBox>(*m, "CBAutoEffect");
    action->setCurrentIndex(3);
    // The change handler is called directly after the index is set; category 3 then lists ten
    // patterns, the last being "Rectangle Shrink".
    m->autoLighting().CBAutoEffectChange();
    QCOMPARE(lv->count(), 10);
    QCOMPARE(lv->item(9)->text(), QStringLiteral("Rectangle Shrink"));
    QCOMPARE(m->autoLighting().AutoEffectCode(), 30);
}

void AutoLightingTest::paletteEditing() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs);
    AutoLightingArea& a = m->autoLighting();
    Document& doc = m->document();
    // A palette is a slash-separated string, so n colours carry n + 1 slashes and a cleared
    // palette is the lone "/".
    a.BBClearClick();
    QCOMPARE(doc.currentPalette, std::string("/"));
    QCOMPARE(control<QLineEdit>(*m, "ETotColor")->text(), QStringLiteral("0"));
    // Top-left cell to the third cell of the second row: 6 colours, row by row.
    a.Image1MouseDown({2, 2});
    a.Image1MouseUp({30, 20});
    // Six colours give seven slashes, and the selection starts from the top-left cell, red.
    QCOMPARE(paletteSlashes(doc.currentPalette), 7);
    QVERIFY(doc.currentPalette.rfind("/clRed/", 0) == 0);
    // A click on the strip adds the selector's colour, snapped to what the sign shows.
    a.PalImageClick();
    QVERIFY(doc.currentPalette.ends_with("/clRed/"));
    // Delete takes the colour just appended off the end, leaving the six again.
    a.BBDeleteClick();
    QCOMPARE(paletteSlashes(doc.currentPalette), 7);
    // Save, then choose the new item: the same palette, "6 Color".
    const std::string six = doc.currentPalette;
    a.BBSaveClick();
    auto* list = control<QComboBox>(*m, "CBPalette");
    // Saving appends an item named after the colour count, here "6 Color" at index 4.
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->itemText(4), QStringLiteral("6 Color"));
    a.CBPaletteChange(0);
    // Index 0 holds 192 colours, hence 193 slashes; choosing index 4 then restores the six-colour
    // string exactly.
    QCOMPARE(paletteSlashes(doc.currentPalette), 193);
    a.CBPaletteChange(4);
    QCOMPARE(doc.currentPalette, six);
    // Remove drops the selected item, index 4, leaving the four that came with the new document.
    a.BBRemoveClick();
    QCOMPARE(list->count(), 4);
    // An empty palette is never saved.
    a.BBClearClick();
    a.BBSaveClick();
    QCOMPARE(list->count(), 4);
}

// The saved palettes are kept in the project file: Save and Remove are changes the program
// asks about before it closes; a Remove or Save that changes nothing is none.
void AutoLightingTest::changingTheSavedPalettesChangesTheDocument() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs);
    QTemporaryDir dir;
    // Queues the path the scripted save dialog returns, so the first save writes show.lvx and
    // every case starts from an unmodified document.
    dialogs->files.push_back(dir.filePath(QStringLiteral("show.lvx")));
    QVERIFY(m->FilesaveClick());
    Document& doc = m->document();
    auto* save = control<QToolButton>(*m, "Filesave");
    auto* remove = control<QPushButton>(*m, "BBRemove");
    const struct {
        const char* name;
        QPushButton* button;
        bool changes;
    } cases[] = {
        {"Save", control<QPushButton>(*m, "BBSave"), true},
        {"Remove", remove, true},
        {"Save of an empty palette", control<QPushButton>(*m, "BBSave"), false},
    };
    // Each case starts from a saved document, so modified and the Filesave button reflect that one
    // click alone; the main timer handler runs directly before the button is checked.
    for (const auto& c : cases) {
        if (!c.changes) m->autoLighting().BBClearClick();
        c.button->click();
        m->Timer1Timer();
        QVERIFY2(doc.modified == c.changes, c.name);
        QVERIFY2(save->isEnabled() == c.changes, c.name);
        // Saving again clears modified before the next case.
        if (c.changes) QVERIFY(m->FilesaveClick());
    }
    // Four more removes empty the list, which the document then holds as "!"; after a save, a
    // fifth remove on the empty list leaves the document unmodified.
    for (int i = 0; i < 4; ++i) remove->click();
    QCOMPARE(doc.savedPalettes, std::string("!"));
    QVERIFY(m->FilesaveClick());
    remove->click();  // nothing left to remove
    QVERIFY(!doc.modified);

    // Closing after a change asks to save it.
    m->autoLighting().BBClearClick();
    // A cleared palette plus one click on the strip gives a one-colour palette, so the Save that
    // follows is a real change.
    m->autoLighting().PalImageClick();
    control<QPushButton>(*m, "BBSave")->click();
    m->show();
    // Answering Cancel to the save question keeps the window open, so close() returns false after
    // asking exactly once.
    dialogs->answers.push_back(Dialogs::Cancel);
    QVERIFY(!m->close());
    QCOMPARE(dialogs->questions.size(), 1);
    QVERIFY(dialogs->questions[0].startsWith(QStringLiteral("Save changes to ")));
}

void AutoLightingTest::startCursorPicksWherePalettesStart() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs);
    AutoLightingArea& a = m->autoLighting();
    auto* cursor = control<PaletteCursorWidget>(*m, "CurImage");
    a.CurImageMouseDown(0);
    // Dragging the cursor to x = 100 leaves it drawn at 100, while the project records 96 as the
    // palette start and shows it as the tooltip.
    a.CurImageMouseMove(100);
    a.CurImageMouseUp();
    QCOMPARE(cursor->cursorLeft(), 100);
    QCOMPARE(m->project().paletteCursor.paletteStart, 96);
    QCOMPARE(cursor->toolTip(), QStringLiteral("96"));
    // An empty palette: the cursor stays.
    a.BBClearClick();
    // With no colours the drag is ignored and the cursor stays at 100.
    a.CurImageMouseDown(0);
    a.CurImageMouseMove(50);
    QCOMPARE(cursor->cursorLeft(), 100);
}

void AutoLightingTest::previewAndApplyOnePatternPerFamily() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "8", "4");
    AutoLightingArea& a = m->autoLighting();
    Document& doc = m->document();
    // Preview is off and each run is three frames long; for every category the last pattern is
    // chosen, its preview timer is fired once, and BAdd008 applies it.
    control<QCheckBox>(*m, "CBPreview")->setChecked(false);
    control<QSpinBox>(*m, "SEFrameNum")->setValue(3);
    auto* action = control<QComboBox>(*m, "CBAutoEffect");
    auto* lv = control<QListWidget>(*m, "LVAutoEffect");
    int frames = doc.frameCount();
    for (int category = 0; category < kAutoLightingCategoryCount; ++category) {
        action->setCurrentIndex(category);
        a.CBAutoEffectChange();
        lv->setCurrentRow(lv->count() - 1);
        a.LVAutoEffectClick();
        QVERIFY(control<QTimer>(*m, "Timer3")->isActive());
        // Firing Timer3's handler by hand fills the output store with three frame headers, while
        // the document's frame count stays put.
        a.Timer3Timer();
        QCOMPARE(doc.outputStore().headerCount(), 3u);
        QCOMPARE(doc.frameCount(), frames);
        a.BAdd008Click();
        // Apply appends the three frames and moves to the last one: from one frame, the first pass
        // gives four frames with frame 3 current.
        frames += 3;
        QCOMPARE(doc.frameCount(), frames);
        QCOMPARE(doc.currentFrame(), frames - 1);
    }
    QVERIFY(doc.modified);
    QVERIFY(dialogs->errors.isEmpty());
}

void AutoLightingTest::equalizerPreviewAndApply() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "8", "4");
    AutoLightingArea& a = m->autoLighting();
    Document& doc = m->document();
    showTab(*m, "TSSoundWave");
    control<QCheckBox>(*m, "CBEquPreview")->setChecked(false);
    control<QSpinBox>(*m, "EquFrameNum")->setValue(1);
    auto* lv = control<QListWidget>(*m, "LVEqualizer");
    QCOMPARE(lv->count(), 4);
    // As at start, no direction is chosen: Apply says what is missing and adds nothing.
    QCOMPARE(lv->currentRow(), -1);
    // Clicking Apply before any direction row is chosen only shows the message; the document keeps
    // its single frame.
    control<QPushButton>(*m, "sButton2")->click();
    QCOMPARE(doc.frameCount(), 1);
    QCOMPARE(dialogs->messages, QStringList{QStringLiteral("Choose a direction in the Effect list first.")});
    dialogs->messages.clear();
    lv->setCurrentRow(2);
    a.LVEqualizerClick();
    // With EquFrameNum at 1 the preview holds two headers, and Apply adds two frames, taking the
    // document from 1 frame to 3.
    a.Timer2Timer();
    QCOMPARE(doc.outputStore().headerCount(), 2u);
    a.sButton2Click();
    QCOMPARE(doc.frameCount(), 3);
    QVERIFY(dialogs->errors.isEmpty());
}

void AutoLightingTest::anEmptyPaletteGeneratesNothingAndSaysSo() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    newDocument(*m, *dialogs, "8", "4");
    AutoLightingArea& a = m->autoLighting();
    // Both generators refuse the cleared palette: two errors, the first naming the lack of
    // colours, and the single frame remains.
    a.BBClearClick();
    a.BAdd008Click();
    control<QListWidget>(*m, "LVEqualizer")->setCurrentRow(0);
    a.sButton2Click();
    QCOMPARE(m->document().frameCount(), 1);
    QCOMPARE(dialogs->errors.size(), 2);
    QVERIFY(dialogs->errors[0].contains("no colours"));
}

void AutoLightingTest::applyStopsAtTheStoreLimitAndSaysWhatItAdded() {
    ScriptedDialogsGuard dialogs;
    // An 8 x 4 RGB frame is 3 x 8 x 4 = 96 bytes plus 2, so 98; ten frames take 980 bytes of the
    // 1000-byte store.
    auto m = ProjectMainBlock(20 + 10 * (3 * 8 * 4 + 2));  // ten frames of 8 x 4 RGB
    newDocument(*m, *dialogs, "8", "4");
    showTab(*m, "TSSoundWave");
    control<QListWidget>(*m, "LVEqualizer")->setCurrentRow(0);
    control<QPushButton>(*m, "sButton2")->click();
    // Only ten frames fit, the new document's one plus nine, and the message reports the nine that
    // were added.
    QCOMPARE(m->document().frameCount(), 10);
    QCOMPARE(dialogs->errors,
             QStringList{QStringLiteral("Not enough memory for more frames. 9 frames were added.")});
    // The status bar's memory figure follows the new frame count at once.
    QCOMPARE(m->statusText(3), QString::fromStdString(m->document().memoryUseLine()));
}

void AutoLightingTest::screenshots() {
    ScriptedDialogsGuard dialogs;
    auto m = ProjectMainBlock(kStore);
    // The window is shown, and each tab waits 100 ms to paint before its capture; a positive
    // GLOWEDIT_DEMO_HOLD_MS keeps the window up that many milliseconds longer.
    m->show();
    newDocument(*m, *dialogs, "32", "16");
    showTab(*m, "TSAutoLighting");
    QTest::qWait(100);
    glow::testing::saveScreenshot(m.get(), QStringLiteral("auto-lighting-tab"));
    showTab(*m, "TSSoundWave");
    QTest::qWait(100);
    glow::testing::saveScreenshot(m.get(), QStringLiteral("sound-wave-tab"));
    if (const int hold = qEnvironmentVariableIntValue("GLOWEDIT_DEMO_HOLD_MS"); hold > 0) QTest::qWait(hold);
}

QTEST_MAIN(AutoLightingTest)
#include "AutoLighting_test.moc"
