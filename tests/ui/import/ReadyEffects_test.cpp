// "Ready Effects" on the "Auto Lighting" tab: the folder's list, the preview sized by New,
// Apply disabled until a document and a movie exist, every shipped effect previewing and
// appending its frames, and the store's limit.
#include <QtTest>

#include "../document/DocumentFixture.h"
#include "ui/import/FlashPlayer.h"
#include "ui/import/ReadyEffectsArea.h"
#include "ui/support/Controls.h"

using namespace glow;
using namespace glow::testing;

namespace {

// The shipped movie folder, ending in a slash. GLOWEDIT_SOURCE_DIR is joined to it as a string
// literal, so the path is fixed when the test is built.
const QString kShipped = QStringLiteral(GLOWEDIT_SOURCE_DIR "/data/swf/");

struct Group {
    QLineEdit* folder;
    QListWidget* list;
    QLabel* total;
    QPushButton* apply;
    QScrollBar* zoom;
    QFrame* panel;
    FlashPlayer* player;
};

// The brace list fills Group's fields in declaration order, so the control names here must stay in
// the same order as the fields above.
Group groupOf(TMainForm& main) {
    return {control<QLineEdit>(main, "DEEffect"),   control<QListWidget>(main, "LVPreview"),
            control<QLabel>(main, "LPreTotal"),     control<QPushButton>(main, "sButton1"),
            control<QScrollBar>(main, "SBPreZoom"), control<QFrame>(main, "SWFPanel"),
            control<FlashPlayer>(main, "FPPreview")};
}

// After setting the folder's text, this calls DEEffectChange directly. That way the list is read
// from the folder without waiting on any change signal.
void showShipped(TMainForm& main, Group& g) {
    g.folder->setText(kShipped);
    main.readyEffects().DEEffectChange();
}

// Any cell of any of the first frames of the previewed movie is lit.
bool showsSomething(SwfPlayer& player) {
    // Samples frames at a step of a sixth of the total, never less than 1. With 20 frames the step
    // is 3, so frames 0, 3, …, 18 are checked; a movie under six frames has every frame checked. A
    // grey level above 60 counts as lit.
    for (int k = 0; k < player.totalFrames(); k += std::max(1, player.totalFrames() / 6)) {
        player.gotoFrame(k);
        const QImage img = player.snapshot(QSize(64, 32));
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) > 60) return true;
    }
    return false;
}

}  // namespace

class ReadyEffectsTest : public QObject {
    Q_OBJECT
  private slots:
    void listShowsTheFolderSorted();
    void applyWaitsForADocumentAndAMovie();
    void newSizesThePreview();
    void everyShippedEffectPreviewsAndApplies();
    void applyStopsAtTheStoresEnd();
};

// Each test builds its own window, so the scripted dialogs and the document start empty every
// time.
void ReadyEffectsTest::listShowsTheFolderSorted() {
    ScriptedDialogsGuard dialogs;
    // The argument sizes the frame store in bytes, as applyStopsAtTheStoresEnd works out.
    auto main = ProjectMainBlock(4 << 20);
    Group g = groupOf(*main);
    QCOMPARE(g.total->text(), QStringLiteral("Total Frame :"));
    showShipped(*main, g);
    QVERIFY(g.list->count() >= 20);
    QStringList names;
    for (int i = 0; i < g.list->count(); ++i) names << g.list->item(i)->text();
    QStringList sorted = names;
    // The order is case-insensitive; the list must already be in it, not merely contain the same
    // names.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(names, sorted);
    QVERIFY(names.contains(QStringLiteral("Sweep Rainbow")));
    // Another folder, through the folder dialog; one without movies lists nothing.
    dialogs->files.push_back(QStringLiteral(GLOWEDIT_SOURCE_DIR "/data/readyeffects"));
    control<QPushButton>(*main, "DEEffectButton")->click();
    QCOMPARE(g.list->count(), 0);
    QVERIFY(g.folder->text().endsWith(QStringLiteral("readyeffects/")));
}

