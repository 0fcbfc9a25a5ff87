// The intensity dialog: the colour bars and scaling the chosen range.
#include "ui/document/TFIntensity.h"

#include <QtTest>

#include "DocumentFixture.h"

using namespace glow;
using glow::testing::newDocument;
using glow::testing::paintFrames;
using glow::testing::ScriptedDialogsGuard;

namespace {
// Opens the intensity dialog through the main window's handler and lets act press its controls. It
// returns nothing; both cases check the document afterwards.
void runIntensity(TMainForm& main, glow::testing::ScriptedDialogs& dialogs,
                  std::function<void(TFIntensity&)> act) {
    glow::testing::runDialog<TFIntensity>(
        dialogs, [&] { main.ChangeIntensity1Click(); }, act);
}
}  // namespace

class TFIntensityTest : public QObject {
    Q_OBJECT
  private slots:
    void allColorsBarMovesTheOthers();
    void scalesOnlyTheRange();
};

void TFIntensityTest::allColorsBarMovesTheOthers() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "64", "32");
    paintFrames(*main, 3);
    runIntensity(*main, *dialogs, [](TFIntensity& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Change Intensity"));
        for (QScrollBar* bar : {f.SBRed, f.SBGreen, f.SBBlue, f.SBAll}) {
            // Every bar runs from 0 to 200 and starts at 100. As the case below shows, 200 doubles
            // a value: 20 becomes 40.
            QCOMPARE(bar->maximum(), 200);
            QCOMPARE(bar->value(), 100);
        }
        // Moving the All bar carries each colour bar and its edit box along with it.
        f.SBAll->setValue(150);
        QCOMPARE(f.EAll->text(), QStringLiteral("150"));
        QCOMPARE(f.SBRed->value(), 150);
        QCOMPARE(f.EBlue->text(), QStringLiteral("150"));
        // A single colour bar moves alone, and its own box follows it.
        f.SBGreen->setValue(20);
        QCOMPARE(f.EGreen->text(), QStringLiteral("20"));
        glow::testing::saveScreenshot(&f, "change-intensity");
        f.BCancel->click();
    });
    // Cancel applied nothing: this byte of frame 1 still reads 20 after the bars were moved.
    QCOMPARE(main->document().frame(1)[2], uint8_t(20));
}

void TFIntensityTest::scalesOnlyTheRange() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs);
    paintFrames(*main, 4);
    runIntensity(*main, *dialogs, [](TFIntensity& f) {
        f.FirstImageScroll->setValue(1);
        // Only frames 1 and 2 are scaled.
        f.lastImageScroll->setValue(2);
        f.SBRed->setValue(200);
        f.SBGreen->setValue(0);
        // Red is doubled, green zeroed and blue doubled.
        f.SBBlue->setValue(200);
        f.BApply->click();
    });
    const Geometry& g = main->document().geometry();
    const ByteStore& s = main->document().frameStore();
    // Red at cell (7, 3): frames 1 and 2 double from 20 and 40 to 40 and 80, while frames 0 and 3
    // keep 0 and 60.
    const int red[4] = {0, 40, 80, 60};
    for (uint32_t k = 0; k < 4; ++k) {
        const bool inRange = k == 1 || k == 2;
        QCOMPARE(int(s[g.cellOffset(k, 0, 7, 3)]), red[k]);
        QCOMPARE(int(s[g.cellOffset(k, 1, 7, 3)]), inRange ? 0 : 100);
        // Blue of 200 doubled would be 400; it stops at 255.
        QCOMPARE(int(s[g.cellOffset(k, 2, 7, 3)]), inRange ? 255 : 200);
        // Each frame's leading byte 0xA0 + k is untouched; only the plane bytes are scaled.
        QCOMPARE(int(s[g.frameOffset(k)]), 0xA0 + int(k));
    }
    // The current frame 0 lies outside the range, so the work frame keeps its colours.
    QCOMPARE(main->document().workFrame().at(0, 0), makeColor(0, 100, 200));
}

QTEST_MAIN(TFIntensityTest)
#include "TFIntensity_test.moc"
