// The copy dialog: copy a range after a frame, repeat every frame, and the refusals.
#include "ui/document/TFCopy.h"

#include <QtTest>

#include "DocumentFixture.h"
#include "core/document/FrameRange.h"

using namespace glow;
using glow::testing::control;
using glow::testing::frameOrder;
using glow::testing::newDocument;
using glow::testing::paintFrames;
using glow::testing::ScriptedDialogsGuard;

namespace {
// Four megabytes of store, far more than the few small frames painted here; only the refusal cases
// below shrink it so that a copy runs out of room.
constexpr uint64_t kStore = 4 << 20;

// Opens the copy dialog through the main window's menu handler and lets act press its controls;
// the result of runDialog is passed back unchanged.
bool runCopy(TMainForm& main, glow::testing::ScriptedDialogs& dialogs, std::function<void(TFCopy&)> act) {
    return glow::testing::runDialog<TFCopy>(
        dialogs, [&] { main.CopyFrame1Click(); }, act);
}
}  // namespace

class TFCopyTest : public QObject {
    Q_OBJECT
  private slots:
    void copiesTheRangeAfterTheChosenFrame();
    void repeatsEveryFrame();
    void refusals();
};

void TFCopyTest::copiesTheRangeAfterTheChosenFrame() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newDocument(*main, *dialogs, "64", "32");
    paintFrames(*main, 4);
    // With frame 1 current, the dialog opens with its paste point at 1. As the result below shows,
    // its range also starts at 1.
    control<QScrollBar>(*main, "ImageScroll")->setValue(1);
    QVERIFY(runCopy(*main, *dialogs, [](TFCopy& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Copy Frame(s)"));
        // Four painted frames give the paste bar the positions 0 to 3.
        QCOMPARE(f.PasteScroll->maximum(), 3);
        QCOMPARE(f.EPaste->text(), QStringLiteral("1"));
        QVERIFY(f.RBPaste->isChecked());
        QCOMPARE(f.ERepeat->text(), QStringLiteral("1"));
        // The range becomes frames 1 to 2. The last-frame preview now shows frame 2, whose red
        // reads 40.
        f.lastImageScroll->setValue(2);
        QCOMPARE(f.LImage->pixmap().toImage().pixel(0, 0), qRgb(40, 100, 200));
        glow::testing::saveScreenshot(&f, "copy-frames");
        f.BCopy->click();
    }));
    // Frames 1 and 2 are inserted after frame 1, giving 0, 1, [1, 2], 2, 3. The current frame
    // moves to 2, the first copy, and the bar's maximum grows to 5 for six frames.
    QCOMPARE(frameOrder(*main), (QList<int>{0, 1, 1, 2, 2, 3}));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 2);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->maximum(), 5);
    // Position 3 holds the copy of frame 2, so its leading byte 0xA0 + 2 came along with the
    // pixels.
    QCOMPARE(main->document().frame(3)[0], uint8_t(0xA2));
}

void TFCopyTest::repeatsEveryFrame() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newDocument(*main, *dialogs);
    paintFrames(*main, 3);
    QVERIFY(runCopy(*main, *dialogs, [](TFCopy& f) {
        // The range becomes frames 0 to 1. Repeating twice writes each frame two more times right
        // after itself, not the whole range after the range.
        f.BFirstFrame->click();
        f.lastImageScroll->setValue(1);
        f.RBRepeat->setChecked(true);
        f.ERepeat->setText("2");
        f.BCopy->click();
    }));
    // Frames 0 and 1 each appear three times and frame 2 once; the current frame ends on the last
    // position, 6.
    QCOMPARE(frameOrder(*main), (QList<int>{0, 0, 0, 1, 1, 1, 2}));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 6);
}

void TFCopyTest::refusals() {
    struct Case {
        int first, last;
        bool repeat;
        QString repeats;
        QString message;
    };
    // The cases are: end before start, a repeat count that is not a number, a negative count, and
    // a three-frame copy in repeat and in paste mode against room for one more frame.
    const Case cases[] = {
        {2, 1, false, "1", "Parameter mistake!"},
        {0, 1, true, "x", "'x' is not a valid integer value"},
        {0, 1, true, "-2", QString::fromUtf8(kNegativeRepeatMessage)},
        {0, 2, true, "1",
         "Not enough memory for more frames: this needs 3 frames, and the store has room for 1 more."},
        {0, 2, false, "1",
         "Not enough memory for more frames: this needs 3 frames, and the store has room for 1 more."},
    };
    for (const Case& c : cases) {
        ScriptedDialogsGuard dialogs;
        // Three frames are painted, so exactly one more frame fits, and any copy that adds three
        // frames must be refused.
        auto main = ProjectMainBlock(20 + 4 * (3 * 8 * 4 + 2));  // room for four 8 x 4 frames
        newDocument(*main, *dialogs);
        paintFrames(*main, 3);
        // The snapshot spans the whole capacity, not only the used part, so a refusal that wrote
        // anywhere in the store would show.
        const QByteArray before(reinterpret_cast<const char*>(main->document().frameStore().data()),
                                int(main->document().frameStore().capacity()));
        bool stayedOpen = false;
        runCopy(*main, *dialogs, [&](TFCopy& f) {
            f.FirstImageScroll->setValue(c.first);
            f.lastImageScroll->setValue(c.last);
            (c.repeat ? f.RBRepeat : f.RBPaste)->setChecked(true);
            f.ERepeat->setText(c.repeats);
            f.BCopy->click();
            // A refused press leaves the dialog open for another try.
            stayedOpen = f.isVisible();
        });
        QVERIFY2(stayedOpen, qPrintable(c.message));
        QCOMPARE(dialogs->messages, QStringList{c.message});
        const QByteArray after(reinterpret_cast<const char*>(main->document().frameStore().data()),
                               int(main->document().frameStore().capacity()));
        // Not one byte of the store changed.
        QVERIFY2(after == before, qPrintable(c.message));
    }
}

QTEST_MAIN(TFCopyTest)
#include "TFCopy_test.moc"