void ReadyEffectsTest::applyWaitsForADocumentAndAMovie() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    Group g = groupOf(*main);
    showShipped(*main, g);
    QVERIFY(!g.apply->isEnabled());
    main->readyEffects().LVPreviewClick(g.list->item(0));
    QVERIFY(g.player->player().totalFrames() > 0);
    QVERIFY(g.player->player().playing());  // a clicked effect plays
    QVERIFY(!g.apply->isEnabled());         // no document yet
    // Calling ImportReadyEffect directly goes round the disabled button. It still must not create
    // a document.
    main->readyEffects().ImportReadyEffect();
    QVERIFY(!main->document().exists());
    newDocument(*main, *dialogs, "16", "8");
    QVERIFY(g.apply->isEnabled());
    g.zoom->setValue(60);
    QCOMPARE(g.player->player().zoom(), 60);
    auto* tabs = control<QTabWidget>(*main, "PageControl1");
    tabs->setCurrentWidget(control<QWidget>(*main, "TSAutoLighting"));
    // From here on the steps only shape the screenshot: the tab shown, zoom back to 100, and a 300
    // ms wait for painting.
    g.zoom->setValue(100);
    main->show();
    QTest::qWait(300);
    saveScreenshot(main.get(), "ready-effects-main");
}

void ReadyEffectsTest::newSizesThePreview() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    Group g = groupOf(*main);
    // The preview is twice the document's cells each way, so 64 x 32 gives 128 x 64. The panel
    // adds a 5-pixel border on each side, which is why the player sits at (5, 5).
    const struct {
        QString width, height;
        QSize player;
    } cases[] = {{"64", "32", {128, 64}}, {"384", "16", {768, 32}}, {"8", "128", {16, 256}}};
    for (const auto& c : cases) {
        newDocument(*main, *dialogs, c.width, c.height);
        QCOMPARE(g.player->size(), c.player);
        QCOMPARE(g.panel->size(), c.player + QSize(10, 10));
        QCOMPARE(g.player->pos(), QPoint(5, 5));
    }
}

void ReadyEffectsTest::everyShippedEffectPreviewsAndApplies() {
    ScriptedDialogsGuard dialogs;
    // A 64 MiB store, so every shipped effect's frames can be appended one after another.
    auto main = ProjectMainBlock(64 << 20);
    Group g = groupOf(*main);
    newDocument(*main, *dialogs, "32", "16");
    showShipped(*main, g);
    // The contact sheet has four columns of 136 pixels, each a 128-pixel snapshot plus margin, and
    // 72-pixel rows. The row count is rounded up, so 21 effects take 6 rows.
    QImage sheet(4 * 136, ((g.list->count() + 3) / 4) * 72, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    for (int i = 0; i < g.list->count(); ++i) {
        QListWidgetItem* item = g.list->item(i);
        main->readyEffects().LVPreviewClick(item);
        SwfPlayer& player = g.player->player();
        const int n = player.totalFrames();
        QVERIFY2(n >= 20, qPrintable(item->text()));
        QCOMPARE(g.total->text(), QStringLiteral("Total Frame : %1").arg(n));
        QVERIFY2(player.notes().empty(), qPrintable(item->text()));  // nothing in them is left out
        player.gotoFrame(n / 3);
        QPainter(&sheet).drawImage(QPoint((i % 4) * 136 + 4, (i / 4) * 72 + 4),
                                   player.snapshot(QSize(128, 64)));
        QVERIFY2(showsSomething(player), qPrintable(item->text()));
        // Cleared before each apply, so the check after it proves this apply set the flag.
        main->document().modified = false;
        const int before = main->document().frameCount();
        g.apply->click();
        QCOMPARE(main->document().frameCount(), before + n);
        QVERIFY(main->document().modified);
        // The frame scroll bar lands on the last appended frame, index before + n - 1. Applying
        // also stops the preview.
        QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), before + n - 1);
        QVERIFY(!player.playing());
    }
    if (!qEnvironmentVariableIsEmpty("GLOWEDIT_SCREENSHOT_DIR"))
        sheet.save(QString::fromLocal8Bit(qgetenv("GLOWEDIT_SCREENSHOT_DIR")) +
                   QStringLiteral("/ready-effects.png"));
}

void ReadyEffectsTest::applyStopsAtTheStoresEnd() {
    ScriptedDialogsGuard dialogs;
    // Each 8 x 4 RGB frame is 96 bytes of planes plus 2. Ten frames fit, and the message reports 9
    // added, so the new document's own frame is one of the ten.
    auto main = ProjectMainBlock(20 + 10 * (3 * 8 * 4 + 2));  // ten frames of 8 x 4 RGB
    Group g = groupOf(*main);
    newDocument(*main, *dialogs, "8", "4");
    showShipped(*main, g);
    main->readyEffects().LVPreviewClick(g.list->item(0));
    g.apply->click();
    QCOMPARE(main->document().frameCount(), 10);
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral("Not enough memory for more frames. 9 frames were added.")});
}

QTEST_MAIN(ReadyEffectsTest)
#include "ReadyEffects_test.moc"
