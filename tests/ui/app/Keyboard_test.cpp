// The main window on a laptop screen and from the keyboard: its size and place, mnemonics and
// standard shortcuts, up-downs without focus of their own, and Tab reaching every command
// button in reading order.
#include <QToolBar>
#include <QtTest>

#include "ui/common/UpDown.h"
#include "ui/document/DocumentFixture.h"
#include "ui/document/TFCopy.h"
#include "ui/document/TFDelete.h"
#include "ui/document/TFIntensity.h"
#include "ui/document/TFSign.h"
#include "ui/output/TFView.h"
#include "ui/output/TFWiring.h"
#include "ui/support/Controls.h"
#include "ui/support/Desktop.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::ScriptedDialogsGuard;

namespace {
// 4 << 20 bytes, which is 4 MB of store for each window made here.
constexpr uint64_t kStore = 4 << 20;

// The component names Tab visits from `first` on, until it comes back to it.
QStringList tabWalk(QWidget* window, QWidget* first) {
    // Focus and Tab move only in an active window. If activation times out, the walk returns an
    // empty list, and the checks that follow then fail.
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) return {};
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    // The loop stops when nothing has focus or when focus comes back to first, so first is listed
    // once. The cap of 200 steps ends a focus chain that never comes back.
    for (int i = 0; i < 200; ++i) {
        QWidget* now = QApplication::focusWidget();
        if (!now || (i > 0 && now == first)) break;
        names << now->objectName();
        QTest::keyClick(now, Qt::Key_Tab);
    }
    // The window is hidden again, so a later walk or test starts from a hidden window.
    window->hide();
    return names;
}

// True when `names` holds `wanted` in that order (others may stand between them).
bool inOrder(const QStringList& names, const QStringList& wanted) {
    // at moves one past each match, so every wanted name must come after the one before it. For
    // example, names {A, X, B} with wanted {A, B} finds A at 0 and B at 2, which is true; wanted
    // {B, A} finds B at 2 and then looks for A from 3, which is false.
    qsizetype at = 0;
    for (const QString& w : wanted) {
        at = names.indexOf(w, at);
        if (at < 0) return false;
        ++at;
    }
    return true;
}
}  // namespace

// QTEST_MAIN calls initMain before it creates the application, which is why the screen setting can
// take effect there.
class KeyboardTest : public QObject {
    Q_OBJECT
  public:
    // The window's size and place are measured against the screen.
    static void initMain() { glow::testing::useUnscaledScreen(); }

  private slots:
    void mainWindowFitsALaptopScreenCentredAndResizable();
    void theCanvasTakesTheRoomOfALargerWindow();
    void everyMenuItemHasAMnemonicAndCaptionsStay();
    void commonCommandsHaveTheStandardShortcuts();
    void upDownArrowsTakeNoFocusAndArrowKeysStep();
    void tabReachesTheCommandButtonsInReadingOrder_data();
    void tabReachesTheCommandButtonsInReadingOrder();
    void tabReachesTheToolbarButtons_data();
    void tabReachesTheToolbarButtons();
};

