// The two message-sign editors: the effect menus and their dialogs, the list with Remove and
// Edit, the 32 enablement rule, the memo's edits against the core, the attribute controls, the
// language and the keyboard layout, and Simulate and Apply handing over to the players.
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>

#include "core/signs/ProgramPacket.h"
#include "core/signs/SignEditor.h"
#include "platform/PictureIO.h"
#include "ui/app/TMainForm.h"
#include "ui/document/DocumentFixture.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFDemo32.h"
#include "ui/signs/TFMovProp.h"
#include "ui/signs/TFMovProp32.h"
#include "ui/signs/TFRotProp.h"
#include "ui/signs/TFRotProp32.h"
#include "ui/signs/TFScroll.h"
#include "ui/signs/TGraphic.h"
#include "ui/signs/TGraphic32.h"
#include "ui/signs/TMainForm16.h"
#include "ui/signs/TMainForm32.h"
#include "ui/support/FakeKeyboardLayout.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::FakeKeyboardLayout;
using glow::testing::newDocument;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {

// The editor of a new document of `rows` rows, shown as BBTesraClick shows it but without
// blocking: the test drives it and closes it.
struct Session {
    // Members are built in declaration order, so these scripted answers exist before the main form
    // on the next line is made, and they are destroyed after it; the modal windows, messages,
    // colours and files the session opens are answered from their queues.
    ScriptedDialogsGuard dialogs;
    // Each Session makes its own main form from ProjectMainBlock(4 << 20), which is 4194304, so no
    // document or editor state carries from one test to the next.
    std::unique_ptr<TMainForm> main = ProjectMainBlock(4 << 20);
    // Handed to every editor this session opens; tests set its reported and canSwitch fields and
    // read switchRequests to steer and watch the editor's language logic without the platform's
    // keyboard.
    FakeKeyboardLayout layout;

    // A new document hands over RGB levels (5); `colorType` stands for another sign's.
    SignEditorForm* open(int width, int rows, int colorType = 5) {
        // newDocument shows its own windows through the scripted queue, so modalShown is cleared
        // on the next line; without that, a test comparing modalShown against one dialog name
        // would also see them.
        newDocument(*main, *dialogs, QString::number(width), QString::number(rows), 1);
        dialogs->modalShown.clear();
        SignEditorForm* editor = nullptr;
        // Only 16 picks the 16-row editor; any other row count opens the 32 editor.
        if (rows == 16) {
            // The 16 editor's HandOver result is not checked; the 32 editor's can refuse, and then
            // open returns null, which callers catch with QVERIFY(editor).
            main->forms().MainForm16->HandOver(main->document());
            // Written after HandOver, so the colour type given here is the one in force when the
            // editor is shown; colourPickersSnapAndDefaults passes 0 and 1 to see the pickers
            // change.
            main->forms().MainForm16->Sign16ColorType = colorType;
            editor = main->forms().MainForm16;
        } else {
            if (!main->forms().MainForm32->HandOver(main->document())) return nullptr;
            main->forms().MainForm32->Sign32ColorType = colorType;
            editor = main->forms().MainForm32;
        }
        // The same fake layout object serves every editor of the session, so a layout state set
        // earlier in a test is still there for the next editor opened.
        editor->setKeyboardLayout(&layout);
        // show, not exec: the call returns at once, the test drives the editor itself and must
        // close it.
        editor->show();
        return editor;
    }
    // The next modal window answered by `answer` (OK when true) after `check` has read it.
    void nextModal(bool ok, std::function<void(QDialog*)> check = {}) {
        // One handler is pushed per modal window expected; a test that opens two windows queues
        // two, as applyRecordsIntoTheDocument does.
        dialogs->modal.push_back([ok, check](QDialog* d) {
            if (check) check(d);
            // An effect property form is confirmed through its own BOKClick and any other window
            // through accept; when ok is false neither runs and Rejected is returned, which the
            // menu test uses to open a dialog without adding an effect, so effectCount stays 0.
            if (auto* prop = qobject_cast<EffectPropForm*>(d); ok && prop)
                prop->BOKClick();
            else if (ok)
                d->accept();
            return ok ? QDialog::Accepted : QDialog::Rejected;
        });
    }
};

// Searches every QMenu child for an action whose data holds the effect code and returns the first
// match; null means no menu offers the code at all, which menusOfferWhatEachEditorPlays uses to
// tell missing items from disabled ones.
QAction* menuItem(SignEditorForm* editor, int code) {
    for (QMenu* m : editor->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->data().toInt() == code) return a;
    return nullptr;
}

// Text typed a key at a time into the memo, as a keyboard of any layout sends it.
void typeInto(QWidget* memo, const QString& text) {
    for (QChar c : text) {
        // Key_unknown with the character as event text makes the memo see only the text, as from a
        // layout without a Qt key code; a press and a release are sent for each character, both
        // synchronously through sendEvent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(memo, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(memo, &release);
    }
}

}  // namespace

