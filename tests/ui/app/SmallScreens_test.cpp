// Every window on small screens: each opens wholly inside the screen's free area, and each of
// its buttons can be seen whole there (scrolling the area that holds it, where one does).
// The screen is made here, in logical pixels, so neither the machine's screen nor the
// desktop's scale factor counts.
#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <cstring>

#include "core/app/Project.h"
#include "core/signs/ProgramPacket.h"
#include "core/wiring/WiringModel.h"
#include "ui/app/TMainForm.h"
#include "ui/common/Forms.h"
#include "ui/common/ScreenFit.h"
#include "ui/common/TForm.h"
#include "ui/document/TFDemoAnim.h"
#include "ui/document/TFSign.h"
#include "ui/output/TFRunView.h"
#include "ui/output/TFView.h"
#include "ui/output/TFWiring.h"
#include "ui/output/WiringCanvas.h"
#include "ui/signs/SignDemoForm.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFDemo32.h"
#include "ui/support/Controls.h"
#include "ui/support/Desktop.h"
#include "ui/support/OffscreenScreen.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::paintedPicture;
using glow::testing::ScriptedDialogsGuard;
using glow::testing::wholeInView;

namespace {
constexpr uint64_t kStore = 4 << 20;
constexpr const char* kScreenVariable = "GLOWEDIT_TEST_SCREEN";

// The logical size of the screen this run measures on: "1366x600" from the variable, else
// 1024 x 768.
QSize screenUnderTest() {
    const QStringList parts = qEnvironmentVariable(kScreenVariable).split(QLatin1Char('x'));
    if (parts.size() == 2) return {parts[0].toInt(), parts[1].toInt()};
    return {1024, 768};
}

// A new matrix of w x h made through the sign setup.
void newSign(TMainForm& main, glow::testing::ScriptedDialogs& dialogs, int w, int h) {
    dialogs.modal.push_back([w, h](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LightingItems[0]->setChecked(true);
        sign->RGLightingClick();
        sign->LiWidth->setText(QString::number(w));
        sign->LiHeight->setText(QString::number(h));
        sign->CBLColor->setCurrentIndex(1);
        sign->BBOKClick();
        return sign->result();
    });
    main.New1Click();
    QVERIFY(main.document().exists());
}

// The largest matrix, so every window sized by the sign is at its largest.
void newLargestSign(TMainForm& main, glow::testing::ScriptedDialogs& dialogs) {
    newSign(main, dialogs, 384, 128);
}

// A design picture larger than any screen, grey, with the sign's first pixel placed near its
// top-left corner and its last near the bottom-right one.
void largeDesign(TMainForm& main) {
    DesignLayout& design = main.project().design;
    design.picture = Picture(1600, 1200, 0x808080);
    const Document& doc = main.document();
    design.positions.resize(doc.width(), doc.height());
    design.positions.at(0, 0) = PixelPlace{1, 1, 8, 8, 20, 20};
    design.positions.at(doc.width() - 1, doc.height() - 1) = PixelPlace{1, 1, 8, 8, 1180, 1580};
}

// What of `window` lies off the screen's free area: its frame, then each push or tool button
// that cannot be seen whole there, each scroll area around it scrolled to it first.
QStringList offScreen(QWidget* window, const QString& name) {
    QStringList off;
    const QRect room = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!room.contains(frame))
        off << QStringLiteral("%1 frame at %2,%3 %4x%5")
                   .arg(name)
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height());
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
        if (!b->isVisibleTo(window) || b->window() != window) continue;
        // The tab bar's own scroll arrows are not the window's buttons.
        if (b->objectName().startsWith(QLatin1String("qt_"))) continue;
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(
                    p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
                scroll && scroll->widget() == p)
                scroll->ensureWidgetVisible(b, 0, 0);
        QCoreApplication::processEvents();
        const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!wholeInView(b, window) || !room.contains(global))
            off << QStringLiteral("%1 %2 at %3,%4")
                       .arg(name, b->objectName())
                       .arg(global.x())
                       .arg(global.y());
    }
    return off;
}

