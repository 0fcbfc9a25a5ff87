// Start-up, the command states and the sign setup, driven through the handlers.
#include <QAbstractButton>
#include <QCheckBox>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/app/TMainForm.h"
#include "ui/common/CanvasWidget.h"
#include "ui/common/ColorPanel.h"
#include "ui/document/FramesArea.h"
#include "ui/document/TFSign.h"
#include "ui/output/TFCocyfile.h"
#include "ui/output/TFView.h"
#include "ui/output/TFWiring.h"
#include "ui/signs/TMainForm16.h"
#include "ui/signs/TMainForm32.h"
#include "ui/support/Controls.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::colorPanel;
using glow::testing::control;
using glow::testing::ScriptedDialogsGuard;
using glow::testing::wholeInView;

namespace {
constexpr uint64_t kStore = 4 << 20;

// Answers the sign setup: sets the edits and colour type, then presses OK.
glow::testing::ScriptedDialogs::ModalHandler signSetup(const QString& width, const QString& height,
                                                       int colorIndex = 1, int lighting = 0) {
    // The handler takes copies of its arguments, so it can run after signSetup has returned. It
    // picks the lighting item and runs its click handler before setting the sizes and the colour
    // index. The returned result reflects what OK decided, and a refused OK leaves the dialog
    // open.
    return [=](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LightingItems[lighting]->setChecked(true);
        sign->RGLightingClick();
        sign->LiWidth->setText(width);
        sign->LiHeight->setText(height);
        sign->CBLColor->setCurrentIndex(colorIndex);
        sign->BBOKClick();
        return sign->result();
    };
}
}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT
  private slots:
    void startUpCreatesWindowsInOrder();
    void startUpLeavesOnlyTheFileCommands();
    void newCreatesTheDocumentAndEnablesEditing();
    void signSetupRefusesBadSizes_data();
    void signSetupRefusesBadSizes();
    void signSetupCancelKeepsTheDocument();
    void wiringButtonResetsForTheTypedSizeOnly();
    void handOverToSignEditors_data();
    void handOverToSignEditors();
    void timerMirrorsTheFrameBarWithoutMovingIt();
    void unsavedChangesAskBeforeNewAndExit();
    void launchersShowTheirWindowAndRefresh();
    void runViewCopiesTheDocument();
    void everyTabsCommandsShowAtTheOpeningSize();
    void captionFollowsTheDocumentsFile();
    void memoryFigureFollowsTheFrameCount();
    void tabsHaveMnemonicsOfTheirOwn();
    void screenshots();
};

// applicationName has no space before the version, while the window title has one.
void MainFormTest::startUpCreatesWindowsInOrder() {
    auto main = ProjectMainBlock(kStore);
    QCOMPARE(QApplication::applicationName(), QStringLiteral("GlowEditV2.22"));
    QCOMPARE(main->windowTitle(), QStringLiteral("GlowEdit V2.22"));
    // forms().all holds the dialogs in the order they were created, and this list checks that
    // order.
    const QStringList expected = {
        "AboutBox", "FDemoAnim",  "FSign",      "FAddText",   "FCocyfile", "FMove",   "FEffect",
        "FBorder",  "MainForm16", "FMovProp",   "FRotProp",   "Graphic",   "FDemo16", "FScroll",
        "Fkey",     "MainForm32", "FMovProp32", "FRotProp32", "Graphic32", "FDemo32", "FAddText32",
        "FWiring",  "FSwf",       "FGif",       "FCopy",      "FVideo",    "FView",   "FProgSelect",
        "FRunView", "FIntensity", "FDelete"};
    QStringList created;
    for (TForm* f : main->forms().all) created << f->objectName();
    QCOMPARE(created, expected);
    QCOMPARE(main->forms().FSign->windowTitle(), QStringLiteral("Setup Sign Dimention"));
    QCOMPARE(main->forms().FWiring->windowTitle(), QStringLiteral("Wiring"));
    QCOMPARE(main->forms().FCocyfile->windowTitle(), QStringLiteral("Copy To MMC"));
    // There are five tabs. Their captions carry their own mnemonics, such as "r" for Frames.
    QCOMPARE(control<QTabWidget>(*main, "PageControl1")->count(), 5);
    QCOMPARE(control<QTabWidget>(*main, "PageControl1")->tabText(0), QStringLiteral("F&rames"));
    QCOMPARE(control<QTabWidget>(*main, "PageControl1")->tabText(4), QStringLiteral("Sound A&ctivity"));
    // The timer ticks every 50 ms. It starts only once a document exists, which the New test
    // checks.
    QCOMPARE(control<QTimer>(*main, "Timer1")->interval(), 50);
    QVERIFY(!control<QTimer>(*main, "Timer1")->isActive());
    QCOMPARE(control<QToolButton>(*main, "BBLoadgif")->text(), QStringLiteral("Laod Gif"));
    QCOMPARE(control<QLabel>(*main, "StatusPanel3")->width(), 300);
    // every control can be found by its component name
    QCOMPARE(main->findChild<QWidget*>("SBPen")->accessibleDescription(), QStringLiteral("SBPen"));
    QCOMPARE(main->findChild<QWidget*>("PRed")->accessibleName(), QStringLiteral("Red"));
}