// Each private slot is one test; Qt Test runs a _data slot first to fill the rows that QFETCH then
// reads in the slot of the same name, once per row.
class SignEditorsTest : public QObject {
    Q_OBJECT
  private slots:
    void everyMenuItemOpensItsDialogWithItsPresets_data();
    void everyMenuItemOpensItsDialogWithItsPresets();
    void menusOfferWhatEachEditorPlays();
    void fourEffectsThenNothingOpensAndRemoveTakesTheLast();
    void editReopensTheRowsEffect();
    void the32CommandsFollowTheListAndTheMemo();
    void typingPastingAndDeletingEncodeAsTheCore();
    void aMessageTooLongIsRefusedAndNothingIsLost();
    void attributeControlsReencodeOnlyInsideTheText();
    void theLanguageFollowsTheButtonAndTheLayout();
    void aPersianNumberShowsAsTypedOnThePreviewStrip();
    void aDateInPersianDigitsReadsAsTypedInBothEditors_data();
    void aDateInPersianDigitsReadsAsTypedInBothEditors();
    void colourPickersSnapAndDefaults();
    void inputMethodLocales_data();
    void inputMethodLocales();
    void simulatePlaysAndTheCommandsWaitForThePlayer();
    void applyRecordsIntoTheDocument_data();
    void applyRecordsIntoTheDocument();
    void screenshots();
};

void SignEditorsTest::everyMenuItemOpensItsDialogWithItsPresets_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("dialog");
    // Move dialog: Clear Screen checked/enabled, Out of Screen enabled, speed enabled.
    QTest::addColumn<QString>("controls");
    // Codes whose move dialog reads CE-S: Clear Screen checked and enabled, Out of Screen
    // disabled, speed enabled.
    const int all16[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                         16, 17, 18, 19, 20, 21, 22, 23, 39, 47, 49, 52, 60, 61};
    for (int c : all16)
        QTest::addRow("16: %d", c) << 16 << c << "FMovProp"
                                   << "CE-S";
    // Here Clear Screen is checked but cannot be changed, so these rows read C--S.
    for (int c : {30, 35, 36, 40, 44, 45, 48, 50, 51, 53, 55, 56, 59})
        QTest::addRow("16: %d", c) << 16 << c << "FMovProp"
                                   << "C--S";
    // Only the move branch of the test appends to read, so rotate, graphic and scroll rows expect
    // an empty string.
    for (int c : {24, 27, 29})
        QTest::addRow("16: %d", c) << 16 << c << "FRotProp"
                                   << "";
    for (int c : {71, 75, 79})
        QTest::addRow("16: %d", c) << 16 << c << "Graphic"
                                   << "";
    QTest::addRow("16: 80") << 16 << 80 << "FScroll"
                            << "";
    for (int c : {1, 23, 39, 52})
        QTest::addRow("32: %d", c) << 32 << c << "FMovProp32"
                                   << "CE-S";
    for (int c : {30, 42, 46})
        QTest::addRow("32: %d", c) << 32 << c << "FMovProp32"
                                   << "C--S";
    // Two codes found only in the 32 menu whose move dialog has Clear Screen unchecked and every
    // read control disabled.
    for (int c : {68, 69})
        QTest::addRow("32: %d", c) << 32 << c << "FMovProp32"
                                   << "----";
    for (int c : {26, 27, 28})
        QTest::addRow("32: %d", c) << 32 << c << "FRotProp32"
                                   << "";
    for (int c : {71, 78})
        QTest::addRow("32: %d", c) << 32 << c << "Graphic32"
                                   << "";
}

