// Every window on small screens: each opens wholly inside the screen's free area, and each of
// its buttons can be seen whole there (scrolling the area that holds it, where one does).
// The screen is made here, in logical pixels, so neither the machine's screen nor the
// desktop's scale factor counts.
#include <QAbstractButton>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "core/signs/ProgramPacket.h"
#include "ui/app/TMainForm.h"
#include "ui/common/Forms.h"
#include "ui/common/TForm.h"
#include "ui/document/TFSign.h"
#include "ui/output/TFView.h"
#include "ui/output/TFWiring.h"
#include "ui/signs/SignDemoForm.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFDemo32.h"
#include "ui/support/Controls.h"
#include "ui/support/OffscreenScreen.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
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

// The largest matrix, so every window sized by the sign is at its largest.
void newLargestSign(TMainForm& main, glow::testing::ScriptedDialogs& dialogs) {
    dialogs.modal.push_back([](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LightingItems[0]->setChecked(true);
        sign->RGLightingClick();
        sign->LiWidth->setText(QStringLiteral("384"));
        sign->LiHeight->setText(QStringLiteral("128"));
        sign->CBLColor->setCurrentIndex(1);
        sign->BBOKClick();
        return sign->result();
    });
    main.New1Click();
    QVERIFY(main.document().exists());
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

// Each short screen in a run of its own: the screen is fixed when the application starts.
void SmallScreensTest::mainWindowFitsShortScreens_data() {
    QTest::addColumn<QString>("screen");
    for (const char* s : {"1366x600", "1024x600", "800x600"}) QTest::newRow(s) << QString::fromLatin1(s);
}

void SmallScreensTest::mainWindowFitsShortScreens() {
    QFETCH(QString, screen);
    if (qEnvironmentVariableIsSet(kScreenVariable)) QSKIP("runs from the 1024 x 768 run only");
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kScreenVariable), screen);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("mainWindowFitsThisScreen")});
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