void MainFormTest::startUpLeavesOnlyTheFileCommands() {
    auto main = ProjectMainBlock(kStore);
    // At start-up only the file commands, About, the port items with Com1 checked, and
    // ProgramSelect1 are enabled.
    QVERIFY(control<QAction>(*main, "New1")->isEnabled());
    QVERIFY(control<QAction>(*main, "Open1")->isEnabled());
    QVERIFY(control<QToolButton>(*main, "SBNew")->isEnabled());
    QVERIFY(control<QToolButton>(*main, "SBLoad")->isEnabled());
    QVERIFY(control<QAction>(*main, "About1")->isEnabled());
    QVERIFY(control<QAction>(*main, "Com1")->isEnabled());
    QVERIFY(control<QAction>(*main, "Com1")->isChecked());
    QVERIFY(control<QAction>(*main, "ProgramSelect1")->isEnabled());
    for (QAction* a : {control<QAction>(*main, "Save"), control<QAction>(*main, "SaveAs1"),
                       control<QAction>(*main, "Sendon56K"), control<QAction>(*main, "WritetoMMC"),
                       control<QAction>(*main, "Demo1"), control<QAction>(*main, "OpenWiring"),
                       control<QAction>(*main, "ApplyMaskFilter1"), control<QAction>(*main, "InsertFrame1"),
                       control<QAction>(*main, "Pen1"), control<QAction>(*main, "Border1"),
                       control<QAction>(*main, "TesraVinto1")})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    for (QWidget* w : std::initializer_list<QWidget*>{
             control<QToolButton>(*main, "Filesave"), control<QToolButton>(*main, "SBPen"),
             control<QToolButton>(*main, "SBInsert"), control<QToolButton>(*main, "SBPaste"),
             control<QToolButton>(*main, "SBSEnd"), control<QToolButton>(*main, "SBMMC"),
             control<QToolButton>(*main, "BBTesra"), control<QSlider>(*main, "sTBSpeed"),
             control<QCheckBox>(*main, "CBProg"), control<QComboBox>(*main, "CBOProg"),
             control<QToolButton>(*main, "SBClock")})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // All eight colour panels stay disabled until a document exists.
    for (int i = 0; i < 8; ++i) QVERIFY(!colorPanel(*main, i)->isEnabled());
}