void SignEditorsTest::everyMenuItemOpensItsDialogWithItsPresets() {
    QFETCH(int, rows);
    QFETCH(int, code);
    QFETCH(QString, dialog);
    QFETCH(QString, controls);
    // A fresh Session per data row, so effects added or windows shown by one row never reach the
    // next.
    Session s;
    SignEditorForm* editor = s.open(96, rows);
    QVERIFY(editor);
    QAction* item = menuItem(editor, code);
    QVERIFY(item);
    // Checked before triggering, so a row listed for an editor that shows the item greyed fails
    // here rather than at the dialog check.
    QVERIFY(item->isEnabled());
    QString read;
    // The dialog is read and then rejected; each branch checks the presets the dialog opens with.
    s.nextModal(false, [&](QDialog* d) {
        if (auto* move = qobject_cast<MovePropForm*>(d)) {
            read += move->CCLRSCR->isChecked() ? "C" : "-";
            read += move->CCLRSCR->isEnabled() ? "E" : "-";
            read += move->CMode->isEnabled() ? "O" : "-";
            read += move->CSpeed->isEnabled() ? "S" : "-";
            // Every move dialog, whatever the code, opens on speed index 3.
            QCOMPARE(move->CSpeed->currentIndex(), 3);
        } else if (auto* rotate = qobject_cast<RotatePropForm*>(d)) {
            // The rotate dialogs of both editors open with the same settings, compared as a whole.
            QCOMPARE(rotate->settings(), (RotateSettings{0, 2, 0, 3}));
        } else if (auto* g = qobject_cast<TGraphic*>(d)) {
            QCOMPARE(g->GraphicMode, uint8_t{1});
            QCOMPARE(g->GraphicCount, 102);
            QCOMPARE(g->GraphicStartIndex, 0);
            // The graphic dialog keeps the menu code it was opened from, so one class serves codes
            // 71, 75 and 79.
            QCOMPARE(g->NewEffectCode, code);
            QVERIFY(!g->doubleSpeed());
        } else if (auto* g32 = qobject_cast<TGraphic32*>(d)) {
            // The 32 graphic dialog offers 38 graphics, against 102 in the 16 one.
            QCOMPARE(g32->GraphicCount, 38);
            QCOMPARE(g32->NewEffectCode, code);
        } else if (auto* scroll = qobject_cast<TFScroll*>(d)) {
            QCOMPARE(scroll->CurrentPictureSlot, 1);
            QCOMPARE(scroll->speedIndex(), 3);
        }
    });
    item->trigger();
    // Exactly one modal window per trigger, named by its class; open cleared the list beforehand.
    QCOMPARE(s.dialogs->modalShown, QStringList{dialog});
    QCOMPARE(read, controls);
    // The dialog was rejected, so nothing was added to the list.
    QCOMPARE(editor->effectCount(), 0);

    // setChecked rather than click: it emits toggled but not clicked; only the 32 editor's graphic
    // codes are tried in image mode.
    if (rows == 32 && code >= 71 && code <= 79) {
        // Not while image mode is on.
        auto* e32 = static_cast<TMainForm32*>(editor);
        e32->CBimage->setChecked(true);
        item->trigger();
        // Still one window shown: the second trigger opened nothing.
        QCOMPARE(s.dialogs->modalShown.size(), 1);
    }
    editor->close();
}

void SignEditorsTest::menusOfferWhatEachEditorPlays() {
    Session s;
    SignEditorForm* e16 = s.open(96, 16);
    // A null result means the 16 editor has no such action at all, which is not the same as a
    // greyed one.
    QVERIFY(!menuItem(e16, 82));
    QVERIFY(!menuItem(e16, 68));
    for (int c : {43, 44, 47, 48, 49, 80}) QVERIFY(menuItem(e16, c)->isEnabled());
    e16->close();
    SignEditorForm* e32 = s.open(96, 32);
    // Looked up by object name: the 32 editor has no SBWord button.
    QVERIFY(!e32->findChild<QToolButton*>("SBWord"));
    QVERIFY(!menuItem(e32, 56));
    // Shown but disabled in the 32 editor.
    for (int c : {24, 25, 29, 43, 44, 47, 48, 49, 70, 80, 82, 83, 84, 85, 86, 87}) {
        // The code is the failure message, so a failing item is named in the log.
        QVERIFY2(menuItem(e32, c), qPrintable(QString::number(c)));
        QVERIFY2(!menuItem(e32, c)->isEnabled(), qPrintable(QString::number(c)));
    }
    for (int c : {68, 69, 71, 79}) QVERIFY(menuItem(e32, c)->isEnabled());
    e32->close();
}