void KeyboardTest::mainWindowFitsALaptopScreenCentredAndResizable() {
    auto main = ProjectMainBlock(kStore);
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(main->width() <= desktop.width());
    QVERIFY(main->height() <= desktop.height());
    // Besides fitting the available desktop, the window opens no larger than 1180 x 800.
    QVERIFY(main->width() <= 1180 && main->height() <= 800);
    // Centred: as much room left as right, above as below (the frame's allowance aside).
    const QPoint centre = main->geometry().center();
    // The centres may differ by up to 20 pixels across and 30 down.
    QVERIFY(qAbs(centre.x() - desktop.center().x()) <= 20);
    QVERIFY(qAbs(centre.y() - desktop.center().y()) <= 30);
    // Not fixed, and its smallest size fits a 1366 x 768 screen with a desktop panel and a
    // title bar.
    QVERIFY(main->minimumSize() != main->maximumSize());
    const QSize least = main->minimumSizeHint();
    // The least size must fit 1326 x 668: 40 pixels are kept for the panel beside the window and
    // 100 for the panel and title bar above it.
    QVERIFY2(least.width() <= 1366 - 40 && least.height() <= 768 - 100,
             qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    // The dialogs keep their sizes.
    QVERIFY(main->forms().FView->minimumSize() == main->forms().FView->maximumSize());
    QVERIFY(main->forms().FSign->minimumSize() == main->forms().FSign->maximumSize());
}

void KeyboardTest::theCanvasTakesTheRoomOfALargerWindow() {
    auto main = ProjectMainBlock(kStore);
    // The test starts from the largest opening size allowed above and then grows the window by 300
    // x 200.
    main->resize(1180, 800);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    auto* canvas = control<QScrollArea>(*main, "ScrollBox");
    auto* tabs = control<QTabWidget>(*main, "PageControl1");
    auto* side = control<QWidget>(*main, "SidePanel");
    const QSize window = main->size(), box = canvas->size(), tabsSize = tabs->size(), sideSize = side->size();
    main->resize(window + QSize(300, 200));
    // All the room goes to the canvas; the tabs keep their height and the side panel its width.
    QTRY_COMPARE(canvas->size(), box + QSize(300, 200));
    QCOMPARE(tabs->height(), tabsSize.height());
    QCOMPARE(side->width(), sideSize.width());
    // canvasBoxSize must report the scroll area's current size, the size the zoom is worked out
    // from.
    QCOMPARE(main->canvasBoxSize(), canvas->size());
}

void KeyboardTest::everyMenuItemHasAMnemonicAndCaptionsStay() {
    auto main = ProjectMainBlock(kStore);
    // The captions as the program shows them, by component; each with its "&".
    const QMap<QString, QString> captions = {
        {"New1", "New"},
        {"Open1", "Open"},
        {"Save", "Save"},
        {"SaveAs1", "Save As.."},
        {"Exit1", "Exit"},
        {"InsertFrame1", "Insert Frame"},
        {"DeleteFrames1", "Delete Frame(s)"},
        {"CutFrame1", "Cut Frame"},
        {"CopyFrame1", "Copy Frame(s)"},
        {"PasteFrame1", "Paste Frame"},
        {"DeleteAllFrames1", "Delete All Frames"},
        {"FrameUp1", "Frame Up"},
        {"FrameDown1", "Frame Down"},
        {"ChangeIntensity1", "Change Intensity"},
        {"SelectArea1", "Select Area"},
        {"Pen1", "Pen"},
        {"Line1", "Line"},
        {"Rectangle1", "Rectangle"},
        {"FillRectangle1", "Fill Rectangle"},
        {"LoadPicture1", "Load Picture"},
        {"ZoomOut1", "Zoom Out"},
        {"ZoomIn1", "Zoom In"},
        {"Sendon56K", "Send"},
        {"WritetoMMC", "Write to MMC"},
        {"Demo1", "Demo"},
        {"OpenWiring", "Open Wiring"},
        {"ApplyMaskFilter1", "Apply Mask Filter"},
        {"ProgramSelect1", "Program Select"},
        {"ViewDesign1", "View Design"},
        {"RunView1", "Run View"},
        {"Border1", "Border"},
        {"Effect1", "Effect"},
        {"MoveLR1", "Move L / R"},
        {"TesraVinto1", "Tesra Vinto"},
        {"LoadGif1", "Load Gif"},
        {"LoadSWF1", "Load SWF"},
        {"LoadMovie1", "Load Movie"},
        {"About1", "About"},
    };
    // Each caption must hold an "&". With the "&" taken out, it must read exactly as listed.
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        QAction* a = control<QAction>(*main, it.key());
        QVERIFY2(a->text().contains('&'), qPrintable(it.key()));
        QCOMPARE(QString(a->text()).remove('&'), it.value());
    }
    // The port items Com1 to Com16 follow the same rule, each with its own name as its caption.
    for (int n = 1; n <= 16; ++n) {
        QAction* a = control<QAction>(*main, QStringLiteral("Com%1").arg(n));
        QVERIFY(a->text().contains('&'));
        QCOMPARE(QString(a->text()).remove('&'), QStringLiteral("Com%1").arg(n));
    }
    // Within a menu, the mnemonics of the items differ.
    for (QMenu* menu : main->menuBar()->findChildren<QMenu*>()) {
        // The menu holding the port items is left out of the check for distinct letters.
        if (menu->objectName() == QLatin1String("SettingComport")) continue;
        QSet<QChar> keys;
        for (QAction* a : menu->actions()) {
            // Separators and submenu entries are skipped here; findChildren also returns the
            // nested menus, so each of them is checked on its own.
            if (a->isSeparator() || a->menu()) continue;
            // The key is the letter after the first "&", taken in lower case, so "S" and "s"
            // clash. For example, "Save &As.." gives 'a'.
            const QChar key = a->text().at(a->text().indexOf('&') + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(menu->objectName() + ": " + a->text()));
            keys << key;
        }
    }
    QStringList menuCaptions;
    for (QAction* a : main->menuBar()->actions()) menuCaptions << a->text();
    // The top-level menus must appear in this order, each with its mnemonic.
    QCOMPARE(menuCaptions,
             (QStringList{"&File", "&Edit", "&Paint", "&Tools", "&Insert", "&Options", "&Help"}));
    // The toolbar buttons keep their captions, "Laod" included.
    QCOMPARE(control<QToolButton>(*main, "BBLoadSWF")->text(), QStringLiteral("Laod SWF"));
    QCOMPARE(control<QToolButton>(*main, "SBMMC")->text(), QStringLiteral("SD"));
}