void MainFormTest::newCreatesTheDocumentAndEnablesEditing() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("64", "32"));
    main->New1Click();
    const Document& doc = main->document();
    QVERIFY(doc.exists());
    // A single 64 x 32 frame uses 6166 bytes of the store, at speed 9. The slider shows the same
    // speed.
    QCOMPARE(doc.frameStore().usedLength(), 6166u);
    QCOMPARE(int(doc.frameStore().speed()), 9);
    // Colour type index 1 gives colour type 5; the red-levels case below gives 3.
    QCOMPARE(doc.colorType(), uint16_t(5));
    QCOMPARE(control<QSlider>(*main, "sTBSpeed")->value(), 9);
    QVERIFY(control<QToolButton>(*main, "SBPen")->isChecked());
    QCOMPARE(doc.editor.currentTool, int(ToolPen));
    QVERIFY(control<QTimer>(*main, "Timer1")->isActive());
    // Status panel 4 shows the size as height * width.
    QCOMPARE(main->statusText(4), QStringLiteral("(32 * 64)"));
    for (QAction* a : {control<QAction>(*main, "SaveAs1"), control<QAction>(*main, "Sendon56K"),
                       control<QAction>(*main, "WritetoMMC"), control<QAction>(*main, "Demo1"),
                       control<QAction>(*main, "OpenWiring"), control<QAction>(*main, "InsertFrame1"),
                       control<QAction>(*main, "Pen1"), control<QAction>(*main, "Border1")})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // Save stays off until there is a change, and Paste stays off while nothing has been cut or
    // copied.
    QVERIFY(!control<QToolButton>(*main, "Filesave")->isEnabled());
    QVERIFY(!control<QToolButton>(*main, "SBPaste")->isEnabled());
    QVERIFY(control<QToolButton>(*main, "BBTesra")->isEnabled());  // 64 x 32
    for (int i = 0; i < 8; ++i) QVERIFY(colorPanel(*main, i)->isEnabled());
    QCOMPARE(colorPanel(*main, PanelWhite)->color(), Color(0xFFFFFF));
    // The white panel holds 0xFFFFFF, and the left colour starts at 255.
    QCOMPARE(control<ColorPanel>(*main, "PCLeft")->color(), Color(255));
    // the canvas shows the grid: 64 x 32 cells as large as the canvas box lets them be
    const QSize box = main->canvasBoxSize();
    // The zoom is the smaller of (h - 10) / 32 and (w - 10) / 64. For example, a 700 x 400 box
    // gives min(12, 10) = 10.
    const int zoom = std::min((box.height() - 10) / 32, (box.width() - 10) / 64);
    QVERIFY(zoom >= 4);
    QCOMPARE(doc.editor.zoom, zoom);
    // At pixel (0, 0) the grid line is grey 64, and at (1, 1) the inside of a cell is black.
    QCOMPARE(control<CanvasWidget>(*main, "Image")->picture().size(), QSize(64 * zoom, 32 * zoom));
    QCOMPARE(control<CanvasWidget>(*main, "Image")->picture().pixel(0, 0), qRgb(64, 64, 64));
    QCOMPARE(control<CanvasWidget>(*main, "Image")->picture().pixel(1, 1), qRgb(0, 0, 0));
    // Save becomes available within a timer tick of the first change
    main->document().storeWorkFrame();
    // The tick is run by hand rather than waited for. One tick is enough for Save to follow the
    // change that storeWorkFrame made.
    main->Timer1Timer();
    QVERIFY(control<QToolButton>(*main, "Filesave")->isEnabled());
    QVERIFY(control<QAction>(*main, "Save")->isEnabled());

    // a red-levels strip: type 3, panels in red levels, zoom 10
    main->document().modified = false;
    // modified is cleared first, so this New does not ask to save. Lighting item 1 with colour
    // index 0 accepts a 1000 x 1 strip.
    dialogs->modal.push_back(signSetup("1000", "1", 0, 1));
    main->New1Click();
    QCOMPARE(main->document().colorType(), uint16_t(3));
    QCOMPARE(main->document().width(), uint16_t(1000));
    QCOMPARE(main->document().editor.zoom, 10);
    QCOMPARE(colorPanel(*main, PanelBlack)->color(), Color(216));
    // The button is off for this strip, while it was on for 64 x 32.
    QVERIFY(!control<QToolButton>(*main, "BBTesra")->isEnabled());
}