void SignEditorsTest::fourEffectsThenNothingOpensAndRemoveTakesTheLast() {
    Session s;
    auto* editor = static_cast<TMainForm16*>(s.open(96, 16));
    // Remove starts disabled while the list is empty.
    QVERIFY(!editor->BRemove->isEnabled());
    // Each click's dialog is answered with OK, so each adds one effect; the third one added, code
    // 24, is the row checked below.
    for (int code : {1, 11, 24, 41}) {
        s.nextModal(true);
        editor->Down1Click(code);
    }
    QCOMPARE(editor->effectCount(), 4);
    QVERIFY(editor->BRemove->isEnabled());
    QCOMPARE(editor->grid->item(2, 1)->text(), QStringLiteral("Rotate Center"));
    s.dialogs->modalShown.clear();
    // With four effects the list is full: menu codes and the left and right move buttons all open
    // no window.
    for (int code : {1, 24, 71, 80}) editor->Down1Click(code);
    editor->BMLeftClick();
    editor->BMrightClick();
    QVERIFY(s.dialogs->modalShown.isEmpty());

    // Remove with the first row selected removes the last effect.
    editor->grid->setCurrentCell(0, 1);
    // Row 0 is selected, yet the entry removed is the last one added, code 41, which leaves 1, 11
    // and 24 in their rows.
    editor->BRemoveClick();
    QCOMPARE(editor->effectCount(), 3);
    QCOMPARE(editor->grid->item(3, 1)->text(), QString());
    QCOMPARE(editor->grid->item(0, 1)->text(), QStringLiteral("Roll Down"));
    QCOMPARE(editor->EffectList.bytes()[6], uint8_t{0xFF});
    // BMLeft's dialog opens with Out of Screen both enabled and checked; the entry it adds takes
    // the freed slot 3 with code 66.
    s.nextModal(true, [](QDialog* d) {
        auto* move = static_cast<MovePropForm*>(d);
        QVERIFY(move->CMode->isEnabled() && move->CMode->isChecked());
    });
    editor->BMLeftClick();
    QCOMPARE(editor->EffectList.entry(3).code, uint8_t{66});
    // Four removals are one more than the three entries left; the list ends empty and Remove is
    // disabled again.
    for (int k = 0; k < 4; ++k) editor->BRemoveClick();
    QCOMPARE(editor->effectCount(), 0);
    QVERIFY(!editor->BRemove->isEnabled());
    editor->close();
}

void SignEditorsTest::editReopensTheRowsEffect() {
    Session s;
    auto* editor = static_cast<TMainForm16*>(s.open(96, 16));
    // Speed index 1 is chosen before OK, so the parameter recorded is made from a speed other than
    // the default index 3.
    s.nextModal(true, [](QDialog* d) { static_cast<MovePropForm*>(d)->CSpeed->setCurrentIndex(1); });
    editor->Down1Click(11);
    // Kept to show that reopening and confirming through Edit writes back the same code and
    // parameter.
    const uint8_t made = editor->EffectList.entry(0).parameter;
    editor->grid->setCurrentCell(0, 1);
    // The reopened dialog shows the stored speed, read back from the entry, and Edit replaces the
    // entry instead of adding one.
    s.nextModal(true, [](QDialog* d) { QCOMPARE(static_cast<MovePropForm*>(d)->CSpeed->currentIndex(), 1); });
    editor->BEdit->click();
    QCOMPARE(editor->EffectList.entry(0), (EffectEntry{11, made}));
    QCOMPARE(editor->effectCount(), 1);
    // An empty row opens nothing.
    editor->grid->setCurrentCell(2, 1);
    s.dialogs->modalShown.clear();
    editor->gridDblClick();
    QVERIFY(s.dialogs->modalShown.isEmpty());
    editor->close();
}

void SignEditorsTest::the32CommandsFollowTheListAndTheMemo() {
    Session s;
    auto* editor = static_cast<TMainForm32*>(s.open(96, 32));
    // Both commands start disabled: there is no effect and no text.
    QVERIFY(!editor->SBDemo32->isEnabled());
    QVERIFY(!editor->BOK->isEnabled());
    s.nextModal(true);
    editor->Down1Click(41);
    QCOMPARE(editor->effectCount(), 1);
    QVERIFY(!editor->SBDemo32->isEnabled());  // no text yet
    editor->REdit32->setFocus();
    QTest::keyClicks(editor->REdit32, "A");
    QVERIFY(editor->SBDemo32->isEnabled());
    QVERIFY(editor->BOK->isEnabled());
    QTest::keyClick(editor->REdit32, Qt::Key_Backspace);
    QVERIFY(editor->SBDemo32->isEnabled());  // unchanged with the memo emptied
    // Removing the only effect disables Simulate whatever the memo holds.
    editor->BRemoveClick();
    QVERIFY(!editor->SBDemo32->isEnabled());
    QVERIFY(!editor->ActSimulate->isEnabled());
    // Image mode counts as something to play.
    editor->CBimage->setChecked(true);
    s.nextModal(true);
    // With image mode on, one effect enables BOK though no text was typed.
    editor->Down1Click(41);
    QVERIFY(editor->BOK->isEnabled());
    editor->close();
}