// Checks the window while it is shown modally, then closes it.
glow::testing::ScriptedDialogs::ModalHandler measure(QStringList& off, int& shown) {
    return [&off, &shown](QDialog* d) {
        QCoreApplication::processEvents();
        ++shown;
        off << offScreen(d, d->objectName());
        glow::testing::saveScreenshot(d, QStringLiteral("small-screen-") + d->objectName());
        return int(QDialog::Rejected);
    };
}
}  // namespace

class SmallScreensTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void everyWindowOpensInsideTheScreen();
    void signPlayersOpenInsideTheScreen();
    void outputWindowsOpenInsideTheScreen();
    void scrolledWiringWiresTheCellUnderThePointer();
    void scrolledRunViewShowsThePlayingFrame();
    void longStripPreviewsOpenInsideTheScreen();
    void scrolledPreviewShowsThePlayingFrame();
    void longStripFrameDialogsOpenInsideTheScreen();
    void mainWindowFitsShortScreens_data();
    void mainWindowFitsShortScreens();
    void mainWindowFitsThisScreen();
};

void SmallScreensTest::initTestCase() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->availableGeometry().size(), screenUnderTest());
}

void SmallScreensTest::everyWindowOpensInsideTheScreen() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newLargestSign(*main, *dialogs);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QStringList off = offScreen(main.get(), main->objectName());
    int shown = 0;
    Forms& forms = main->forms();
    // The sign-size windows learn the size as their launchers tell them.
    forms.FWiring->setSignSize(main->document().width(), main->document().height());
    forms.FWiring->prepareOpen();
    forms.FView->setSignSize(main->document().width(), main->document().height());
    for (TForm* form : forms.all) {
        if (form->objectName() == QLatin1String("FDemoAnim")) {
            // The preview player is shown without blocking.
            main->SBDemoClick();
            QVERIFY(QTest::qWaitForWindowExposed(form));
            ++shown;
            off << offScreen(form, form->objectName());
            form->close();
            continue;
        }
        dialogs->modal.push_back(measure(off, shown));
        form->showModal();
    }
    QCOMPARE(shown, 31);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("\n"))));
}

// The sign editors' players are as wide as three (32 rows) or two (16 rows) pixels per LED of
// the widest sign allow.
void SmallScreensTest::signPlayersOpenInsideTheScreen() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newLargestSign(*main, *dialogs);
    // One line of English in 16 pixels.
    const std::vector<uint8_t> message = {0xFE, 0x01, 0x09, 0x02, 0x00, 0x00, 0x00, 0x68, 0x67, 0x66, 0xFF};
    EffectList32 list32;
    list32.store(0, EffectSlot{41, 0x00, {0, 0, 96, 384}, 0xFF});
    const auto packet32 = BuildProgramPacket32(message, list32, 384, 96);
    QVERIFY(bool(packet32));
    EffectList list16;
    list16.store(0, {41, 0x00});
    const auto packet16 =
        BuildProgramPacket16({0xFE, 0x0B, 0x05, 0x68, 0x67, 0x66, 0xFF}, list16, PictureSlots{});
    QVERIFY(bool(packet16));
    SignHandover sign;
    sign.width = 384;
    QStringList off;
    for (SignDemoForm* player : {static_cast<SignDemoForm*>(main->forms().FDemo32),
                                 static_cast<SignDemoForm*>(main->forms().FDemo16)}) {
        const bool rows32 = player == static_cast<SignDemoForm*>(main->forms().FDemo32);
        sign.height = rows32 ? 96 : 16;
        QVERIFY(rows32 ? main->forms().FDemo32->playProgram(*packet32, false, sign)
                       : main->forms().FDemo16->playProgram(*packet16, false, sign));
        QVERIFY(QTest::qWaitForWindowExposed(player));
        off << offScreen(player, player->objectName());
        // Stopped at once: the play ends and the window closes.
        player->FormDeactivate();
        player->Timer1Timer();
        QTRY_VERIFY_WITH_TIMEOUT(!player->isVisible(), 5000);
    }
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("\n"))));
}

