// The scrolling-text dialog: the strip preview, the colours and shift it resets, Apply's new
// frames and the refusal of a store without room, Demo's preview movie.
#include "ui/effects/TFMove.h"

#include <QtTest>

#include "core/effects/FrameCodec.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/ColorSelect.h"
#include "ui/common/DialogColorPanels.h"
#include "ui/common/RadioGroup.h"
#include "ui/document/DocumentFixture.h"
#include "ui/document/TFDemoAnim.h"
#include "ui/support/Controls.h"

using namespace glow;
using glow::testing::newDocument;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {

// Opens the dialog through the main window's move button and runs `act` while it is shown. The
// flag is read as whether Apply closed it.
bool runMove(TMainForm& main, ScriptedDialogs& dialogs, const std::function<void(TFMove&)>& act) {
    return glow::testing::runDialog<TFMove>(
        dialogs, [&] { main.BBMoveClick(); }, act);
}

// A font every test machine has, so the strip is not empty.
void chooseFont(TFMove& f) {
    // If DejaVu Sans is not listed, the font already selected stays.
    const int dejaVu = f.CFontName->findText(QStringLiteral("DejaVu Sans"));
    if (dejaVu >= 0) f.CFontName->setCurrentIndex(dejaVu);
}

bool frameIsBlack(const Document& doc, uint32_t k) {
    // The first two bytes of the frame are skipped. Every byte after them must be zero for the
    // frame to count as black.
    const uint8_t* f = doc.frame(k) + 2;
    for (uint32_t i = 0; i < doc.frameSize() - 2; ++i)
        if (f[i] != 0) return false;
    return true;
}

}  // namespace

class TFMoveTest : public QObject {
    Q_OBJECT
  private slots:
    void showResetsColoursAndShift();
    void appliesTheRunAfterTheLastFrame();
    void contourBlackLeavesTwoColours();
    void shiftRaisesTheText();
    void colourPanelsSetTextAndBackground();
    void nearFullStoreIsRefused();
    void demoBuildsThePreviewMovie();
    void aTextLongerThanTheStripIsCutWithAWord();
};

void TFMoveTest::showResetsColoursAndShift() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "48", "16");
    runMove(*main, *dialogs, [](TFMove& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Custom Effect"));
        QVERIFY(f.CFontName->count() > 0);
        QCOMPARE(f.EFontSize->value(), 16);
        QCOMPARE(f.CBSpeed->currentText(), QStringLiteral("1"));
        QCOMPARE(f.RGMove->itemIndex(), 0);
        QCOMPARE(f.RGContour->itemIndex(), 0);
        // The strip is 2000 cells wide and as tall as the 16-cell sign. Its scroll box adds 27 to
        // that height.
        QCOMPARE(f.PB1->size(), QSize(2000, 16));
        QCOMPARE(f.ScrollBox->height(), 16 + 27);
        QCOMPARE(f.CEPCLeft->color(), Color(0xFF));
        QCOMPARE(f.CEPCRight->color(), Color(0));
        f.CEPanelMouseDown(PanelGreen, Qt::LeftButton);
        // The shift control and MoveTextShift have opposite signs: 5 becomes -5.
        f.SEShift->setValue(5);
        QCOMPARE(f.MoveTextShift, -5);
        f.REdit->setText(QStringLiteral("Hello"));
        f.BCancel->click();
    });
    // A second opening of the same dialog shows what Show resets and what it keeps.
    runMove(*main, *dialogs, [](TFMove& f) {
        // Colours and the shift start again; the text and the font stay.
        QCOMPARE(f.MoveTextColor, Color(0xFF));
        QCOMPARE(f.CEPCLeft->color(), Color(0xFF));
        QCOMPARE(f.MoveTextShift, 0);
        QCOMPARE(f.SEShift->value(), 0);
        QCOMPARE(f.REdit->text(), QStringLiteral("Hello"));
        f.BCancel->click();
    });
}

void TFMoveTest::appliesTheRunAfterTheLastFrame() {
    ScriptedDialogsGuard dialogs;
    // 16 MiB leaves room for the full scrolling run.
    auto main = ProjectMainBlock(16 << 20);
    newDocument(*main, *dialogs, "32", "16");
    int width = 0;
    const bool applied = runMove(*main, *dialogs, [&](TFMove& f) {
        chooseFont(f);
        f.REdit->setText(QStringLiteral("Hi!"));
        width = f.textWidth();
        QVERIFY(width > 0);
        // The strip holds the text from column 0 in the text colour.
        bool red = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < width; ++x) red = red || f.strip().at(x, y) == 0xFF;
        QVERIFY(red);
        glow::testing::saveScreenshot(&f, "move-text");
        f.BApply->click();
    });
    QVERIFY(applied);
    const Document& doc = main->document();
    // Speed "1": a + W + 1 frames after the one blank frame; the last new frame is current.
    QCOMPARE(doc.frameCount(), 1 + width + 32 + 1);
    QCOMPARE(doc.frameStore().headerCount(), uint32_t(doc.frameCount()));
    QCOMPARE(glow::testing::control<QScrollBar>(*main, "ImageScroll")->maximum(), doc.frameCount() - 1);
    QCOMPARE(glow::testing::control<QScrollBar>(*main, "ImageScroll")->value(), doc.frameCount() - 1);
    QVERIFY(frameIsBlack(doc, uint32_t(doc.frameCount() - 1)));
    // Frame 1 + width is inside the run, where text is still on the sign.
    QVERIFY(!frameIsBlack(doc, 1 + uint32_t(width)));
}