void KeyboardTest::commonCommandsHaveTheStandardShortcuts() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    struct Keys {
        QString item;
        QKeySequence::StandardKey key;
        // elsewhere is used only where the platform's standard key for the command is empty.
        QKeySequence elsewhere;  // where the desktop binds no keys to the command
    };
    const QList<Keys> table = {{"New1", QKeySequence::New, {}},
                               {"Open1", QKeySequence::Open, {}},
                               {"Save", QKeySequence::Save, {}},
                               {"SaveAs1", QKeySequence::SaveAs, QKeySequence("Ctrl+Shift+S")},
                               {"Exit1", QKeySequence::Quit, QKeySequence("Ctrl+Q")},
                               {"CutFrame1", QKeySequence::Cut, {}},
                               {"CopyFrame1", QKeySequence::Copy, {}},
                               {"PasteFrame1", QKeySequence::Paste, {}},
                               {"DeleteFrames1", QKeySequence::Delete, {}}};
    for (const Keys& k : table) {
        // A row whose standard key is empty falls back to elsewhere, and the next check makes sure
        // one of the two is set. So New, for example, must have a standard key on every platform
        // the test runs on.
        const QKeySequence expected = QKeySequence(k.key).isEmpty() ? k.elsewhere : QKeySequence(k.key);
        QVERIFY2(!expected.isEmpty(), qPrintable(k.item));
        QCOMPARE(control<QAction>(*main, k.item)->shortcut(), expected);
    }
    // Ctrl+N opens the sign setup.
    main->show();
    // The window must be active for the key sequence to reach the action's shortcut.
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    // Rejecting the setup leaves no document. modalShown records the dialog's name, which shows
    // that the shortcut reached New.
    dialogs->modal.push_back([](QDialog*) { return int(QDialog::Rejected); });
    QTest::keySequence(main.get(), QKeySequence(QKeySequence::New));
    QCOMPARE(dialogs->modalShown, QStringList{"FSign"});
}

void KeyboardTest::upDownArrowsTakeNoFocusAndArrowKeysStep() {
    auto main = ProjectMainBlock(kStore);
    TFSign* sign = main->forms().FSign;
    // Only arrows that sit inside an UpDown have to refuse focus; other tool buttons in the dialog
    // are not checked.
    for (QToolButton* arrow : sign->findChildren<QToolButton*>())
        if (qobject_cast<UpDown*>(arrow->parentWidget()))
            QVERIFY2(arrow->focusPolicy() == Qt::NoFocus, qPrintable(arrow->objectName()));
    // Tab goes from the height straight to the width.
    const QStringList walk = tabWalk(sign, sign->LiHeight);
    // The first two stops of the walk must be the height and then the width.
    QCOMPARE(walk.mid(0, 2), (QStringList{"LiHeight", "LiWidth"}));
    // Up and Down in the edit step the number within the limits.
    sign->LiHeight->setText(QStringLiteral("127"));
    // Starting from 127, the first Up gives 128. The second is held at 128, the height limit, and
    // Down goes back to 127. The count of 3 shows that stepped fires on every key press, including
    // the one held at the limit.
    int stepped = 0;
    connect(sign->UDLHeight, &UpDown::stepped, this, [&] { ++stepped; });
    QTest::keyClick(sign->LiHeight, Qt::Key_Up);
    QTest::keyClick(sign->LiHeight, Qt::Key_Up);
    QCOMPARE(sign->LiHeight->text(), QStringLiteral("128"));
    QTest::keyClick(sign->LiHeight, Qt::Key_Down);
    QCOMPARE(sign->LiHeight->text(), QStringLiteral("127"));
    QCOMPARE(stepped, 3);
}