// Wiring for the largest sign and a small one, and Run View and View Design with a design
// picture larger than the screen: each opens inside the screen with every button in view, at
// its designed size as far as the screen has room for it.
void SmallScreensTest::outputWindowsOpenInsideTheScreen() {
    QStringList off;
    for (const QSize sign : {QSize(384, 128), QSize(16, 8)}) {
        ScriptedDialogsGuard dialogs;
        auto main = ProjectMainBlock(kStore);
        newSign(*main, *dialogs, sign.width(), sign.height());
        largeDesign(*main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        const QSize room = screenRoom(main.get());
        QList<QSize> sizes;
        int shown = 0;
        const auto measureSize = [&](QDialog* d) {
            const int result = measure(off, shown)(d);
            sizes << d->size();
            return result;
        };
        dialogs->modal.push_back(measureSize);
        main->OpenWiringClick();
        dialogs->modal.push_back(measureSize);
        main->RunView1Click();
        dialogs->modal.push_back(measureSize);
        main->ViewDesign1Click();
        QCOMPARE(shown, 3);
        QCOMPARE(sizes[0], QSize(1292, 724).boundedTo(room));
        QCOMPARE(sizes[1], QSize(879, 660).boundedTo(room));
        QCOMPARE(sizes[2], QSize(815, 584).boundedTo(room));
    }
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("\n"))));
}

// The wiring picture scrolled to its far corner: a click wires the cell under the pointer.
void SmallScreensTest::scrolledWiringWiresTheCellUnderThePointer() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newLargestSign(*main, *dialogs);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QStringList wired, expected;
    dialogs->modal.push_back([&](QDialog* d) {
        auto* f = static_cast<TFWiring*>(d);
        QCoreApplication::processEvents();
        QScrollBar* across = f->ScrollBox->horizontalScrollBar();
        QScrollBar* down = f->ScrollBox->verticalScrollBar();
        across->setValue(across->maximum());
        down->setValue(down->maximum() / 2);
        QCoreApplication::processEvents();
        QWidget* view = f->ScrollBox->viewport();
        // The middle of the view and a point near its far corner (left of the picture's
        // margin, on the last column of LEDs), as the pointer finds them.
        for (const QPoint inView : {QPoint(view->width() / 2, view->height() / 2),
                                    QPoint(view->width() - 25, view->height() - 5)}) {
            const QPoint inWindow = view->mapTo(f, inView);
            QWidget* target = f->childAt(inWindow);
            if (target != f->Image) {
                wired << QStringLiteral("not the picture at %1,%2").arg(inWindow.x()).arg(inWindow.y());
                continue;
            }
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(f, inWindow));
            const QPoint onPicture = inView + QPoint(across->value(), down->value());
            expected << QStringLiteral("%1,%2").arg(onPicture.x() / 20).arg(onPicture.y() / 20);
        }
        const WiringModel& m = f->model();
        for (int i = 0; i < m.wiredCount(0); ++i) {
            const uint32_t code = m.port(0).code[static_cast<size_t>(i)];
            wired << QStringLiteral("%1,%2").arg(codeX(code)).arg(codeY(code));
        }
        return int(QDialog::Accepted);
    });
    main->OpenWiringClick();
    QCOMPARE(expected.size(), 2);
    QCOMPARE(wired, expected);
}

