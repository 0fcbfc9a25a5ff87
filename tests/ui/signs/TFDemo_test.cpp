// The two sign players' windows: Simulate and Apply / Applay of a program built by the core,
// the start timers, the LEDs they draw, recording into the document, stops, close rules, and
// the refusals while a play runs.
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "core/signs/EffectCatalog.h"
#include "core/signs/ProgramPacket.h"
#include "ui/app/TMainForm.h"
#include "ui/document/DocumentFixture.h"
#include "ui/signs/SignEditorForm.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFDemo32.h"
#include "ui/support/Controls.h"
#include "ui/support/OffscreenScreen.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::newDocument;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {

const SignColours kColours{0x0000FF, 0x00FF00, 0x00FFFF};

// Persian font 2 in colour 0, then a few letters and digits of the shipped fonts; an English
// word in font 11, "Color3,Color1" (colour 5).
const std::vector<uint8_t> kPage16 = {0xFE, 0x02, 0x00, 0x05, 0x17, 0x29, 0x00, 0x4B, 0x4C,
                                      0x00, 0xFE, 0x0B, 0x05, 0x68, 0x67, 0x66, 0xFF};

// A 16 program: the page with Hold `holds` times, the list played `repeat` times.
ProgramPacket program16(int holds, uint8_t repeat = 1) {
    EffectList list;
    for (int k = 0; k < holds; ++k) list.store(k, {41, 0x00});
    auto packet = BuildProgramPacket16(kPage16, list, PictureSlots{});
    if (!packet) qFatal("the packet was refused");
    packet->bytes[20 + kPage16.size() + 8] = repeat;
    return *packet;
}

// A 32 message of two lines in 16 px: Persian table 1, then English "Arial" in colour 2.
const std::vector<uint8_t> kMessage32 = {0xFE, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x05, 0x17, 0x29,
                                         0x00, 0x4B, 0x4C, 0x00, 0xFE, 0x01, 0x09, 0x02, 0x00, 0x00,
                                         0x00, 0x68, 0x67, 0x66, 0x00, 0x6A, 0x69, 0xFF};

ProgramPacket program32(int width, int height, int holds) {
    EffectList32 list;
    for (int k = 0; k < holds; ++k) list.store(k, EffectSlot{41, 0x00, {0, 0, height, width}, 0xFF});
    auto packet = BuildProgramPacket32(kMessage32, list, width, height);
    if (!packet) qFatal("the packet was refused");
    return *packet;
}

SignHandover sign(int width, int height, int colorType = 5) {
    SignHandover s;
    s.width = width;
    s.height = height;
    s.colorType = colorType;
    s.colours = kColours;
    return s;
}

// The LEDs lit in a 16 bitmap (two by two pixels each) or a 32 bitmap (one pixel each).
int litLeds(const QImage& bitmap, int scale) {
    int lit = 0;
    for (int y = 0; y < bitmap.height(); y += scale)
        for (int x = 0; x < bitmap.width(); x += scale)
            if (bitmap.pixel(x, y) != qRgb(0, 0, 0)) ++lit;
    return lit;
}

// Runs the play at once instead of waiting for the start timer; returns when the window has
// closed after it.
void playNow(SignDemoForm* player) {
    QVERIFY(player->Timer1->isActive());
    player->Timer1Timer();
    QTRY_VERIFY_WITH_TIMEOUT(!player->isVisible(), 5000);
}

}  // namespace

class DemoTest : public QObject {
    Q_OBJECT
  private slots:
    void simulate16ShowsThePageAndClosesItself();
    void simulate32ShowsTheMessage();
    void windowsAreSizedFromTheSign_data();
    void windowsAreSizedFromTheSign();
    void applyRecordsEveryStepAndTheFrameBarFollows();
    void applyOnAOneColourDocumentRecordsRedOnly();
    void stopAtStepKDuringApplyKeepsKFrames();
    void applyThenNewAsksToSave();
    void aFullStoreEndsTheRecordingWithItsMessage();
    void applyOfAnEmptyMessageSaysNothingWasRecorded();
    void losingTheFocusStopsAndBlanks();
    void escapeStopsAndClosesBothPlayers();
    void refusesToCloseOrStartAgainWhilePlaying();
    void previewStripOfBothEditors();
    void screenshots();
};