void MainFormTest::signSetupRefusesBadSizes_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("zero") << "0"
                          << "32";
    QTest::newRow("negative") << "-5"
                              << "32";
    QTest::newRow("empty") << ""
                           << "32";
    // Heights above 128 are refused. Widths of 385 and 1500 are refused under lighting item 0,
    // which the first setup leaves chosen; the strip above shows 1000 accepted with item 1.
    QTest::newRow("height 129") << "64"
                                << "129";
    QTest::newRow("width 385") << "385"
                               << "32";
    QTest::newRow("width 1500") << "1500"
                                << "32";
    QTest::newRow("letters") << "64"
                             << "x1";
}

void MainFormTest::signSetupRefusesBadSizes() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("16", "16"));
    main->New1Click();
    // The first 64 bytes of the frame store are kept, so the test can later show that the refusals
    // changed nothing.
    const QByteArray before(reinterpret_cast<const char*>(main->document().frameStore().data()), 64);
    bool stayedOpen = false;
    // The handler reads width and height by reference while New1Click runs. OK with bad values
    // must leave the dialog open, and Cancel then closes it as rejected.
    dialogs->modal.push_back([&](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LiWidth->setText(width);
        sign->LiHeight->setText(height);
        sign->BBOKClick();
        stayedOpen = sign->isVisible();
        sign->BBCancelClick();
        return sign->result();
    });
    main->New1Click();
    QVERIFY(stayedOpen);
    // Each refusal reports exactly one error.
    QCOMPARE(dialogs->errors.size(), 1);
    QCOMPARE(main->document().width(), uint16_t(16));
    QCOMPARE(main->document().height(), uint16_t(16));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(main->document().frameStore().data()), 64), before);
}

void MainFormTest::signSetupCancelKeepsTheDocument() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("48", "16"));
    main->New1Click();
    // The handler types 100 x 100 but returns Rejected without pressing OK. The document keeps its
    // 48 width, and the same dialog keeps the typed text for next time.
    dialogs->modal.push_back([](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LiWidth->setText("100");
        sign->LiHeight->setText("100");
        return int(QDialog::Rejected);
    });
    main->New1Click();
    QCOMPARE(main->document().width(), uint16_t(48));
    QVERIFY(control<QTimer>(*main, "Timer1")->isActive());
    // the dialog offers the last values again
    QCOMPARE(main->forms().FSign->LiWidth->text(), QStringLiteral("100"));
}

void MainFormTest::wiringButtonResetsForTheTypedSizeOnly() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("64", "32"));
    main->New1Click();
    // A count of 5 is set so the reset below can be seen.
    main->wiring().ports()[0].count = 5;
    int wiringWidth = 0;
    // The inner answer is queued inside the outer handler, just before BWiringClick opens the
    // wiring dialog. It therefore answers that dialog, not the sign setup. It records the width
    // the wiring dialog was given.
    dialogs->modal.push_back([&](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LiWidth->setText("20");
        sign->LiHeight->setText("10");
        dialogs->modal.push_back([&](QDialog* w) {
            wiringWidth = static_cast<TFWiring*>(w)->signWidth();
            return int(QDialog::Accepted);
        });
        sign->BWiringClick();
        return int(QDialog::Rejected);
    });
    main->New1Click();
    // The wiring takes the typed 20 x 10 even though the setup was rejected and the document stays
    // 64 wide. The port count drops to 0, and the mask is 1 at (19, 9) and 0 at (20, 0), just
    // outside the typed width.
    QCOMPARE(wiringWidth, 20);
    QCOMPARE(main->document().width(), uint16_t(64));
    QCOMPARE(main->wiring().ports()[0].count, 0u);
    QCOMPARE(int(main->wiring().mask(19, 9)), 1);
    QCOMPARE(int(main->wiring().mask(20, 0)), 0);
    QVERIFY(dialogs->modalShown.contains("FWiring"));
}

