// Pasting into the text boxes when the clipboard holds nothing: Ctrl+V and a middle click in
// the sign editors' memo and the custom transition's text box leave the text as it was (Qt
// 6.4 itself would read past an empty list of formats and end the program).
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>

#include "ui/app/TMainForm.h"
#include "ui/document/DocumentFixture.h"
#include "ui/signs/TMainForm16.h"
#include "ui/signs/TMainForm32.h"
#include "ui/support/FakeKeyboardLayout.h"
#include "ui/support/ScriptedDialogs.h"
#include "ui/transitions/TFEffect.h"

using namespace glow;
using glow::testing::FakeKeyboardLayout;
using glow::testing::newDocument;
using glow::testing::ScriptedDialogsGuard;

namespace {

// Both clipboards emptied: the one of Ctrl+V and, where the platform has one, the selection
// a middle click pastes.
void emptyClipboards() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(new QMimeData);
    if (clipboard->supportsSelection()) clipboard->setMimeData(new QMimeData, QClipboard::Selection);
}

// Every way of pasting into `box`; true when its text is still `text` afterwards.
bool pastesNothing(QPlainTextEdit* box, const QString& text) {
    emptyClipboards();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    box->paste();
    return box->toPlainText() == text;
}

}  // namespace

class EmptyClipboardTest : public QObject {
    Q_OBJECT
  private slots:
    void signEditorMemosPasteNothing_data();
    void signEditorMemosPasteNothing();
    void customTransitionTextPastesNothing();
};

void EmptyClipboardTest::signEditorMemosPasteNothing_data() {
    QTest::addColumn<int>("rows");
    QTest::newRow("16-row editor") << 16;
    QTest::newRow("32-row editor") << 32;
}

void EmptyClipboardTest::signEditorMemosPasteNothing() {
    QFETCH(int, rows);
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    FakeKeyboardLayout layout;
    newDocument(*main, *dialogs, "64", QString::number(rows));
    SignEditorForm* editor = nullptr;
    if (rows == 16) {
        main->forms().MainForm16->HandOver(main->document());
        editor = main->forms().MainForm16;
    } else {
        QVERIFY(main->forms().MainForm32->HandOver(main->document()));
        editor = main->forms().MainForm32;
    }
    editor->setKeyboardLayout(&layout);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    SignMemo* memo = editor->memo;
    QVERIFY(pastesNothing(memo, QString()));
    // With text in it, and a real paste still pastes.
    QGuiApplication::clipboard()->setText(QStringLiteral("AB"));
    memo->paste();
    const QString text = memo->toPlainText();
    QCOMPARE(text, QStringLiteral("AB"));
    QVERIFY(pastesNothing(memo, text));
    QVERIFY(dialogs->messages.isEmpty());
    editor->close();
}

void EmptyClipboardTest::customTransitionTextPastesNothing() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "16", "8");
    bool checked = false;
    glow::testing::runDialog<TFEffect>(
        *dialogs, [&] { main->BBEffectClick(); },
        [&](TFEffect& f) {
            f.ESBTextClick();
            QVERIFY(f.EEdit->isEnabled());
            QVERIFY(pastesNothing(f.EEdit, QString()));
            f.EEdit->setPlainText(QStringLiteral("GLOW"));
            QVERIFY(pastesNothing(f.EEdit, QStringLiteral("GLOW")));
            checked = true;
            f.BCancel->click();
        });
    QVERIFY(checked);
}

QTEST_MAIN(EmptyClipboardTest)
#include "EmptyClipboard_test.moc"