void DemoTest::simulate16ShowsThePageAndClosesItself() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "48", "16");
    TFDemo16* player = main->forms().FDemo16;
    QSignalSpy playing(player, &SignDemoForm::playingChanged);
    QVERIFY(player->playProgram(program16(1), false, sign(48, 16)));
    QVERIFY(player->isVisible());
    QVERIFY(!player->isModal());
    QCOMPARE(player->windowTitle(), QStringLiteral("Demo"));
    QVERIFY(player->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(player->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(player->Timer1->interval(), 500);
    QVERIFY(player->Timer1->isSingleShot());
    QCOMPARE(playing.count(), 1);
    // The bitmap is dark until the program starts.
    QCOMPARE(player->displayBitmap().size(), QSize(96, 32));
    QCOMPARE(litLeds(player->displayBitmap(), 2), 0);

    QImage shown;
    connect(player, &SignDemoForm::stepShown, [&] { shown = player->displayBitmap().copy(); });
    QElapsedTimer clock;
    clock.start();
    playNow(player);
    // Hold at speed 0 shows the page for 401 ms, the list's delay adds 1001 ms and the window
    // waits 700 ms before it closes.
    QVERIFY(clock.elapsed() >= 2000);
    QVERIFY(litLeds(shown, 2) > 20);
    // Two by two pixels per LED in the editor's colours only.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) {
            const QRgb p = shown.pixel(x, y);
            QVERIFY(p == qRgb(0, 0, 0) || p == qRgb(255, 0, 0) || p == qRgb(0, 255, 0) ||
                    p == qRgb(255, 255, 0));
            QCOMPARE(shown.pixel(x ^ 1, y ^ 1), p);
        }
    QCOMPARE(main->document().frameCount(), 1);
    QVERIFY(!main->document().modified);
    QCOMPARE(playing.count(), 2);
    QVERIFY(!player->playing());
}

void DemoTest::simulate32ShowsTheMessage() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "96", "32");
    TFDemo32* player = main->forms().FDemo32;
    QVERIFY(player->playProgram(program32(96, 32, 1), false, sign(96, 32)));
    QCOMPARE(player->Timer1->interval(), 1000);
    QImage shown;
    connect(player, &SignDemoForm::stepShown, [&] { shown = player->displayBitmap().copy(); });
    playNow(player);
    QCOMPARE(shown.size(), QSize(96, 32));
    // Two lines, one above the other: both halves of the sign are lit.
    int top = 0, bottom = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x)
            if (shown.pixel(x, y) != qRgb(0, 0, 0)) ++(y < 16 ? top : bottom);
    QVERIFY(top > 10);
    QVERIFY(bottom > 10);
    QCOMPARE(main->document().frameCount(), 1);
}

void DemoTest::windowsAreSizedFromTheSign_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QSize>("window");
    QTest::newRow("16: 48") << 48 << 16 << QSize(134, 69);
    QTest::newRow("16: 384") << 384 << 16 << QSize(806, 69);
    QTest::newRow("32: 48 x 32") << 48 << 32 << QSize(186, 138);
    QTest::newRow("32: 384 x 96") << 384 << 96 << QSize(1194, 330);
}

void DemoTest::windowsAreSizedFromTheSign() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QSize, window);
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    SignDemoForm* player = nullptr;
    if (h == 16) {
        QVERIFY(main->forms().FDemo16->playProgram(program16(1), false, sign(w, h)));
        player = main->forms().FDemo16;
        QCOMPARE(main->forms().FDemo16->Paintdemo->size(), QSize(2 * w, 32));
    } else {
        QVERIFY(main->forms().FDemo32->playProgram(program32(w, h, 1), false, sign(w, h)));
        player = main->forms().FDemo32;
        QCOMPARE(main->forms().FDemo32->Image->size(), QSize(3 * w, 3 * h));
    }
    QCOMPARE(player->size(), window);
    player->FormDeactivate();
    playNow(player);
}

