// Radio buttons, check boxes and checkable buttons in several windows act the same however
// their state changes: a click, the program's setChecked, or an assistive tool's Toggle. Also
// that an exclusive group acts once per choice, and that the sign editor's showing of the
// attributes in force still leaves its boxes' handlers idle.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/signs/EffectCatalog.h"
#include "core/signs/SignEditor.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/UpDown.h"
#include "ui/document/DocumentFixture.h"
#include "ui/effects/TFBorder.h"
#include "ui/output/TFWiring.h"
#include "ui/signs/ImageModePanel.h"
#include "ui/signs/TFScroll.h"
#include "ui/signs/TMainForm16.h"
#include "ui/signs/TMainForm32.h"
#include "ui/support/FakeKeyboardLayout.h"

using namespace glow;
using glow::testing::control;
using glow::testing::FakeKeyboardLayout;
using glow::testing::newDocument;
using glow::testing::ScriptedDialogsGuard;

namespace {
constexpr uint64_t kStore = 4 << 20;

enum class Way { Click, SetChecked, AssistiveToggle };

// Turns an unchecked control on, the way `way` says.
void turnOn(QAbstractButton* b, Way way) {
    QVERIFY(!b->isChecked());
    switch (way) {
        case Way::Click:
            b->click();
            break;
        case Way::SetChecked:
            b->setChecked(true);
            break;
        case Way::AssistiveToggle: {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
            QVERIFY(a && a->actionInterface());
            const QString toggle = QAccessibleActionInterface::toggleAction();
            QVERIFY(a->actionInterface()->actionNames().contains(toggle));
            a->actionInterface()->doAction(toggle);
            break;
        }
    }
    QVERIFY(b->isChecked());
}

// A menu item has no Toggle of its own: an assistive tool presses it as a click does.
void turnOn(QAction* a, Way way) {
    QVERIFY(!a->isChecked());
    if (way == Way::SetChecked)
        a->setChecked(true);
    else
        a->trigger();
    QVERIFY(a->isChecked());
}

// Border: "Clock" moves the ring, so its step can be set; the group reports the choice once.
void borderClockEnablesTheStep(Way way) {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newDocument(*main, *dialogs, "64", "32");
    bool ran = false;
    glow::testing::runDialog<TFBorder>(
        *dialogs, [&] { main->BBorderClick(); },
        [&](TFBorder& f) {
            QVERIFY(!f.UDStep->isEnabled());
            QSignalSpy chosen(f.RGBorderType, &RadioGroup::clicked);
            turnOn(f.RGBorderType->item(2), way);
            QCOMPARE(f.RGBorderType->item(2)->text(), QStringLiteral("Clock"));
            QCOMPARE(chosen.count(), 1);
            QCOMPARE(chosen.first().first().toInt(), 2);
            QVERIFY(f.UDStep->isEnabled());
            QVERIFY(f.EStep->isEnabled());
            ran = true;
        });
    QVERIFY(ran);
}

// Picture slots: the load goes to the slot whose button is down.
void pictureTwoTakesTheLoad(Way way) {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    TFScroll* f = main->forms().FScroll;
    QTemporaryDir dir;
    QImage picture(20, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString bmp = dir.filePath(QStringLiteral("red.bmp"));
    QVERIFY(picture.save(bmp, "BMP"));
    dialogs->files = {bmp};
    std::optional<EffectEntry> entry;
    glow::testing::runDialog<TFScroll>(
        *dialogs, [&] { entry = f->ShowEffect(64, 5); },
        [&](TFScroll& scroll) {
            turnOn(scroll.SBPic[1], way);
            QCOMPARE(scroll.SBPic[1]->text(), QStringLiteral("PICTURE 2"));
            scroll.BBLoad->click();
            scroll.BBOK->click();
        });
    QVERIFY(entry);
    QCOMPARE(bmpScrollSlot(entry->parameter), 2);
    QCOMPARE(f->Slots[1].width(), 20);
    QCOMPARE(f->Slots[0].width(), 0);
}

// A main window with a new document 96 wide and `rows` high for a sign editor, which is shown
// as the main window shows it, beside a keyboard layout that reports nothing.
struct EditorSession {
    ScriptedDialogsGuard dialogs;
    std::unique_ptr<TMainForm> main = ProjectMainBlock(kStore);
    FakeKeyboardLayout layout;
    explicit EditorSession(const QString& rows) { newDocument(*main, *dialogs, QStringLiteral("96"), rows); }
    void show(SignEditorForm* editor) {
        editor->setKeyboardLayout(&layout);
        editor->show();
    }
};

// 16-row editor: "Invert Color 1" re-attributes the word at the caret; a caret move that
// shows an inverted record checks the box without re-attributing anything.
void invertBoxReattributesTheWord(Way way) {
    EditorSession s(QStringLiteral("16"));
    TMainForm16* editor = s.main->forms().MainForm16;
    editor->HandOver(s.main->document());
    s.show(editor);
    SignMemo* memo = editor->REdit;
    memo->setFocus();
    QTest::keyClicks(memo, "ab");
    memo->setCaret(1);
    const std::vector<uint8_t> typed = editor->text().message().messageStream();
    turnOn(editor->CRed, way);
    QVERIFY(editor->text().invertColor1());
    QVERIFY(editor->text().message().messageStream() != typed);

    // "c" typed plain at the end, then the caret back over "b": the box shows the inverted
    // record there; had its handler run, "c" would have been inverted with its word.
    memo->setCaret(2);
    editor->CRed->click();
    QTest::keyClicks(memo, "c");
    QVERIFY(!editor->CRed->isChecked());
    const std::vector<uint8_t> shown = editor->text().message().messageStream();
    QTest::keyClick(memo, Qt::Key_Left);
    QVERIFY(editor->CRed->isChecked());
    QVERIFY(editor->text().message().messageStream() == shown);
    editor->close();
}

// 32-row editor: "Image Mode" switches the editor to the image grid.
void imageModeBoxSwitchesTheEditor(Way way) {
    EditorSession s(QStringLiteral("32"));
    TMainForm32* editor = s.main->forms().MainForm32;
    QVERIFY(editor->HandOver(s.main->document()));
    s.show(editor);
    turnOn(editor->CBimage, way);
    QVERIFY(editor->ImageMode->imageMode());
    QCOMPARE(editor->REdit32->toPlainText(), QStringLiteral("<Image Mode>"));
    QVERIFY(!editor->REdit32->isEnabled());
    editor->close();
}

// Main window: a tool button chooses its tool, and a tool cannot be let up to none.
void toolButtonChoosesTheTool(Way way) {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newDocument(*main, *dialogs);
    auto* pen = control<QToolButton>(*main, "SBPen");
    auto* line = control<QToolButton>(*main, "SBLine");
    QVERIFY(pen->isChecked());
    turnOn(line, way);
    QCOMPARE(main->document().editor.currentTool, int(ToolLine));
    QVERIFY(!pen->isChecked());
    line->setChecked(false);
    QVERIFY(line->isChecked());
    QCOMPARE(main->document().editor.currentTool, int(ToolLine));
}

// Main window: the checked port item is the port the upload uses.
void portItemChoosesThePort(Way way) {
    auto main = ProjectMainBlock(kStore);
    turnOn(control<QAction>(*main, "Com5"), way);
    QCOMPARE(main->output().comPort(), 5);
    QVERIFY(!control<QAction>(*main, "Com1")->isChecked());
}

// Wiring: a wiring-type button chooses the pattern the next wire follows.
void wiringTypeButtonChoosesThePattern(Way way) {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newDocument(*main, *dialogs);
    TFWiring* f = main->forms().FWiring;
    f->setSignSize(main->document().width(), main->document().height());
    f->prepareOpen();
    f->show();
    QCOMPARE(f->WiringPattern, 1);
    turnOn(f->SBM[4], way);
    QCOMPARE(f->WiringPattern, 4);
    f->close();
}

struct Case {
    const char* name;
    void (*run)(Way);
    bool assistive;  // a button an assistive tool toggles (not a menu item)
};
const Case kCases[] = {
    {"Border Clock", borderClockEnablesTheStep, true},
    {"BMP Scroll PICTURE 2", pictureTwoTakesTheLoad, true},
    {"16-row Invert Color 1", invertBoxReattributesTheWord, true},
    {"32-row Image Mode", imageModeBoxSwitchesTheEditor, true},
    {"main window Line", toolButtonChoosesTheTool, true},
    {"main window Com5", portItemChoosesThePort, false},
    {"wiring type 5", wiringTypeButtonChoosesThePattern, true},
};
}  // namespace

class ControlStatesTest : public QObject {
    Q_OBJECT
  private slots:
    void everyWayOfChangingAControlActs_data();
    void everyWayOfChangingAControlActs();
};

void ControlStatesTest::everyWayOfChangingAControlActs_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("way");
    const struct {
        Way way;
        const char* name;
    } ways[] = {{Way::Click, "click"}, {Way::SetChecked, "setChecked"}, {Way::AssistiveToggle, "Toggle"}};
    for (int i = 0; i < int(std::size(kCases)); ++i)
        for (const auto& w : ways)
            if (w.way != Way::AssistiveToggle || kCases[i].assistive)
                QTest::addRow("%s by %s", kCases[i].name, w.name) << i << int(w.way);
}

void ControlStatesTest::everyWayOfChangingAControlActs() {
    QFETCH(int, index);
    QFETCH(int, way);
    kCases[index].run(static_cast<Way>(way));
}

QTEST_MAIN(ControlStatesTest)
#include "ControlStates_test.moc"