// The run picture scrolled to its far corner: the view shows what the playing frame drew.
void SmallScreensTest::scrolledRunViewShowsThePlayingFrame() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newLargestSign(*main, *dialogs);
    Document& doc = main->document();
    const Geometry g = doc.geometry();
    doc.setFrameCount(2);
    doc.frameStore().setSpeed(10);
    // Frame k: red 100 + 100k, green 50, blue 0 everywhere.
    for (uint32_t k = 0; k < 2; ++k) {
        std::memset(doc.frame(k) + 2, 100 + 100 * static_cast<int>(k), g.planeSize());
        std::memset(doc.frame(k) + 2 + g.planeSize(), 50, g.planeSize());
    }
    largeDesign(*main);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QStringList wrong;
    QList<QRgb> marks;
    dialogs->modal.push_back([&](QDialog* d) {
        auto* run = static_cast<TFRunView*>(d);
        QCoreApplication::processEvents();
        run->BRun->click();
        QScrollBar* across = run->sa->horizontalScrollBar();
        QScrollBar* down = run->sa->verticalScrollBar();
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        for (const uint32_t frame : {0u, 1u}) {
            [&] { QTRY_COMPARE_WITH_TIMEOUT(run->lastFrame(), frame, 2000); }();
            run->RunTimer->stop();
            QCoreApplication::processEvents();
            const QImage shown = paintedPicture(*run->sa->viewport());
            const Picture& drawn = run->runBitmap();
            for (int y = 0; y < shown.height() && wrong.size() < 5; ++y)
                for (int x = 0; x < shown.width() && wrong.size() < 5; ++x) {
                    const uint32_t c = drawn.at(across->value() + x, down->value() + y);
                    if (shown.pixel(x, y) != qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF))
                        wrong << QStringLiteral("frame %1 at %2,%3").arg(frame).arg(x).arg(y);
                }
            // The last pixel's marker, centred at 1580, 1180 of the picture.
            marks << shown.pixel(1580 - across->value(), 1180 - down->value());
            run->RunTimer->start(0);
        }
        run->BCloseClick();
        return int(QDialog::Rejected);
    });
    main->RunView1Click();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
    QCOMPARE(marks, (QList<QRgb>{qRgb(100, 50, 0), qRgb(200, 50, 0)}));
}

// Strips too long for the screen even at one pixel per LED: the player opens inside the
// screen with the whole picture at one pixel per LED, scrolling along its length; the rest
// keep their designed sizes.
void SmallScreensTest::longStripPreviewsOpenInsideTheScreen() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    TFDemoAnim* player = main->forms().FDemoAnim;
    QStringList off;
    QList<int> widths = {385, 700, 966, 978};
    for (int w = 979; w <= 1000; ++w) widths << w;
    for (const int h : {1, 2})
        for (const int w : widths) {
            main->document().createBlank({static_cast<uint16_t>(w), static_cast<uint16_t>(h), 5});
            main->SBDemoClick();
            QVERIFY(QTest::qWaitForWindowExposed(player));
            const QString name = QStringLiteral("%1 x %2").arg(w).arg(h);
            off << offScreen(player, name);
            const bool fits = w + 42 <= screenRoom(player, main.get()).width();
            QScrollBar* across = player->ImageBox->horizontalScrollBar();
            if (player->Image->size() != QSize(w, 10 * h))
                off << QStringLiteral("%1 picture %2 x %3")
                           .arg(name)
                           .arg(player->Image->width())
                           .arg(player->Image->height());
            if (fits && player->size() != QSize(w + 42, 10 * h + 42))
                off << QStringLiteral("%1 window %2 x %3")
                           .arg(name)
                           .arg(player->width())
                           .arg(player->height());
            // Scrolled to its end, the view shows the last LEDs and every row.
            across->setValue(across->maximum());
            QCoreApplication::processEvents();
            const QRect seen(player->Image->mapTo(player->ImageBox->viewport(), QPoint(0, 0)),
                             player->Image->size());
            const QRect view = player->ImageBox->viewport()->rect();
            if (across->isVisible() == fits || (view & seen) != QRect(view.left(), 0, view.width(), 10 * h) ||
                seen.right() != view.right())
                off << QStringLiteral("%1 view %2 x %3 of the picture at %4")
                           .arg(name)
                           .arg(view.width())
                           .arg(view.height())
                           .arg(seen.x());
            player->FormDeactivate();
        }
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("\n"))));
}