void KeyboardTest::tabReachesTheCommandButtonsInReadingOrder_data() {
    // form is the dialog's object name. buttons lists its command buttons in the order Tab must
    // reach them.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("delete") << "FDelete" << QStringList{"FirstImageScroll", "BFirstFrame", "lastImageScroll",
                                                        "BLastFrame",       "BDelete",     "BCancel"};
    QTest::newRow("copy") << "FCopy" << QStringList{"FirstImageScroll", "BFirstFrame", "lastImageScroll",
                                                    "BLastFrame",       "BCopy",       "BCancel"};
    QTest::newRow("intensity") << "FIntensity"
                               << QStringList{"FirstImageScroll", "BFirstFrame", "lastImageScroll",
                                              "BLastFrame",       "BApply",      "BCancel"};
    QTest::newRow("sign setup") << "FSign" << QStringList{"BWiring", "BDesignView", "BBOK", "BBCancel"};
    QTest::newRow("text") << "FAddText" << QStringList{"OKBtn", "CancelBtn"};
    QTest::newRow("card") << "FCocyfile" << QStringList{"DirectoryEditButton", "BBOk", "BBCancel"};
    QTest::newRow("wiring") << "FWiring" << QStringList{"BMask",  "MZoomin", "BZoomout", "BUndo",
                                                        "Breset", "BWire",   "BOK",      "SBWire"};
    QTest::newRow("design") << "FView" << QStringList{"BLoadBMP", "BClear", "BSave", "BLoad", "BOK"};
}

void KeyboardTest::tabReachesTheCommandButtonsInReadingOrder() {
    QFETCH(QString, form);
    QFETCH(QStringList, buttons);
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    glow::testing::newDocument(*main, *dialogs, "64", "32");
    // The dialogs are looked up as children of the main window by name; they already exist once
    // New has set up a document.
    auto* window = main->findChild<QDialog*>(form);
    QVERIFY(window);
    QWidget* first = nullptr;
    // The walk starts at the first widget, in findChildren order, that accepts Tab focus, and then
    // follows the focus chain from it.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
            first = w;
            break;
        }
    QVERIFY(first);
    const QStringList walk = tabWalk(window, first);
    // Other widgets may come between the buttons; only their order is checked.
    QVERIFY2(inOrder(walk, buttons), qPrintable(walk.join(' ')));
}

void KeyboardTest::tabReachesTheToolbarButtons_data() {
    // A point size of 0 keeps the desktop's font unchanged.
    QTest::addColumn<int>("pointSize");
    QTest::newRow("the desktop's font") << 0;
    QTest::newRow("a large font") << 16;
}

// At the window's least size, whatever font the desktop gives, every toolbar command is a
// button of its row (none in the rows' extension menus) and Tab reaches them in order.
void KeyboardTest::tabReachesTheToolbarButtons() {
    QFETCH(int, pointSize);
    const QFont desktopFont = QApplication::font();
    QFont font = desktopFont;
    if (pointSize > 0) font.setPointSize(pointSize);
    // The window is built while the chosen font is the application's font. The desktop font is
    // then put back before the document is set up and the window is shown.
    QApplication::setFont(font);
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    QApplication::setFont(desktopFont);
    glow::testing::newDocument(*main, *dialogs, "64", "32");
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    // Shown first: the least size is the one laid out in the desktop's font.
    main->resize(main->minimumSize());
    QCoreApplication::processEvents();
    QCOMPARE(main->size(), main->minimumSize());
    // For every toolbar, the bar must fit inside the window and each action's widget must be
    // visible. Any extension button must stay hidden, which shows that nothing spilled into its
    // menu.
    for (QToolBar* bar : main->findChildren<QToolBar*>()) {
        QVERIFY(bar->width() <= main->width());
        for (QAction* a : bar->actions())
            QVERIFY2(bar->widgetForAction(a)->isVisible(), qPrintable(bar->widgetForAction(a)->objectName()));
        if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            QVERIFY(!more->isVisible());
    }
    // The walk goes from SBNew through the toolbars. The list also includes the canvas and the
    // controls after it, so Tab must leave the toolbars and reach them in order.
    const QStringList walk = tabWalk(main.get(), control<QToolButton>(*main, "SBNew"));
    QVERIFY2(inOrder(walk, {"SBNew",   "SBLoad",    "SBInsert", "SBDelete", "SBCut",  "SBCopy",     "SBUp",
                            "SBDown",  "SBSel",     "SBPen",    "SBLine",   "SBRect", "SBFillrect", "SBText",
                            "SBPic",   "SBZoomin",  "SBSEnd",   "SBMMC",    "SBDemo", "BBorder",    "BBTesra",
                            "BBmovie", "ScrollBox", "PBlack",   "sTBSpeed", "CBProg", "CBStrech"}),
             qPrintable(walk.join(' ')));
}

QTEST_MAIN(KeyboardTest)
#include "Keyboard_test.moc"