void SignEditorsTest::typingPastingAndDeletingEncodeAsTheCore() {
    // The same steps run against the 16 and the 32 editor, each in its own Session.
    for (int rows : {16, 32}) {
        Session s;
        SignEditorForm* editor = s.open(96, rows);
        // A core SignEditorText of the editor's family gets the same edits; after each step the
        // memo text and both streams must match it, so the widget adds nothing of its own to the
        // encoding.
        SignEditorText core(editor->family());
        SignMemo* memo = editor->memo;
        memo->setFocus();
        QString shadow;
        // Each check passes the whole expected text and the memo's caret to the core through
        // memoEdited, then compares; step names the failing step in the message.
        auto expectSame = [&](const char* step) {
            QVERIFY2(core.memoEdited(shadow.toStdU16String(), memo->caret()).ok(), step);
            QCOMPARE(memo->toPlainText(), shadow);
            QVERIFY2(editor->text().message().messageStream() == core.message().messageStream(), step);
            QVERIFY2(editor->text().message().displayStream() == core.message().displayStream(), step);
        };
        for (QChar c : QStringLiteral("Hi 12\u0628")) {
            typeInto(memo, QString(c));
            shadow += c;
            expectSame("typed");
        }
        // Persian words from the clipboard into the middle.
        const QString persian = QStringLiteral("\u0633\u0644\u0627\u0645 ");
        QGuiApplication::clipboard()->setText(persian);
        // Caret 3 is just after "Hi ", so the pasted words go between the space and the digits.
        memo->setCaret(3);
        memo->paste();
        shadow.insert(3, persian);
        expectSame("pasted");
        // A selection replaced by typing.
        QTextCursor c = memo->textCursor();
        // Selects indices 0 and 1, "Hi", which the typed Y then replaces.
        c.setPosition(0);
        c.setPosition(2, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
        QTest::keyClicks(memo, "Y");
        shadow.replace(0, 2, "Y");
        expectSame("replaced");
        // Backspace at caret 4 removes index 3 and leaves the caret at 3, so Delete next removes
        // the character that has moved into index 3.
        memo->setCaret(4);
        QTest::keyClick(memo, Qt::Key_Backspace);
        shadow.remove(3, 1);
        expectSame("backspace");
        QTest::keyClick(memo, Qt::Key_Delete);
        shadow.remove(3, 1);
        expectSame("delete");
        // Cut a word; Enter breaks no line.
        c = memo->textCursor();
        // Selects indices 1 to 3 and cuts them to the clipboard; shadow drops the same three.
        c.setPosition(1);
        c.setPosition(4, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
        memo->cut();
        shadow.remove(1, 3);
        expectSame("cut");
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->toPlainText(), shadow);
        // The keyboard's path: old and new text with the caret.
        QVERIFY(editor->MemoEdit(memo->toPlainText(), shadow + "!", static_cast<int>(shadow.size()) + 1));
        shadow += "!";
        QCOMPARE(memo->caret(), static_cast<int>(shadow.size()));
        expectSame("keyboard");
        editor->close();
    }
}

void SignEditorsTest::aMessageTooLongIsRefusedAndNothingIsLost() {
    Session s;
    SignEditorForm* editor = s.open(96, 16);
    editor->memo->setFocus();
    QTest::keyClicks(editor->memo, "keep");
    const std::vector<uint8_t> before = editor->text().message().messageStream();
    // "keep" followed by 70000 more characters, far past what the message accepts.
    const QString huge = QStringLiteral("keep") + QString(70000, QLatin1Char('x'));
    // The refused edit returns false and shows one message; memo text and message stream stay as
    // they were.
    QVERIFY(!editor->MemoEdit(editor->memo->toPlainText(), huge, static_cast<int>(huge.size())));
    QCOMPARE(s.dialogs->messages.size(), 1);
    QCOMPARE(editor->memo->toPlainText(), QStringLiteral("keep"));
    QVERIFY(editor->text().message().messageStream() == before);
    // Typing still works from the kept state: four characters plus one make five.
    QTest::keyClicks(editor->memo, "s");
    QCOMPARE(editor->text().message().text().size(), size_t{5});
    editor->close();
}

void SignEditorsTest::attributeControlsReencodeOnlyInsideTheText() {
    Session s;
    auto* editor = static_cast<TMainForm16*>(s.open(96, 16));
    SignMemo* memo = editor->REdit;
    memo->setFocus();
    QTest::keyClicks(memo, "ab");
    const std::vector<uint8_t> typed = editor->text().message().messageStream();
    // At the end: nothing typed changes, the next character starts a new record.
    editor->Ccolourgroup->setCurrentIndex(1);
    QCOMPARE(editor->Ccolourtype->count(), 7);
    editor->Ccolourtype->setCurrentIndex(2);
    QVERIFY(editor->text().message().messageStream() == typed);
    QTest::keyClicks(memo, "c");
    const auto& grown = editor->text().message().messageStream();
    // Two 0xFE bytes: one record for "ab" and a new one begun for "c".
    QVERIFY(std::count(grown.begin(), grown.end(), uint8_t{0xFE}) == 2);
    // Inside the text: the word at the caret is re-attributed at once.
    memo->setCaret(1);
    const std::vector<uint8_t> before = editor->text().message().messageStream();
    editor->CRed->click();
    QVERIFY(editor->text().message().messageStream() != before);
    // A caret move shows the record there without re-encoding.
    const std::vector<uint8_t> now = editor->text().message().messageStream();
    // Caret 3 is the end of "abc"; the controls then show group 1 and type 2, the attributes of
    // "c", and the stream is untouched.
    memo->setCaret(3);
    QTest::keyClick(memo, Qt::Key_End);
    QVERIFY(editor->text().message().messageStream() == now);
    QCOMPARE(editor->Ccolourgroup->currentIndex(), 1);
    QCOMPARE(editor->Ccolourtype->currentIndex(), 2);

    // A Persian font at the end of a word starts the next word: a space is added.
    editor->SfontClick();
    QCOMPARE(editor->Sfont->text(), QStringLiteral("Fa"));
    editor->CFont->setCurrentIndex(12);  // Times(Eng) refused in Persian mode
    QCOMPARE(editor->CFont->currentIndex(), 0);
    // At the end of "abc", choosing font 3 adds a space to the memo but not to the message text,
    // which stays three characters; one typed letter then makes five: abc, the space and the
    // letter.
    memo->setCaret(static_cast<int>(memo->toPlainText().size()));
    editor->CFont->setCurrentIndex(3);
    QCOMPARE(memo->toPlainText(), QStringLiteral("abc "));
    QCOMPARE(memo->caret(), 4);
    QCOMPARE(editor->text().message().text().size(), size_t{3});
    typeInto(memo, QStringLiteral("\u0628"));
    QCOMPARE(editor->text().message().text().size(), size_t{5});
    QCOMPARE(editor->text().message().inForce().font, uint8_t{3});
    editor->close();
}

void SignEditorsTest::theLanguageFollowsTheButtonAndTheLayout() {
    Session s;
    SignEditorForm* editor = s.open(96, 16);
    // English mode opens with font index 10; Persian mode shows index 0.
    QCOMPARE(editor->Sfont->text(), QStringLiteral("En"));
    QCOMPARE(editor->CFont->currentIndex(), 10);
    // A platform that does not say: the button alone decides.
    editor->Timer1Timer();
    editor->SfontClick();
    editor->Timer1Timer();
    QCOMPARE(editor->Sfont->text(), QStringLiteral("Fa"));
    QCOMPARE(editor->CFont->currentIndex(), 0);
    // One switch request was made by the click, though the layout did not change.
    QCOMPARE(s.layout.switchRequests, 1);
    // The layout reports US English: the editor follows within a tick.
    s.layout.reported = true;
    editor->Timer1Timer();
    QCOMPARE(editor->Sfont->text(), QStringLiteral("En"));
    QCOMPARE(editor->CFont->currentIndex(), 10);
    // Reported false, not US English, brings Persian back on the next tick.
    s.layout.reported = false;
    editor->Timer1Timer();
    QCOMPARE(editor->Sfont->text(), QStringLiteral("Fa"));
    // A switchable layout: the button switches it, the timer then agrees.
    s.layout.canSwitch = true;
    // With canSwitch true the click itself sets reported to true, so the next tick agrees with the
    // button.
    editor->SfontClick();
    QCOMPARE(s.layout.reported, std::optional<bool>(true));
    editor->Timer1Timer();
    QCOMPARE(editor->Sfont->text(), QStringLiteral("En"));
    // Reading order: right to left in English mode also switches the layout.
    editor->SRightClick();
    QCOMPARE(editor->memo->document()->defaultTextOption().textDirection(), Qt::RightToLeft);
    QCOMPARE(s.layout.reported, std::optional<bool>(false));
    editor->SLeftClick();
    QCOMPARE(editor->memo->document()->defaultTextOption().textDirection(), Qt::LeftToRight);
    editor->close();
}

void SignEditorsTest::aPersianNumberShowsAsTypedOnThePreviewStrip() {
    Session s;
    auto* editor = static_cast<TMainForm16*>(s.open(96, 16));
    editor->SfontClick();  // Persian: Persian font, Persian digit set
    QCOMPARE(editor->Sfont->text(), QStringLiteral("Fa"));
    editor->memo->setFocus();
    typeInto(editor->memo, QStringLiteral("\u06F1\u06F2\u06F3"));  // 123 in Persian digits
    // The whole display stream is compared byte for byte: a 0xFE record at the start and 0xFF at
    // the end.
    QCOMPARE(editor->text().message().displayStream(),
             (std::vector<uint8_t>{0xFE, 0x00, 0x00, 0x4A, 0x49, 0x48, 0xFF}));

    // The strip the player draws for a page, with the editor's sign and colours.
    SignHandover sign;
    sign.width = 96;
    sign.height = 16;
    sign.colorType = 5;
    sign.colours = SignColours{editor->Color1->color(), editor->Color2->color(), editor->Color3->color()};
    sign.caret = 3;
    // Builds a preview packet from a page and asks the 16 player to draw it; a missing strip gives
    // a null image, which then fails every comparison below.
    auto stripOf = [&](const std::vector<uint8_t>& page) {
        const auto packet = BuildPreviewPacket16(page);
        const std::optional<Picture> strip = s.main->forms().FDemo16->RefreshPreview(*packet, sign);
        return strip ? imageFromPicture(*strip).convertToFormat(QImage::Format_RGB32) : QImage();
    };
    // The preview label must show exactly the strip of the typed page, not that of the same digits
    // in reverse order.
    const QImage shown = editor->PbPrv->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, stripOf({0xFE, 0x00, 0x00, 0x4A, 0x49, 0x48, 0xFF}));
    QVERIFY(shown != stripOf({0xFE, 0x00, 0x00, 0x48, 0x49, 0x4A, 0xFF}));
    // The page starts at the strip's right edge: the 3 stands there, so the number reads 123
    // from the left. Every column from the 3's first lit one to the edge is the 3 alone.
    const QImage three = stripOf({0xFE, 0x00, 0x00, 0x4A, 0xFF});
    // A page with no glyphs draws the unlit strip that the lone 3 is measured against.
    const QImage dark = stripOf({0xFF});
    // Scanning right to left, threeStarts ends at the leftmost column where the lone-3 strip
    // differs from the dark one, and stays at the width when none differs.
    int threeStarts = three.width();
    for (int x = three.width() - 1; x >= 0; --x)
        for (int y = 0; y < three.height(); ++y)
            if (three.pixel(x, y) != dark.pixel(x, y)) threeStarts = x;
    // From threeStarts to the right edge there are fewer than 30 columns, so the glyph lies within
    // the last 29.
    QVERIFY(threeStarts < three.width());
    QVERIFY(threeStarts > three.width() - 30);
    for (int x = threeStarts; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y) QCOMPARE(shown.pixel(x, y), three.pixel(x, y));
    glow::testing::saveScreenshot(editor, "sign-editor-16-persian-number");
    editor->close();
}