// The longest strip plays while its picture is scrolled: the view shows each frame's LEDs.
void SmallScreensTest::scrolledPreviewShowsThePlayingFrame() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    Document& doc = main->document();
    const Geometry g{1000, 2, 5};
    doc.createBlank(g);
    doc.setFrameCount(2);
    doc.frameStore().setSpeed(1);
    // Frame k, LED (x, y): red x mod 256, green 100 y + 50 k, blue x / 4.
    for (uint32_t k = 0; k < 2; ++k)
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y) {
                doc.frameStore()[g.cellOffset(k, 0, x, y)] = static_cast<uint8_t>(x % 256);
                doc.frameStore()[g.cellOffset(k, 1, x, y)] = static_cast<uint8_t>(100 * y + 50 * k);
                doc.frameStore()[g.cellOffset(k, 2, x, y)] = static_cast<uint8_t>(x / 4);
            }
    main->SBDemoClick();
    TFDemoAnim* player = main->forms().FDemoAnim;
    QVERIFY(QTest::qWaitForWindowExposed(player));
    QScrollBar* across = player->ImageBox->horizontalScrollBar();
    QVERIFY(across->maximum() > 0 || player->width() == 1042);
    across->setValue(across->maximum());
    QStringList wrong;
    QList<int> frames;
    connect(player, &TFDemoAnim::frameShown, this, [&](int k) {
        if (frames.size() >= 2) return;
        frames << k;
        const QImage shown = paintedPicture(*player->ImageBox->viewport());
        for (int y = 0; y < shown.height() && wrong.size() < 5; ++y)
            for (int x = 0; x < shown.width() && wrong.size() < 5; ++x) {
                const int led = across->value() + x, row = y / 10;
                const QRgb c = qRgb(led % 256, 100 * row + 50 * k, led / 4);
                if (shown.pixel(x, y) != c) wrong << QStringLiteral("frame %1 at %2,%3").arg(k).arg(x).arg(y);
            }
    });
    player->Timer1Timer();
    QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 2, 5000);
    player->FormDeactivate();
    QCOMPARE(frames, (QList<int>{0, 1}));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
}

// Change Intensity, Delete Frame(s) and Copy Frame(s) for strips up to the longest: each opens
// inside the screen with every button in view, and each preview shows the strip at half size,
// scrolled along it to its last LEDs where the screen is too narrow for the whole dialog; where
// the screen has room, no preview scrolls and each keeps its panel's full size.
void SmallScreensTest::longStripFrameDialogsOpenInsideTheScreen() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QStringList off;
    int shown = 0;
    const auto checkPreviews = [&](QDialog* d, const QSize& strip, const QString& name) {
        const QSize preview(strip.width() / 2, std::max(strip.height() / 2, 1));
        const QSize full(std::max(preview.width(), 192) + 8, std::max(preview.height(), 64) + 8);
        const QSize room = screenRoom(d);
        QStringList scrolled, shrunk;
        for (FittingScrollArea* panel : d->findChildren<FittingScrollArea*>()) {
            const auto* image = panel->widget()->findChild<QLabel*>();
            const QString what = QStringLiteral("%1 %2").arg(name, panel->objectName());
            if (image->size() != preview)
                off << QStringLiteral("%1 preview %2 x %3")
                           .arg(what)
                           .arg(image->width())
                           .arg(image->height());
            QScrollBar* along = panel->horizontalScrollBar();
            if (along->isVisible()) scrolled << panel->objectName();
            if (panel->size() != full) shrunk << panel->objectName();
            along->setValue(along->maximum());
            QCoreApplication::processEvents();
            const QRect seen(image->mapTo(panel->viewport(), QPoint(0, 0)), image->size());
            const QRect view = panel->viewport()->rect();
            if (!view.contains(seen.topRight()) || !view.contains(seen.bottomRight()))
                off << QStringLiteral("%1 view %2 x %3 of the preview at %4,%5")
                           .arg(what)
                           .arg(view.width())
                           .arg(view.height())
                           .arg(seen.x())
                           .arg(seen.y());
        }
        // The least size the dialog has with every preview whole.
        fitLeastSize(d, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        const QSize whole = d->minimumSizeHint();
        const bool fits = whole.width() <= room.width() && whole.height() <= room.height();
        if (fits && !(scrolled + shrunk).isEmpty())
            off << QStringLiteral("%1 with room: %2 scrolled, %3 shrunk")
                       .arg(name, scrolled.join(QLatin1Char(' ')), shrunk.join(QLatin1Char(' ')));
    };
    const QList<void (TMainForm::*)()> launchers = {
        &TMainForm::ChangeIntensity1Click, &TMainForm::DeleteFrames1Click, &TMainForm::CopyFrame1Click};
    for (const int h : {1, 2})
        for (const int w : {385, 700, 966, 978, 1000}) {
            main->document().createBlank({static_cast<uint16_t>(w), static_cast<uint16_t>(h), 5});
            for (const auto launch : launchers) {
                dialogs->modal.push_back([&](QDialog* d) {
                    const QString name = QStringLiteral("%1 %2 x %3").arg(d->objectName()).arg(w).arg(h);
                    QCoreApplication::processEvents();
                    ++shown;
                    off << offScreen(d, name);
                    checkPreviews(d, QSize(w, h), name);
                    return int(QDialog::Rejected);
                });
                (main.get()->*launch)();
            }
        }
    QCOMPARE(shown, 30);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("\n"))));
}