void DemoTest::applyRecordsEveryStepAndTheFrameBarFollows() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "48", "16");
    TFDemo16* player = main->forms().FDemo16;
    auto* bar = control<QScrollBar>(*main, "ImageScroll");
    QList<int> barAtStep;
    connect(player, &SignDemoForm::stepShown, [&] { barAtStep << bar->maximum(); });
    QSignalSpy changed(main.get(), &MainWindow::framesChanged);
    QVERIFY(player->playProgram(program16(3), true, sign(48, 16)));
    QElapsedTimer clock;
    clock.start();
    player->Timer1Timer();
    // Recording waits for nothing but the 700 ms before the window closes.
    QVERIFY(clock.elapsed() < 700 + 600);
    QTRY_VERIFY(!player->isVisible());
    const Document& doc = main->document();
    QCOMPARE(doc.frameCount(), 4);
    QCOMPARE(player->framesRecorded(), 3u);
    QVERIFY(doc.modified);
    // The bar followed each frame as it was recorded (its maximum one step behind the picture
    // shown, which is recorded after it is drawn), and the main window caught up once.
    QCOMPARE(barAtStep, (QList<int>{0, 1, 2}));
    QCOMPARE(bar->maximum(), 3);
    QCOMPARE(bar->value(), 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.currentFrame(), 3);
    // Each frame is the page as the LEDs showed it: an LED of Color1 is red 255 in plane 0.
    const Geometry g = doc.geometry();
    int red = 0;
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 16; ++y)
            if (doc.frameStore()[g.cellOffset(3, 0, x, y)] == 255) ++red;
    QVERIFY(red > 20);
    QCOMPARE(std::memcmp(doc.frame(1) + 2, doc.frame(3) + 2, g.frameSize() - 2), 0);
}

void DemoTest::applyOnAOneColourDocumentRecordsRedOnly() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    Document& doc = main->document();
    doc.createBlank({48, 32, 0});
    main->DocumentReplaced(nullptr);
    TFDemo32* player = main->forms().FDemo32;
    QVERIFY(player->playProgram(program32(48, 32, 1), true, sign(48, 32, 0)));
    playNow(player);
    // One frame per page of the message, one plane each.
    const int32_t frames = doc.frameCount();
    QVERIFY(frames >= 2);
    QCOMPARE(doc.frameStore().usedLength(), 20u + uint32_t(frames) * (48 * 32 + 2));
    QCOMPARE(player->framesRecorded(), uint32_t(frames - 1));
    int lit = 0;
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 32; ++y) {
            const uint8_t v = doc.frameStore()[doc.geometry().cellOffset(1, 0, x, y)];
            QVERIFY(v == 0 || v == 255);
            lit += v != 0;
        }
    QVERIFY(lit > 10);
}

void DemoTest::stopAtStepKDuringApplyKeepsKFrames() {
    for (int k : {1, 2, 5}) {
        ScriptedDialogsGuard dialogs;
        auto main = ProjectMainBlock(4 << 20);
        newDocument(*main, *dialogs, "48", "16");
        TFDemo16* player = main->forms().FDemo16;
        int steps = 0;
        connect(player, &SignDemoForm::stepShown, [&] {
            if (++steps == k) player->FormDeactivate();
        });
        QVERIFY(player->playProgram(program16(4, 3), true, sign(48, 16)));
        QElapsedTimer clock;
        clock.start();
        playNow(player);
        // The stop skips the wait before the window closes.
        QVERIFY(clock.elapsed() < 600);
        QCOMPARE(main->document().frameCount(), 1 + k);
        QCOMPARE(player->framesRecorded(), static_cast<uint32_t>(k));
        // The sign went dark after the stop.
        QCOMPARE(steps, k + 1);
    }
}