void TFMoveTest::contourBlackLeavesTwoColours() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "64", "32");
    runMove(*main, *dialogs, [](TFMove& f) {
        chooseFont(f);
        f.EFontSize->setValue(18);
        // With a white background and the black contour, each cell of the text's width must be the
        // text colour, the background colour or black.
        f.CEPanelMouseDown(PanelWhite, Qt::RightButton);  // background white
        f.RGContour->item(2)->click();
        f.REdit->setText(QStringLiteral("Round & smooth"));
        const Color text = f.MoveTextColor, back = f.MoveBackColor;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < f.textWidth(); ++x) {
                const Color c = f.strip().at(x, y);
                QVERIFY2(c == text || c == back || c == 0, qPrintable(QString::number(c, 16)));
            }
        f.BCancel->click();
    });
}

void TFMoveTest::shiftRaisesTheText() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "64", "32");
    runMove(*main, *dialogs, [](TFMove& f) {
        chooseFont(f);
        f.REdit->setText(QStringLiteral("Ag"));
        const Picture flat = f.strip();
        f.SEShift->setValue(4);
        QCOMPARE(f.MoveTextShift, -4);
        const Picture raised = f.strip();
        // Rows 0..27 are compared because a 4-cell rise leaves 32 - 4 = 28 rows that can be
        // matched.
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < f.textWidth(); ++x) QCOMPARE(raised.at(x, y), flat.at(x, y + 4));
        f.BCancel->click();
    });
}

void TFMoveTest::colourPanelsSetTextAndBackground() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "32", "16");
    runMove(*main, *dialogs, [&](TFMove& f) {
        f.CEPanelMouseDown(PanelAqua, Qt::LeftButton);
        f.CEPanelMouseDown(PanelBlue, Qt::RightButton);
        QCOMPARE(f.MoveTextColor, f.Panels->panel(PanelAqua)->color());
        QCOMPARE(f.CEPCRight->color(), f.Panels->panel(PanelBlue)->color());
        // With no text, the strip's last column, 1999, shows the background colour.
        QCOMPARE(f.strip().at(1999, 0), f.MoveBackColor);
        dialogs->colors.push_back(QColor(255, 255, 255));
        // The scripted dialog answers with white, stored as 0xFEFFFF. A double click also makes
        // that colour the text colour.
        f.CEPanelDblClick(PanelBlack);
        QCOMPARE(f.Panels->panel(PanelBlack)->color(), Color(0xFEFFFF));
        QCOMPARE(f.MoveTextColor, Color(0xFEFFFF));
        f.CEsColorSelect->setColor(0xFF00FF);
        f.CEsColorSelectChange();
        // The selector's colour is reduced the same way, with the lowest blue bit cleared.
        QCOMPARE(f.CEsColorSelect->color(), Color(0xFE00FF));
        QCOMPARE(f.Panels->panel(PanelRed)->color(), Color(0xFE00FF));
        QCOMPARE(f.MoveTextColor, Color(0xFE00FF));
        f.BCancel->click();
    });
}