// Each row gives a sign size and colour index, whether the hand-over command is enabled, which
// editor opens (none when empty), and the colour type handed to it.
void MainFormTest::handOverToSignEditors_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colorIndex");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("handedType");
    // A 48 x 16 sign goes to the 16 editor, and 64 x 32 goes to the 32 editor. A 40 x 16 sign
    // leaves the command off. For 64 x 128 and 264 x 32 the command is on, but nothing opens.
    QTest::newRow("48x16") << 48 << 16 << 1 << true << "MainForm16" << 5;
    QTest::newRow("40x16") << 40 << 16 << 1 << false << "" << 0;
    QTest::newRow("64x128") << 64 << 128 << 1 << true << "" << 0;
    QTest::newRow("64x32 red") << 64 << 32 << 0 << true << "MainForm32" << 3;
    QTest::newRow("264x32 too wide") << 264 << 32 << 1 << true << "" << 0;
}

void MainFormTest::handOverToSignEditors() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colorIndex);
    QFETCH(bool, enabled);
    QFETCH(QString, opened);
    QFETCH(int, handedType);
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup(QString::number(width), QString::number(height), colorIndex));
    main->New1Click();
    QCOMPARE(control<QToolButton>(*main, "BBTesra")->isEnabled(), enabled);
    QCOMPARE(control<QAction>(*main, "TesraVinto1")->isEnabled(), enabled);
    const int before = dialogs->modalShown.size();
    main->BBTesraClick();
    // When no editor should open, the count of shown dialogs must not change.
    if (opened.isEmpty()) {
        QCOMPARE(dialogs->modalShown.size(), before);
    } else {
        QCOMPARE(dialogs->modalShown.last(), opened);
        if (opened == "MainForm16") {
            QCOMPARE(main->forms().MainForm16->Sign16Width, width);
            QCOMPARE(main->forms().MainForm16->Sign16ColorType, handedType);
        } else {
            auto* e = main->forms().MainForm32;
            QCOMPARE(e->Sign32Width, width);
            QCOMPARE(e->Sign32Height, height);
            QCOMPARE(e->Sign32ColorType, handedType);
            // The 32 editor picks a cell size from 3 to 15 and sizes its picture as the sign times
            // the cell.
            QVERIFY(e->Grid.cellSize >= 3 && e->Grid.cellSize <= 15);
            QCOMPARE(e->Image32->picture().size(),
                     QSize(width * e->Grid.cellSize, height * e->Grid.cellSize));
        }
    }
    // A width above 256 gives exactly one message.
    if (width > 256) QCOMPARE(dialogs->messages.size(), 1);
}

void MainFormTest::timerMirrorsTheFrameBarWithoutMovingIt() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("8", "8"));
    main->New1Click();
    // The frame bar is set to 4 as maximum and 3 as value. The tick copies both to LImageScroll
    // and makes frame 3 current, while leaving ImageScroll itself unchanged.
    main->document().setFrameCount(5);
    control<QScrollBar>(*main, "ImageScroll")->setMaximum(4);
    control<QScrollBar>(*main, "ImageScroll")->setValue(3);
    main->Timer1Timer();
    QCOMPARE(control<QScrollBar>(*main, "LImageScroll")->maximum(), 4);
    QCOMPARE(control<QScrollBar>(*main, "LImageScroll")->value(), 3);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 3);
    QCOMPARE(main->document().currentFrame(), 3);
}

void MainFormTest::unsavedChangesAskBeforeNewAndExit() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("8", "8"));
    main->New1Click();
    // storeWorkFrame makes the document modified, so New and Exit ask before going on.
    main->document().storeWorkFrame();
    // Cancel: nothing opens, the document stays
    dialogs->answers.push_back(Dialogs::Cancel);
    const int shown = dialogs->modalShown.size();
    main->New1Click();
    QCOMPARE(dialogs->questions.last(), QStringLiteral("Save changes to Untitled?"));
    QCOMPARE(dialogs->modalShown.size(), shown);
    // Exit: Cancel keeps the program open
    main->show();
    // The show makes the effect of closing visible: the window stays visible while the exit is
    // cancelled.
    dialogs->answers.push_back(Dialogs::Cancel);
    main->Exit1Click();
    QVERIFY(main->isVisible());
    // "Yes" cannot go on without a successful save
    dialogs->answers.push_back(Dialogs::Yes);
    main->Exit1Click();
    QVERIFY(main->isVisible());
    QVERIFY(main->document().modified);
    // No discards the changes and closes the window.
    dialogs->answers.push_back(Dialogs::No);
    main->Exit1Click();
    QVERIFY(!main->isVisible());
}