void SignEditorsTest::aDateInPersianDigitsReadsAsTypedInBothEditors_data() {
    QTest::addColumn<int>("rows");
    QTest::addRow("16 rows") << 16;
    QTest::addRow("32 rows") << 32;
}

void SignEditorsTest::aDateInPersianDigitsReadsAsTypedInBothEditors() {
    // 1402/05/12 in Persian digits: the sign lays the display stream out from its right edge,
    // so the date's glyphs stand there last digit first and it reads as typed from the left.
    QFETCH(int, rows);
    Session s;
    SignEditorForm* editor = s.open(96, rows);
    QVERIFY(editor);
    editor->SfontClick();  // Persian: Persian font, Persian digit set
    QCOMPARE(editor->Sfont->text(), QStringLiteral("Fa"));
    editor->memo->setFocus();
    typeInto(editor->memo, QStringLiteral("\u06F1\u06F4\u06F0\u06F2/\u06F0\u06F5/\u06F1\u06F2"));
    const std::vector<uint8_t>& display = editor->text().message().displayStream();
    // Each 0xFE starts a record of 3 bytes in the 16 stream and 7 in the 32 one; the loop skips
    // whole records, keeps the other bytes and stops at 0xFF.
    const size_t record = rows == 16 ? 3 : 7;
    std::vector<uint8_t> glyphs;
    for (size_t p = 0; p < display.size() && display[p] != 0xFF;) {
        if (display[p] == 0xFE) {
            p += record;
            continue;
        }
        glyphs.push_back(display[p++]);
    }
    // Ten bytes for the ten typed characters, eight digits and two slashes.
    QCOMPARE(glyphs, (std::vector<uint8_t>{73, 72, 96, 76, 81, 96, 73, 81, 75, 72}));
    glow::testing::saveScreenshot(editor, QStringLiteral("sign-editor-%1-persian-date").arg(rows));
    editor->close();
}