void DemoTest::applyThenNewAsksToSave() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "48", "16");
    QVERIFY(!main->document().modified);
    TFDemo16* player = main->forms().FDemo16;
    QVERIFY(player->playProgram(program16(1), true, sign(48, 16)));
    playNow(player);
    QCOMPARE(main->document().frameCount(), 2);
    // New asks about the recorded frames; Cancel keeps them.
    dialogs->answers.push_back(ScriptedDialogs::Cancel);
    main->New1Click();
    QCOMPARE(dialogs->questions.size(), 1);
    QVERIFY(dialogs->questions.first().startsWith(QStringLiteral("Save changes to ")));
    QCOMPARE(main->document().frameCount(), 2);
}

void DemoTest::aFullStoreEndsTheRecordingWithItsMessage() {
    // Room for the document's frame and two more of 48 x 16 x 3 + 2 bytes.
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(20 + 3 * (48 * 16 * 3 + 2) + 100);
    newDocument(*main, *dialogs, "48", "16");
    TFDemo16* player = main->forms().FDemo16;
    QVERIFY(player->playProgram(program16(4), true, sign(48, 16)));
    playNow(player);
    const Document& doc = main->document();
    QCOMPARE(doc.frameCount(), 3);
    QCOMPARE(player->framesRecorded(), 2u);
    QCOMPARE(doc.frameStore().headerCount(), 3u);
    QCOMPARE(doc.frameStore().usedLength(), 20u + 3u * (48 * 16 * 3 + 2));
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages.first(),
             QStringLiteral("Not enough memory for more frames. 2 frames were added."));
}

void DemoTest::applyOfAnEmptyMessageSaysNothingWasRecorded() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "48", "16");
    TFDemo16* player = main->forms().FDemo16;
    dialogs->modal.push_back([](QDialog* d) {
        auto* editor = static_cast<SignEditorForm*>(d);
        editor->BOK->click();
        return editor->result();
    });
    main->BBTesraClick();
    QVERIFY(player->playing());
    playNow(player);
    QCOMPARE(player->framesRecorded(), 0u);
    QCOMPARE(main->document().frameCount(), 1);
    QCOMPARE(dialogs->messages, QStringList{QStringLiteral("Nothing was recorded: the message is empty.")});
}

void DemoTest::losingTheFocusStopsAndBlanks() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    newDocument(*main, *dialogs, "48", "16");
    TFDemo16* player = main->forms().FDemo16;
    QImage last;
    connect(player, &SignDemoForm::stepShown, [&] { last = player->displayBitmap().copy(); });
    QVERIFY(player->playProgram(program16(4, 10), false, sign(48, 16)));
    QVERIFY(QTest::qWaitForWindowActive(player));
    QTimer::singleShot(100, main.get(), [&] { main->activateWindow(); });
    QElapsedTimer clock;
    clock.start();
    player->Timer1Timer();
    QTRY_VERIFY(!player->isVisible());
    // Forty Holds of 401 ms and their delays would take a minute: the click ended it, the sign
    // went dark and the window closed without its 700 ms wait.
    QVERIFY(clock.elapsed() < 1500);
    QCOMPARE(litLeds(last, 2), 0);
    QCOMPARE(main->document().frameCount(), 1);
}

void DemoTest::escapeStopsAndClosesBothPlayers() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "96", "32");
    // Forty Holds played ten times would run for minutes: Escape at the first step ends them.
    auto escapeAtFirstStep = [](auto* player, const ProgramPacket& program, const SignHandover& s) {
        QVERIFY(player->playProgram(program, false, s));
        int steps = 0;
        const auto escape = connect(player, &SignDemoForm::stepShown, [&] {
            if (steps++ == 0) QTest::keyClick(player, Qt::Key_Escape);
        });
        QElapsedTimer clock;
        clock.start();
        playNow(player);
        disconnect(escape);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(player->objectName()));
        QVERIFY(!player->playing());
    };
    escapeAtFirstStep(main->forms().FDemo16, program16(40, 10), sign(48, 16));
    escapeAtFirstStep(main->forms().FDemo32, program32(96, 32, 4), sign(96, 32));
}

