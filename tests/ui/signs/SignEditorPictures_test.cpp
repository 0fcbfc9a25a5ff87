// The editors' picture messages: the 16 editor's window-font page stored by Enter on its tab
// and played, the typed message kept when the tab is only visited; the 32 editor's image mode
// switched on and off (the typed message kept until an image is stored), its grid drawn,
// encoded and recorded by Applay, an empty grid recorded dark.
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "core/signs/SignEditor.h"
#include "ui/app/TMainForm.h"
#include "ui/common/CanvasWidget.h"
#include "ui/document/DocumentFixture.h"
#include "ui/signs/EffectPropForms.h"
#include "ui/signs/ImageModePanel.h"
#include "ui/signs/SignDemoForm.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFDemo32.h"
#include "ui/signs/TMainForm16.h"
#include "ui/signs/TMainForm32.h"
#include "ui/signs/WindowFontsPage.h"
#include "ui/support/Desktop.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::newDocument;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {

// The Hold effect's move dialog answered with OK.
void okNextDialog(ScriptedDialogs& dialogs) {
    dialogs.modal.push_back([](QDialog* d) {
        if (auto* prop = qobject_cast<EffectPropForm*>(d)) prop->BOKClick();
        return int(QDialog::Accepted);
    });
}

// Lit cells of frame k (any plane).
int litCells(const Document& doc, int k) {
    const uint8_t* f = doc.frame(static_cast<uint32_t>(k)) + 2;
    int lit = 0;
    const int cells = doc.width() * doc.height();
    for (int i = 0; i < cells; ++i)
        for (int p = 0; p < doc.planes(); ++p)
            if (f[p * cells + i]) {
                ++lit;
                break;
            }
    return lit;
}
bool cellLit(const Document& doc, int k, int x, int y) {
    const uint8_t* f = doc.frame(static_cast<uint32_t>(k)) + 2;
    const int cells = doc.width() * doc.height();
    for (int p = 0; p < doc.planes(); ++p)
        if (f[p * cells + x * doc.height() + y]) return true;
    return false;
}

// Applay (or Apply) from inside the modal editor, then the player's run to its end.
void applyAndWait(TMainForm& main, ScriptedDialogs& dialogs, std::function<void(SignEditorForm*)> edit,
                  SignDemoForm* player) {
    dialogs.modal.push_back([edit](QDialog* d) {
        auto* editor = static_cast<SignEditorForm*>(d);
        edit(editor);
        editor->BOK->click();
        return editor->result();
    });
    main.BBTesraClick();
    QVERIFY(player->playing());
    player->Timer1Timer();
    QTRY_VERIFY_WITH_TIMEOUT(!player->isVisible(), 8000);
}

// A new document and its editor shown without blocking; the test closes it.
struct OpenedEditor {
    ScriptedDialogsGuard dialogs;
    std::unique_ptr<TMainForm> main = ProjectMainBlock(4 << 20);
    TMainForm16* open16() {
        newDocument(*main, *dialogs, "96", "16");
        TMainForm16* editor = main->forms().MainForm16;
        editor->HandOver(main->document());
        editor->show();
        return editor;
    }
    TMainForm32* open32() {
        newDocument(*main, *dialogs, "96", "32");
        TMainForm32* editor = main->forms().MainForm32;
        if (!editor->HandOver(main->document())) return nullptr;
        editor->show();
        return editor;
    }
};

}  // namespace

class SignEditorPicturesTest : public QObject {
    Q_OBJECT
  public:
    // The window's size and place are measured against the screen.
    static void initMain() { glow::testing::useUnscaledScreen(); }

  private slots:
    void windowFontPageIsStoredAndPlayed();
    void windowFontsVisitKeepsTheTypedMessage();
    void imageModeOnAndOffKeepsTheTypedMessage();
    void imageModeStaysOnTheScreenAndGivesBackItsHeight();
    void imageModeIsDrawnEncodedAndRecorded();
    void anEmptyImageRecordsADarkSign();
};

void SignEditorPicturesTest::windowFontPageIsStoredAndPlayed() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "96", "16");
    TMainForm16* editor = main->forms().MainForm16;
    applyAndWait(
        *main, *dialogs,
        [&](SignEditorForm* e) {
            okNextDialog(*dialogs);
            e->Down1Click(41);
            e->PCFont->setCurrentWidget(e->TSWindowFonts);
            e->TSWindowFonts->EFontSize->setValue(12);
            e->memo->setFocus();
            QTest::keyClicks(e->memo, "Hi");
            QTest::keyClick(e->memo, Qt::Key_Return);
            const auto& stream = e->text().message().displayStream();
            QVERIFY(stream.size() > 15);
            QCOMPARE(int(stream[0]), 0xFE);
            QCOMPARE(int(stream[2]), 0x80);
            QVERIFY(!e->text().message().holdsText());
            glow::testing::saveScreenshot(e, "sign-editor-16-window-fonts");
        },
        main->forms().FDemo16);
    QVERIFY(main->document().frameCount() > 1);
    QVERIFY(litCells(main->document(), 1) > 0);

    // A stored page stays the message after the tab is left; it is never read as text, so the
    // next keystroke starts a text of the memo's whole line.
    editor->PCFont->setCurrentWidget(editor->TSWindowFonts);
    QTest::keyClicks(editor->memo, "A");
    QTest::keyClick(editor->memo, Qt::Key_Return);
    QVERIFY(!editor->text().message().holdsText());
    const std::vector<uint8_t> page = editor->text().message().displayStream();
    editor->PCFont->setCurrentWidget(editor->TSSignFonts);
    QVERIFY(!editor->text().message().holdsText());
    QCOMPARE(editor->text().message().displayStream(), page);
    const QString line = editor->memo->toPlainText();
    QVERIFY(line.endsWith(QLatin1Char('A')));
    QTest::keyClicks(editor->memo, "B");
    QVERIFY(editor->text().message().holdsText());
    QCOMPARE(int(editor->text().message().text().size()), int(line.size()) + 1);
    editor->close();
}