void SignEditorsTest::colourPickersSnapAndDefaults() {
    Session s;
    SignEditorForm* oneColour = s.open(96, 16, 0);
    // Colour type 0 disables the second colour, the colour group and the green button.
    QVERIFY(!oneColour->Color2->isEnabled());
    QVERIFY(!oneColour->Ccolourgroup->isEnabled());
    QVERIFY(!oneColour->CGreen->isEnabled());
    QCOMPARE(oneColour->statusPanels[2]->text(), QStringLiteral("(16*96) One Color"));
    oneColour->close();
    SignEditorForm* editor = s.open(96, 16, 1);  // red and green on/off
    QVERIFY(editor->Color2->isEnabled());
    QCOMPARE(editor->Color3->color(), Color{0x00FFFF});
    QCOMPARE(editor->statusPanels[2]->text(), QStringLiteral("(16*96) 3 Color"));
    // The scripted picker answers with an orange; the button snaps it to 0x00FFFF, the value
    // Color3 showed above.
    s.dialogs->colors.push_back(QColor(0xFF, 0x80, 0x40));  // light orange
    editor->Color2->click();
    QCOMPARE(editor->Color2->color(), Color{0x00FFFF});
    editor->close();
}

void SignEditorsTest::inputMethodLocales_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("US") << "en_US" << true;
    QTest::newRow("English") << "en" << true;
    QTest::newRow("British") << "en_GB" << false;
    QTest::newRow("Persian") << "fa_IR" << false;
    QTest::newRow("Arabic") << "ar_SA" << false;
}