void DemoTest::refusesToCloseOrStartAgainWhilePlaying() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "48", "16");
    TFDemo16* player = main->forms().FDemo16;
    bool triedDuringPlay = false;
    connect(player, &SignDemoForm::stepShown, [&] {
        if (triedDuringPlay) return;
        triedDuringPlay = true;
        QVERIFY(player->loopRunning());
        QVERIFY(!player->close());
        QVERIFY(player->isVisible());
        // A second start or a preview refresh would re-enter the running interpreter.
        QVERIFY(!player->playProgram(program16(1), true, sign(48, 16)));
        auto preview = BuildPreviewPacket16(kPage16);
        QVERIFY(!player->RefreshPreview(*preview, sign(48, 16)).has_value());
        player->FormDeactivate();
    });
    QVERIFY(player->playProgram(program16(2), false, sign(48, 16)));
    QVERIFY(!player->close());  // waiting for the start timer
    playNow(player);
    QVERIFY(triedDuringPlay);
    QVERIFY(!player->playing());
    // Afterwards it plays again.
    QVERIFY(player->playProgram(program16(1), false, sign(48, 16)));
    player->FormDeactivate();
    playNow(player);
}

void DemoTest::previewStripOfBothEditors() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    auto preview16 = BuildPreviewPacket16(kPage16);
    auto strip16 = main->forms().FDemo16->RefreshPreview(*preview16, sign(48, 16));
    QVERIFY(strip16.has_value());
    QCOMPARE(strip16->width, 581);
    QCOMPARE(strip16->height, 32);
    int lit16 = 0;
    for (Color c : strip16->pixels) lit16 += c != 0;
    QVERIFY(lit16 > 40);
    // The page starts at the strip's right edge (its first column at x 579..580).
    int rightmost = -1;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 581; ++x)
            if (strip16->at(x, y) != 0) rightmost = std::max(rightmost, x);
    QVERIFY(rightmost >= 570);
    QVERIFY(rightmost <= 580);
    QVERIFY(!main->forms().FDemo16->isVisible());

    auto preview32 = BuildPreviewPacket32(kMessage32, 96, 32);
    auto strip32 = main->forms().FDemo32->RefreshPreview(*preview32, sign(96, 32));
    QVERIFY(strip32.has_value());
    QCOMPARE(strip32->width, 766);
    QCOMPARE(strip32->height, 33);
    int lit32 = 0;
    for (Color c : strip32->pixels) lit32 += c != 0;
    QVERIFY(lit32 > 40);
}

void DemoTest::screenshots() {
    // Both players as the user sees them: started by their timers, playing to the end.
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "96", "16");
    TFDemo16* p16 = main->forms().FDemo16;
    QSignalSpy shown16(p16, &SignDemoForm::stepShown);
    QVERIFY(p16->playProgram(program16(1), false, sign(96, 16)));
    QTRY_VERIFY_WITH_TIMEOUT(shown16.count() >= 1, 3000);
    glow::testing::saveScreenshot(p16, "sign-player-16");
    QTRY_VERIFY_WITH_TIMEOUT(!p16->isVisible(), 5000);

    TFDemo32* p32 = main->forms().FDemo32;
    QSignalSpy shown32(p32, &SignDemoForm::stepShown);
    QVERIFY(p32->playProgram(program32(96, 32, 1), false, sign(96, 32)));
    QTRY_VERIFY_WITH_TIMEOUT(shown32.count() >= 1, 3000);
    glow::testing::saveScreenshot(p32, "sign-player-32");
    QTRY_VERIFY_WITH_TIMEOUT(!p32->isVisible(), 5000);
}

// Room for the largest sign's players at their full size.
GLOWEDIT_TEST_MAIN_ON_SCREEN(DemoTest, 1280, 1024)
#include "TFDemo_test.moc"