void MainFormTest::launchersShowTheirWindowAndRefresh() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("8", "8"));
    main->New1Click();
    // The flag is cleared and the timer stopped, so what the gif launcher does can be seen: it
    // restarts the timer and marks the document modified.
    main->document().modified = false;
    control<QTimer>(*main, "Timer1")->stop();
    main->BBLoadgifClick();
    QCOMPARE(dialogs->modalShown.last(), QStringLiteral("FGif"));
    QVERIFY(control<QTimer>(*main, "Timer1")->isActive());
    QVERIFY(main->document().modified);
    control<QTimer>(*main, "Timer1")->stop();
    main->DeleteFrames1Click();
    QCOMPARE(dialogs->modalShown.last(), QStringLiteral("FDelete"));
    QVERIFY(!control<QTimer>(*main, "Timer1")->isActive());  // Refresh B leaves the timer alone
    main->OpenWiringClick();
    QCOMPARE(dialogs->modalShown.last(), QStringLiteral("FWiring"));
    // The wiring dialog gets the document's width of 8.
    QCOMPARE(main->forms().FWiring->signWidth(), 8);
    main->ViewDesign1Click();
    QCOMPARE(dialogs->modalShown.last(), QStringLiteral("FView"));
    main->About1Click();
    QCOMPARE(dialogs->modalShown.last(), QStringLiteral("AboutBox"));
}

void MainFormTest::runViewCopiesTheDocument() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("8", "8"));
    main->New1Click();
    // A byte is put into the frame store. Run View copies the store to the output store, stops the
    // timer while its dialog is shown and restarts it afterwards.
    main->document().frameStore()[30] = 0x77;
    bool timerOffWhileShown = false;
    dialogs->modal.push_back([&](QDialog*) {
        timerOffWhileShown = !control<QTimer>(*main, "Timer1")->isActive();
        return int(QDialog::Accepted);
    });
    main->RunView1Click();
    QVERIFY(timerOffWhileShown);
    QVERIFY(control<QTimer>(*main, "Timer1")->isActive());
    QCOMPARE(int(main->document().outputStore()[30]), 0x77);
    // The memory figure reads 0 KB after Run View.
    QCOMPARE(main->statusText(3), QStringLiteral("0% memory used (0)KBytse"));
}

void MainFormTest::everyTabsCommandsShowAtTheOpeningSize() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("64", "32"));
    main->New1Click();
    // The size the window opens with on a 1366 x 768 screen, the commonest small one.
    const QRect opening = TMainForm::openingGeometry(QRect(0, 0, 1366, 768), main->minimumSizeHint());
    QVERIFY(opening.width() <= 1366 - 16 && opening.height() <= 768 - 40);
    main->setGeometry(opening);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    auto* tabs = control<QTabWidget>(*main, "PageControl1");
    int checked = 0;
    QStringList cut;
    // Switching to a tab must not change the window's size. Each visible button, enabled or not,
    // must lie wholly in view. A screenshot is saved for each tab.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QCOMPARE(main->size(), opening.size());
        for (const QAbstractButton* b : tabs->widget(i)->findChildren<QAbstractButton*>()) {
            // Disabled ones too: Ready Effects' Apply comes on once an effect is chosen.
            if (!b->isVisibleTo(main.get())) continue;
            ++checked;
            if (!wholeInView(b, main.get())) cut << tabs->tabText(i) + QStringLiteral(": ") + b->objectName();
        }
        glow::testing::saveScreenshot(main.get(), QStringLiteral("main-1366-tab%1").arg(i));
    }
    // More than 20 buttons must have been checked, so the loop did not pass by finding none.
    QVERIFY(checked > 20);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void MainFormTest::captionFollowsTheDocumentsFile() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    // With no document, the title is the program name. After a save it becomes the file's path.
    QCOMPARE(main->windowTitle(), QStringLiteral("GlowEdit V2.22"));
    dialogs->modal.push_back(signSetup("8", "8"));
    main->New1Click();
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("first.lvx"));
    dialogs->files.push_back(saved);
    QVERIFY(main->SaveAs1Click());
    QCOMPARE(main->windowTitle(), saved);
    // New: the new document has no file, so the old name goes.
    dialogs->modal.push_back(signSetup("8", "8"));
    main->New1Click();
    QCOMPARE(main->windowTitle(), QStringLiteral("GlowEdit V2.22"));
    // Open names the file it read.
    QCOMPARE(main->OpenProjectFile(saved), MainWindow::OpenOutcome::Opened);
    QCOMPARE(main->windowTitle(), saved);
}