// Looking at the Window Fonts tab and coming back keeps the message typed before, its
// attributes and inline graphics included; text typed on the tab without storing a page is
// an edit of it, a picture loaded there is not.
void SignEditorPicturesTest::windowFontsVisitKeepsTheTypedMessage() {
    OpenedEditor opened;
    TMainForm16* editor = opened.open16();
    auto& dialogs = opened.dialogs;
    QTest::keyClicks(editor->memo, "ab");
    editor->CRed->click();
    QTest::keyClicks(editor->memo, "c");
    const std::vector<uint8_t> typed = editor->text().message().displayStream();
    QVERIFY(editor->text().message().holdsText());
    QVERIFY(typed.size() > 4);

    editor->PCFont->setCurrentWidget(editor->TSWindowFonts);
    editor->TSWindowFonts->EFontSize->setValue(14);
    editor->PCFont->setCurrentWidget(editor->TSSignFonts);
    QCOMPARE(editor->memo->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(editor->text().message().displayStream(), typed);
    QVERIFY(editor->CRed->isChecked());

    editor->PCFont->setCurrentWidget(editor->TSWindowFonts);
    QTest::keyClicks(editor->memo, "d");
    editor->PCFont->setCurrentWidget(editor->TSSignFonts);
    QCOMPARE(editor->memo->toPlainText(), QStringLiteral("abcd"));
    QVERIFY(editor->text().message().holdsText());
    QCOMPARE(int(editor->text().message().text().size()), 4);

    // A picture loaded on the tab but not stored: the memo's "<Image Mode>" goes, the text stays.
    const std::vector<uint8_t> edited = editor->text().message().displayStream();
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("p.bmp"));
    QImage picture(20, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(bmp));
    editor->PCFont->setCurrentWidget(editor->TSWindowFonts);
    dialogs->files.push_back(bmp);
    editor->TSWindowFonts->SBmpClick();
    QCOMPARE(editor->memo->toPlainText(), QStringLiteral("<Image Mode>"));
    editor->PCFont->setCurrentWidget(editor->TSSignFonts);
    QCOMPARE(editor->memo->toPlainText(), QStringLiteral("abcd"));
    QCOMPARE(editor->text().message().displayStream(), edited);
    editor->close();
}

// Image mode on and off keeps the typed message unless an image message took its place.
void SignEditorPicturesTest::imageModeOnAndOffKeepsTheTypedMessage() {
    OpenedEditor opened;
    TMainForm32* editor = opened.open32();
    QVERIFY(editor);
    QTest::keyClicks(editor->REdit32, "Hi");
    const std::vector<uint8_t> typed = editor->text().message().displayStream();
    editor->CBimage->click();
    QCOMPARE(editor->REdit32->toPlainText(), QStringLiteral("<Image Mode>"));
    editor->CBimage->click();
    QCOMPARE(editor->REdit32->toPlainText(), QStringLiteral("Hi"));
    QVERIFY(editor->REdit32->isEnabled());
    QCOMPARE(editor->text().message().displayStream(), typed);
    // Typing goes on from there.
    QTest::keyClicks(editor->REdit32, "!");
    QCOMPARE(int(editor->text().message().text().size()), 3);

    // Simulate stores the image message: the text is gone, and off starts a new message.
    editor->CBimage->click();
    editor->EncodeImageMessage();
    QVERIFY(!editor->text().message().holdsText());
    editor->CBimage->click();
    QVERIFY(editor->REdit32->toPlainText().isEmpty());
    QVERIFY(editor->text().message().holdsText());
    editor->close();
}