void SignEditorsTest::inputMethodLocales() {
    QFETCH(QString, locale);
    QFETCH(bool, english);
    // Only en_US and plain en count as US English; en_GB and the other languages do not.
    QCOMPARE(isUsEnglish(QLocale(locale)), english);
}

void SignEditorsTest::simulatePlaysAndTheCommandsWaitForThePlayer() {
    Session s;
    auto* editor = static_cast<TMainForm16*>(s.open(96, 16));
    s.nextModal(true);
    editor->Down1Click(41);
    editor->REdit->setFocus();
    QTest::keyClicks(editor->REdit, "Hi");
    TFDemo16* player = s.main->forms().FDemo16;
    // Simulate starts the player while the editor stays visible, with Simulate and BOK disabled
    // until the run ends.
    editor->SBDemo->click();
    QVERIFY(player->playing());
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->SBDemo->isEnabled());
    QVERIFY(!editor->BOK->isEnabled());
    // The player's timer handler is called once by hand, then the test waits up to 5000 ms for the
    // player to hide.
    player->Timer1Timer();
    QTRY_VERIFY_WITH_TIMEOUT(!player->isVisible(), 5000);
    QVERIFY(editor->SBDemo->isEnabled());
    // Simulate records nothing: the document keeps its single frame and stays unmodified.
    QCOMPARE(s.main->document().frameCount(), 1);
    QVERIFY(!s.main->document().modified);
    editor->close();
}

void SignEditorsTest::applyRecordsIntoTheDocument_data() {
    QTest::addColumn<int>("rows");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void SignEditorsTest::applyRecordsIntoTheDocument() {
    QFETCH(int, rows);
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "96", QString::number(rows));
    // Cleared, so the last check shows that Apply itself marked the document.
    main->document().modified = false;
    bool closedByApply = false;
    // The first handler drives the editor inside BBTesraClick's modal call; the second accepts the
    // next modal window shown after it.
    dialogs->modal.push_back([&](QDialog* d) {
        auto* editor = static_cast<SignEditorForm*>(d);
        editor->Down1Click(41);
        editor->memo->setFocus();
        QTest::keyClicks(editor->memo, "Hi");
        editor->BOK->click();
        // Read right after BOK: Apply must already have hidden the editor.
        closedByApply = !editor->isVisible();
        return editor->result();
    });
    dialogs->modal.push_back([](QDialog* d) {
        d->accept();
        return QDialog::Accepted;
    });
    main->BBTesraClick();  // returns when the editor has closed
    QVERIFY(closedByApply);
    SignDemoForm* player = rows == 16 ? static_cast<SignDemoForm*>(main->forms().FDemo16)
                                      : static_cast<SignDemoForm*>(main->forms().FDemo32);
    QVERIFY(player->playing());
    player->Timer1Timer();
    QTRY_VERIFY_WITH_TIMEOUT(!player->isVisible(), 8000);
    QVERIFY(player->framesRecorded() > 0);
    // The document holds its first frame plus each frame the player recorded.
    QCOMPARE(main->document().frameCount(), 1 + static_cast<int>(player->framesRecorded()));
    QVERIFY(main->document().modified);
}

void SignEditorsTest::screenshots() {
    Session s;
    for (int rows : {16, 32}) {
        // 192 columns here, against 96 in the other tests.
        SignEditorForm* editor = s.open(192, rows);
        s.nextModal(true);
        editor->Down1Click(5);
        s.nextModal(true);
        editor->Down1Click(41);
        editor->memo->setFocus();
        QTest::keyClicks(editor->memo, "GlowEdit ");
        editor->SfontClick();
        typeInto(editor->memo, QStringLiteral("\u0633\u0644\u0627\u0645"));
        // qWait runs the event loop for 100 ms so pending paints reach the widgets before the
        // capture.
        QTest::qWait(100);
        glow::testing::saveScreenshot(editor, rows == 16 ? "sign-editor-16" : "sign-editor-32");
        editor->close();
    }
}

// Builds the application object and runs every private slot, each _data slot before its test.
QTEST_MAIN(SignEditorsTest)
#include "SignEditors_test.moc"