void MainFormTest::memoryFigureFollowsTheFrameCount() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    dialogs->modal.push_back(signSetup("64", "32"));
    main->New1Click();
    // One 64 x 32 frame counts 6 KB, three frames 18 KB and, after a delete, two frames 12 KB.
    // Each figure is below one percent of the 4 MB store, so the percentage shows 0.
    QCOMPARE(main->statusText(3), QStringLiteral("0% memory used (6)KBytse"));
    main->frames().SBInsertClick();
    main->frames().SBInsertClick();
    QCOMPARE(main->document().frameCount(), 3);
    QCOMPARE(main->statusText(3), QStringLiteral("0% memory used (18)KBytse"));
    main->frames().SBDeleteClick();
    QCOMPARE(main->statusText(3), QStringLiteral("0% memory used (12)KBytse"));
}

void MainFormTest::tabsHaveMnemonicsOfTheirOwn() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    // No two of the menu bar's and the tabs' mnemonics share a letter.
    QStringList letters;
    // QKeySequence::mnemonic gives the Alt sequence of the letter after "&", which is empty if
    // there is none. The sequences are compared as strings.
    auto mnemonic = [](const QString& text) { return QKeySequence::mnemonic(text).toString(); };
    for (QAction* menu : main->menuBar()->actions()) letters << mnemonic(menu->text());
    auto* tabs = control<QTabWidget>(*main, "PageControl1");
    for (int i = 0; i < tabs->count(); ++i) {
        const QString key = mnemonic(tabs->tabText(i));
        QVERIFY2(!key.isEmpty(), qPrintable(tabs->tabText(i)));
        QVERIFY2(!letters.contains(key), qPrintable(key));
        letters << key;
    }
    // Alt and the letter shows the tab.
    QTest::keyClick(main.get(), Qt::Key_W, Qt::AltModifier);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TSSoundWave"));
    QTest::keyClick(main.get(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), 0);
}

void MainFormTest::screenshots() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    glow::testing::saveScreenshot(main.get(), "main-start");
    // Each handler saves a screenshot while its dialog is still open. The setup is then accepted
    // with its default values.
    dialogs->modal.push_back([&](QDialog* d) {
        glow::testing::saveScreenshot(d, "sign-setup");
        static_cast<TFSign*>(d)->BBOKClick();
        return d->result();
    });
    main->New1Click();
    glow::testing::saveScreenshot(main.get(), "main-new");
    // Tab 1 is shown for its screenshot, and then tab 0 is put back.
    control<QTabWidget>(*main, "PageControl1")->setCurrentIndex(1);
    glow::testing::saveScreenshot(main.get(), "main-light-effects");
    control<QTabWidget>(*main, "PageControl1")->setCurrentIndex(0);
    dialogs->modal.push_back([&](QDialog* d) {
        glow::testing::saveScreenshot(d, "about");
        return int(QDialog::Accepted);
    });
    main->About1Click();
    dialogs->modal.push_back([&](QDialog* d) {
        glow::testing::saveScreenshot(d, "shell-gif");
        return int(QDialog::Accepted);
    });
    main->BBLoadgifClick();
}

QTEST_MAIN(MainFormTest)
#include "MainForm_test.moc"