// Each short screen in a run of its own (the screen is fixed when the application starts),
// with the checks that hold on it.
void SmallScreensTest::mainWindowFitsShortScreens_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("checks");
    const QStringList output = {QStringLiteral("outputWindowsOpenInsideTheScreen"),
                                QStringLiteral("scrolledWiringWiresTheCellUnderThePointer"),
                                QStringLiteral("scrolledRunViewShowsThePlayingFrame"),
                                QStringLiteral("longStripPreviewsOpenInsideTheScreen"),
                                QStringLiteral("scrolledPreviewShowsThePlayingFrame"),
                                QStringLiteral("longStripFrameDialogsOpenInsideTheScreen"),
                                QStringLiteral("mainWindowFitsThisScreen")};
    const QStringList every = QStringList{QStringLiteral("everyWindowOpensInsideTheScreen"),
                                          QStringLiteral("signPlayersOpenInsideTheScreen")} +
                              output;
    for (const char* s : {"1366x600", "1024x600", "1280x720"})
        QTest::newRow(s) << QString::fromLatin1(s) << every;
    // Some dialogs are still wider than this screen; the main window and the output windows fit.
    QTest::newRow("800x600") << QStringLiteral("800x600") << output;
    // What a 1024 x 600 screen leaves the windows under a window manager whose title bar and
    // border take 40 px (the frame the fitting reckons with before a window is framed). The
    // Effect dialog is still taller than this; the main window and the output windows fit.
    QTest::newRow("1024x600 under a title bar") << QStringLiteral("1024x560") << output;
}

void SmallScreensTest::mainWindowFitsShortScreens() {
    QFETCH(QString, screen);
    QFETCH(QStringList, checks);
    if (qEnvironmentVariableIsSet(kScreenVariable)) QSKIP("runs from the 1024 x 768 run only");
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kScreenVariable), screen);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), checks);
    QVERIFY(run.waitForFinished(120000));
    const QByteArray output = run.readAll();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
}

void SmallScreensTest::mainWindowFitsThisScreen() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newLargestSign(*main, *dialogs);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    const QRect room = main->screen()->availableGeometry();
    // The caption and the menus are never above the screen, however short.
    QVERIFY2(main->frameGeometry().top() >= room.top(),
             qPrintable(QStringLiteral("top at %1").arg(main->frameGeometry().top())));
    auto* tabs = control<QTabWidget>(*main, QStringLiteral("PageControl1"));
    QStringList off;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        off << offScreen(main.get(), tabs->tabText(i));
        glow::testing::saveScreenshot(main.get(), QStringLiteral("small-screen-main-tab%1").arg(i));
    }
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("\n"))));
}

// The screen of this run, from the variable its parent run sets.
int main(int argc, char** argv) {
    glow::testing::useOffscreenScreen(screenUnderTest());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    SmallScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SmallScreens_test.moc"