void TFMoveTest::nearFullStoreIsRefused() {
    // A store with room for 40 frames of 32 x 16 RGB: a text of any width at speed "1/4"
    // needs far more, so Apply and Demo refuse with the store's message and change nothing.
    ScriptedDialogsGuard dialogs;
    // Each 32 x 16 RGB frame takes 32 * 16 * 3 + 2 = 1538 bytes, so 40 frames take 61520 bytes
    // after the 20 bytes at the start.
    auto main = ProjectMainBlock(20 + 40 * (32 * 16 * 3 + 2));
    newDocument(*main, *dialogs, "32", "16");
    const Document& doc = main->document();
    // The start bytes and the room for two frames are saved to show that neither refusal writes
    // anything.
    const QByteArray before(reinterpret_cast<const char*>(doc.frameStore().data()), 20 + 2 * 1538);
    const bool applied = runMove(*main, *dialogs, [&](TFMove& f) {
        chooseFont(f);
        f.REdit->setText(QStringLiteral("Too long"));
        // Index 0 is the slowest speed, so the run needs the most frames.
        f.CBSpeed->setCurrentIndex(0);
        f.BDemo->click();
        f.BApply->click();
        QVERIFY(f.isVisible());
        f.BCancel->click();
    });
    QVERIFY(!applied);
    // Each refusal says what the run needs and what fits: the preview movie may take the whole
    // store, the document has one frame there already. The text's width depends on the font.
    QCOMPARE(dialogs->messages.size(), 2);
    const QRegularExpression refusal(
        QStringLiteral("^Not enough memory for more frames: this needs (\\d+) frames, and the store has room "
                       "for (\\d+) more\\.$"));
    const QRegularExpressionMatch demo = refusal.match(dialogs->messages[0]);
    const QRegularExpressionMatch apply = refusal.match(dialogs->messages[1]);
    QVERIFY2(demo.hasMatch(), qPrintable(dialogs->messages[0]));
    QVERIFY2(apply.hasMatch(), qPrintable(dialogs->messages[1]));
    // Demo's movie can use all 40 frames. Apply has 39 left because the document already holds
    // one.
    QCOMPARE(demo.captured(2), QStringLiteral("40"));
    QCOMPARE(apply.captured(2), QStringLiteral("39"));
    QCOMPARE(demo.captured(1), apply.captured(1));
    QVERIFY(demo.captured(1).toInt() > 40);
    QVERIFY(!main->forms().FDemoAnim->isVisible());
    QCOMPARE(doc.frameCount(), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(doc.frameStore().data()), before.size()), before);
}

void TFMoveTest::demoBuildsThePreviewMovie() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(16 << 20);
    newDocument(*main, *dialogs, "32", "16");
    Document& doc = main->document();
    int width = 0;
    runMove(*main, *dialogs, [&](TFMove& f) {
        chooseFont(f);
        f.REdit->setText(QStringLiteral("ab"));
        f.CBSpeed->setCurrentIndex(5);  // "3"
        f.RGMove->item(1)->click();
        width = f.textWidth();
        f.BDemo->click();
        QVERIFY(f.isVisible());
        QVERIFY(main->forms().FDemoAnim->isVisible());
        f.BCancel->click();
    });
    // The same run the dialog builds: speed item 5, scrolling right, the text's width and the
    // 32-wide sign. The output store holds one more frame than its count.
    const ScrollRun run{scrollSpeed(5), ScrollDirection::Right, width, 32};
    QCOMPARE(doc.outputStore().headerCount(), run.count() + 1);
    QCOMPARE(int(doc.outputStore().speed()), int(doc.frameStore().speed()));
    // "Right" starts with the text outside the sign.
    const Picture first = decodeStoreFrame(doc.outputStore(), doc.geometry(), 0);
    // Scrolling right starts with the text off the sign, so every cell of output frame 0 is zero.
    for (uint32_t c : first.pixels) QCOMPARE(c, 0u);
    QCOMPARE(doc.frameCount(), 1);
    main->forms().FDemoAnim->FormDeactivate();
}

void TFMoveTest::aTextLongerThanTheStripIsCutWithAWord() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(64 << 20);
    newDocument(*main, *dialogs, "32", "16");
    QString text;
    // 453 letters cycling a..z, too wide for the strip.
    for (int i = 0; i < 453; ++i) text += QChar(u'a' + i % 26);
    int width = 0, shown = 0;
    const bool applied = runMove(*main, *dialogs, [&](TFMove& f) {
        chooseFont(f);
        f.REdit->setText(text);
        width = f.textWidth();
        shown = f.lettersShown();
        // The strip ends after the last whole letter that fits.
        QVERIFY(shown > 0 && shown < text.size());
        QVERIFY(width > 0 && width <= kMoveStripWidth);
        f.BDemo->click();
        f.BApply->click();
    });
    QVERIFY(applied);
    const QString said =
        QStringLiteral("The text is too long for the strip: it is cut after letter %1 of 453 (\"...%2\").")
            .arg(shown)
            .arg(text.mid(shown - 12, 12));
    // Demo and Apply each report the cut once.
    QCOMPARE(dialogs->messages, QStringList({said, said}));
    // Apply still adds the run of the part that fits.
    QCOMPARE(main->document().frameCount(), 1 + width + 32 + 1);
    main->forms().FDemoAnim->FormDeactivate();

    // A text that fits says nothing.
    dialogs->messages.clear();
    // The font is not set again; the dialog keeps it from the earlier opening.
    runMove(*main, *dialogs, [&](TFMove& f) {
        f.REdit->setText(QStringLiteral("short"));
        QCOMPARE(f.lettersShown(), 5);
        f.BApply->click();
    });
    QVERIFY(dialogs->messages.isEmpty());
}

QTEST_MAIN(TFMoveTest)
#include "TFMove_test.moc"