// The grid makes the window taller: it stays on the screen, its status bar with the pointer's
// readout included (the grid scrolls in a lower box where the screen is too low), and it is as
// tall as before once image mode is off, after a new opening too.
void SignEditorPicturesTest::imageModeStaysOnTheScreenAndGivesBackItsHeight() {
    OpenedEditor opened;
    TMainForm32* editor = opened.open32();
    QVERIFY(editor);
    const QRect room = editor->screen()->availableGeometry();
    // Placed low, as a window centred on a low screen is.
    editor->move(editor->x(), room.bottom() + 1 - editor->frameGeometry().height());
    const QSize before = editor->size();
    editor->CBimage->click();
    QVERIFY(editor->height() > before.height());
    const QRect frame = editor->frameGeometry();
    QVERIFY2(frame.top() >= room.top() && frame.bottom() <= room.bottom(), "the window leaves the screen");
    const int statusBottom = editor->StatusBar1->mapToGlobal(QPoint(0, editor->StatusBar1->height())).y();
    QVERIFY(statusBottom <= room.bottom() + 1);
    QVERIFY(editor->ScrollBox->isVisible());
    const int s = editor->ImageMode->editor().cellSize();
    editor->ImageMode->FormMouseMove(3 * s + 1, 2 * s + 1);
    QCOMPARE(editor->statusPanels[2]->text(), QStringLiteral("Current: (3, 2)"));

    editor->CBimage->click();
    QCOMPARE(editor->size(), before);
    QVERIFY(editor->statusPanels[2]->text().isEmpty());
    // Closed in image mode and opened again: as tall as at first.
    editor->CBimage->click();
    editor->close();
    QVERIFY(editor->HandOver(opened.main->document()));
    editor->show();
    QVERIFY(!editor->CBimage->isChecked());
    QCOMPARE(editor->size(), before);
    editor->close();
}

void SignEditorPicturesTest::imageModeIsDrawnEncodedAndRecorded() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "96", "32");
    TMainForm32* editor = main->forms().MainForm32;
    applyAndWait(
        *main, *dialogs,
        [&](SignEditorForm*) {
            okNextDialog(*dialogs);
            editor->Down1Click(41);
            QCOMPARE(editor->effectCount(), 1);
            editor->CBimage->click();
            QCOMPARE(editor->effectCount(), 0);
            QCOMPARE(editor->REdit32->toPlainText(), QStringLiteral("<Image Mode>"));
            QVERIFY(!editor->REdit32->isEnabled() && !editor->CFont->isEnabled() &&
                    !editor->CSize->isEnabled());
            QVERIFY(!editor->BOK->isEnabled());
            QVERIFY(editor->ScrollBox->isVisible());
            // The graphic effects are not offered to an image.
            editor->Down1Click(71);
            QCOMPARE(editor->effectCount(), 0);
            okNextDialog(*dialogs);
            editor->Down1Click(41);
            QVERIFY(editor->BOK->isEnabled());
            // Colour 2's pen, a filled block of cells (2..4, 1..2).
            editor->Color2Change();
            editor->ImageMode->SBFillrect->click();
            const int s = editor->ImageMode->editor().cellSize();
            editor->ImageMode->FormMouseDown(Qt::LeftButton, 2 * s, 1 * s);
            editor->ImageMode->FormMouseMove(5 * s, 3 * s);
            editor->ImageMode->FormMouseUp(Qt::LeftButton, 5 * s, 3 * s);
            QCOMPARE(editor->statusPanels[0]->text(), QStringLiteral("Origin: (2, 1)"));
            glow::testing::saveScreenshot(editor, "sign-editor-32-image-mode");
        },
        main->forms().FDemo32);
    const Document& doc = main->document();
    QVERIFY(doc.frameCount() > 1);
    const int last = doc.frameCount() - 1;
    QVERIFY(cellLit(doc, last, 2, 1));
    QVERIFY(cellLit(doc, last, 4, 2));
    QCOMPARE(litCells(doc, last), 6);
    // The streams hold the image message of the grid.
    QCOMPARE(editor->text().message().displayStream(), editor->ImageMode->EncodeImageMessage());

    // The next opening starts with image mode off; the cells stay for the next time.
    editor->show();
    QVERIFY(!editor->CBimage->isChecked());
    QVERIFY(editor->ImageMode->editor().anyLit());
    // On and off again: a new, empty text message.
    editor->CBimage->click();
    QCOMPARE(editor->REdit32->toPlainText(), QStringLiteral("<Image Mode>"));
    editor->CBimage->click();
    QVERIFY(editor->REdit32->isEnabled() && editor->REdit32->toPlainText().isEmpty());
    QVERIFY(editor->text().message().holdsText());
    QVERIFY(!editor->ScrollBox->isVisible());
    QVERIFY(editor->ImageMode->editor().anyLit());
    editor->close();
}

void SignEditorPicturesTest::anEmptyImageRecordsADarkSign() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "96", "32");
    TMainForm32* editor = main->forms().MainForm32;
    applyAndWait(
        *main, *dialogs,
        [&](SignEditorForm*) {
            editor->CBimage->click();
            okNextDialog(*dialogs);
            editor->Down1Click(41);
        },
        main->forms().FDemo32);
    const Document& doc = main->document();
    QVERIFY(doc.frameCount() > 1);
    for (int k = 1; k < doc.frameCount(); ++k) QCOMPARE(litCells(doc, k), 0);
}

QTEST_MAIN(SignEditorPicturesTest)
#include "SignEditorPictures_test.moc"
