// The on-screen keyboard typing into a memo: on-screen keys and physical keys give the memo
// text and the streams that typing into the memo gives; the window shows the state it is in.
#include "ui/signs/TFkey.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "core/signs/SignMessage.h"
#include "core/signs/SignText.h"
#include "platform/signs/PhysicalKeys.h"
#include "ui/app/TMainForm.h"
#include "ui/document/DocumentFixture.h"
#include "ui/signs/TMainForm16.h"
#include "ui/support/FakeKeyboardLayout.h"
#include "ui/support/OffscreenScreen.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {

// A memo that encodes every change from its old and its new text, as the sign editor does:
// typed into directly, or through the keyboard.
class MemoTarget : public KeyboardTarget {
  public:
    // The memo encodes on its own textChanged signal, so direct typing and keyboard edits both go
    // through encode(); message starts in the 16-row family with the same language as english_.
    explicit MemoTarget(bool english) : message(SignFamily::Rows16), english_(english) {
        editor.resize(600, 300);
        memo = new QPlainTextEdit(&editor);
        message.englishDigitSet = english;
        // Skipped while typeIntoMemo replaces the text, so that a keyboard edit is encoded once,
        // after the caret has been moved, not once by the signal with a stale caret and again by
        // typeIntoMemo.
        QObject::connect(memo, &QPlainTextEdit::textChanged, [this] {
            if (!suppress_) encode();
        });
    }

    // Parent of the memo and the window the keyboard is placed against through editorWindow().
    QWidget editor;
    QPlainTextEdit* memo;
    SignMessage message;
    // Counts successful encodes, so a test can check that one keyboard key gives exactly one
    // encoding and a key that does nothing gives none.
    int encodings = 0;

    QString memoText() const override { return memo->toPlainText(); }
    int memoCaret() const override { return memo->textCursor().position(); }
    // setPlainText resets the caret, so the caret is moved before encode() reads memoCaret();
    // encoding first would use the reset caret.
    void typeIntoMemo(const QString& newText, int caret) override {
        suppress_ = true;
        memo->setPlainText(newText);
        suppress_ = false;
        moveMemoCaret(caret);
        encode();
    }
    void moveMemoCaret(int caret) override {
        QTextCursor c = memo->textCursor();
        c.setPosition(caret);
        memo->setTextCursor(c);
    }
    bool englishDigitSet() const override { return english_; }
    // message.englishDigitSet is flipped together with english_ so the next encode and the stream
    // comparisons see the same language the keyboard reports.
    void toggleLanguage() override {
        english_ = !english_;
        message.englishDigitSet = english_;
    }
    QWidget* editorWindow() override { return &editor; }

  private:
    void encode() {
        // The memo's UTF-16 text and caret become a MessageText, and the request takes the
        // converted text and caret from it rather than the raw memo values.
        const MessageText m = messageTextFromMemo(memo->toPlainText().toStdU16String(), memoCaret());
        EncodeRequest r;
        r.text = m.text;
        r.caret = m.caret;
        // The second field of the current attribute depends only on the language flag, so two
        // targets in the same language encode the same text the same way.
        r.current = AttributeRecord{0, static_cast<uint8_t>(english_ ? 10 : 0), 0, 0};
        // QVERIFY returns from encode() on failure, so encodings counts only successful encodes.
        QVERIFY(EncodeMessage(message, r).ok());
        ++encodings;
    }

    bool english_;
    bool suppress_ = false;
};

// Opens the keyboard for the target and runs `act` while it is shown.
void withKeyboard(TFkey* keyboard, MemoTarget& target, ScriptedDialogs& dialogs,
                  std::function<void(TFkey&)> act) {
    // The handler is queued before ShowFor because the keyboard is shown modally; the int it
    // returns becomes the dialog's result, as the 16-row test checks with result().
    dialogs.modal.push_back([act](QDialog* d) {
        act(*static_cast<TFkey*>(d));
        return int(QDialog::Accepted);
    });
    keyboard->ShowFor(target);
}

// Types text the way a keyboard layout delivers it: one key event per character.
void typeText(QWidget* w, const QString& text) {
    // Each character is sent as a press and a release with key code 0 and the character as event
    // text, so the widget inserts the text whatever character it is, Persian included.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Builds a QString from code-page 1256 byte values, one character per byte, through
// cp1256ToUnicode.
QString cp(std::initializer_list<uint8_t> chars) {
    QString s;
    for (uint8_t c : chars) s += QChar(cp1256ToUnicode(c));
    return s;
}

}  // namespace

class TFkeyTest : public QObject {
    Q_OBJECT
  private slots:
    void onScreenKeysTypeAsTyping();
    void physicalKeysPressTheirButtonsThenType();
    void shiftFromThePhysicalKeyboard();
    void statusBarAndOverwrite();
    void sitsUnderTheEditor();
    void physicalKeysByTheirPlace();
    void the16EditorOpensItAndTakesItsKeysAsTyping();
};

// The same key sequence is run twice, once through on-screen buttons and once as direct typing;
// equal memo text and equal message and display streams show the keyboard's edits encode like
// typing.
void TFkeyTest::onScreenKeysTypeAsTyping() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TFkey* keyboard = main->forms().Fkey;
    MemoTarget keyed(true);
    withKeyboard(keyboard, keyed, *dialogs, [&](TFkey& k) {
        QVERIFY(k.windowFlags().testFlag(Qt::FramelessWindowHint));
        for (int tag : {46, 36, signkey::kSpace}) k.key(tag)->click();  // "hi "
        glow::testing::saveScreenshot(&k, "sign-keyboard-english");
        // After the language key, button 46 shows a Persian character instead of "h", so the
        // button legends follow the language.
        k.key(signkey::kLanguage)->click();
        QCOMPARE(k.key(46)->text(), cp({199}));
        glow::testing::saveScreenshot(&k, "sign-keyboard-persian");
        for (int tag : {42, 45, 46, 49}) k.key(tag)->click();  // seen lam alef meem
        // Home then Delete removes the leading "h"; End then Backspace removes the last letter,
        // meem.
        k.key(signkey::kHome)->click();
        k.key(signkey::kDelete)->click();
        k.key(signkey::kEnd)->click();
        k.key(signkey::kBackspace)->click();
        k.key(signkey::kTab)->click();  // types nothing
        k.key(29)->click();             // dad
        // In Persian the Right key moves the caret toward the start: after dad the text has 6
        // characters and the caret is at 6, two Rights leave it at 4, so beh lands between lam and
        // alef.
        k.key(signkey::kRight)->click();
        k.key(signkey::kRight)->click();
        k.key(44)->click();  // beh before the last two letters
    });
    // Traced: "hi " plus four letters, minus the "h" and the meem, plus dad, with beh inserted at
    // 4, gives "i " and five Persian letters.
    QCOMPARE(keyed.memo->toPlainText(), QStringLiteral("i ") + cp({211, 225, 200, 199, 214}));

    // The same text typed into the memo directly, key by key, in the same languages.
    MemoTarget typed(true);
    typed.editor.show();
    typeText(typed.memo, QStringLiteral("hi "));
    typed.toggleLanguage();
    typeText(typed.memo, cp({211, 225, 199, 227}));
    QTest::keyClick(typed.memo, Qt::Key_Home);
    QTest::keyClick(typed.memo, Qt::Key_Delete);
    QTest::keyClick(typed.memo, Qt::Key_End);
    QTest::keyClick(typed.memo, Qt::Key_Backspace);
    typeText(typed.memo, cp({214}));
    QTextCursor c = typed.memo->textCursor();
    // Position 4 is "i " (2 characters) plus seen and lam, the same place the two on-screen Right
    // presses reached.
    c.setPosition(4);
    typed.memo->setTextCursor(c);
    typeText(typed.memo, cp({200}));
    QCOMPARE(typed.memo->toPlainText(), keyed.memo->toPlainText());
    QCOMPARE(keyed.message.messageStream(), typed.message.messageStream());
    QCOMPARE(keyed.message.displayStream(), typed.message.displayStream());
}

// A physical key is not typed at once: its button is held down and its tag queued, and each Timer1
// tick replays one queued key, releases its button and types it.
void TFkeyTest::physicalKeysPressTheirButtonsThenType() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    MemoTarget target(true);
    target.memo->setPlainText(QStringLiteral("ab"));
    target.moveMemoCaret(2);
    withKeyboard(main->forms().Fkey, target, *dialogs, [&](TFkey& k) {
        QTest::keyClick(&k, Qt::Key_H);
        QTest::keyClick(&k, Qt::Key_Home);
        QVERIFY(k.key(46)->isDown());
        QVERIFY(k.key(signkey::kHome)->isDown());
        QCOMPARE(k.queue().keys(), std::vector<int>({46, signkey::kHome}));
        QVERIFY(k.Timer1->isActive());
        QCOMPARE(target.memo->toPlainText(), QStringLiteral("ab"));  // nothing typed yet

        // Calling the tick handler directly replays exactly one key, so the H is typed and its
        // button released while Home still waits.
        k.Timer1Timer();
        QVERIFY(!k.key(46)->isDown());
        QCOMPARE(target.memo->toPlainText(), QStringLiteral("abh"));
        // QTRY_VERIFY spins the event loop, letting the running timer replay Home and then stop
        // once the queue is empty.
        QTRY_VERIFY(!k.Timer1->isActive());  // the timer replays the rest
        QVERIFY(!k.key(signkey::kHome)->isDown());
        QCOMPARE(target.memoCaret(), 0);

        // Left moves the caret from 0 to 1 here, so the semicolon lands between "a" and "b".
        QTest::keyClick(&k, Qt::Key_Left);
        QTest::keyClick(&k, Qt::Key_Insert);  // no on-screen match: not queued
        QTest::keyClick(&k, Qt::Key_Semicolon);
        QCOMPARE(k.queue().keys(), std::vector<int>({signkey::kLeft, signkey::kSemicolon}));
        k.Timer1Timer();
        k.Timer1Timer();
        QVERIFY(!k.Timer1->isActive());
        QCOMPARE(target.memo->toPlainText(), QStringLiteral("a;bh"));
        // The first status panel shows the caret position: after ";" is typed at position 1 the
        // caret is at 2.
        QCOMPARE(k.StatusPanel[0]->text(), QStringLiteral("2"));

        // More than 31 waiting keys start the queue afresh.
        for (int i = 0; i < 32; ++i) QTest::keyClick(&k, Qt::Key_Z);
        // 32 presses with no tick in between: the first 31 fill the queue and the 32nd starts it
        // afresh, leaving one key.
        QCOMPARE(k.queue().size(), size_t{1});
    });
    // Closing the keyboard stops the timer even though one Z was still queued.
    QVERIFY(!main->forms().Fkey->Timer1->isActive());
}

// With the target in Persian, holding Shift changes the legends, and each queued key types with
// the Shift state at the moment its tick runs.
void TFkeyTest::shiftFromThePhysicalKeyboard() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    MemoTarget target(false);
    withKeyboard(main->forms().Fkey, target, *dialogs, [&](TFkey& k) {
        // One Shift press sets the shared shift state and shows both on-screen Shift buttons down.
        QTest::keyPress(&k, Qt::Key_Shift);
        QVERIFY(k.state().shift);
        QVERIFY(k.key(signkey::kLeftShift)->isDown() && k.key(signkey::kRightShift)->isDown());
        QCOMPARE(k.key(46)->text(), cp({194}));
        QCOMPARE(k.key(29)->text(), QString());  // no character with Shift in Persian
        // The key types when its turn comes, with Shift as it is held then.
        QTest::keyPress(&k, Qt::Key_H, Qt::ShiftModifier);
        k.Timer1Timer();
        // Q with Shift reaches button 29, which has no shifted Persian character, so this tick
        // types nothing.
        QTest::keyPress(&k, Qt::Key_Q, Qt::ShiftModifier);
        k.Timer1Timer();
        QTest::keyRelease(&k, Qt::Key_Shift);
        QVERIFY(!k.state().shift);
        QVERIFY(!k.key(signkey::kLeftShift)->isDown());
        // Shift is released before this tick, so H types button 46's unshifted character.
        QTest::keyClick(&k, Qt::Key_H);
        k.Timer1Timer();
    });
    // Only two characters result: the shifted H and the unshifted H; the shifted Q added nothing.
    QCOMPARE(target.memo->toPlainText(), cp({194, 199}));
    QCOMPARE(target.message.messageStream(), std::vector<uint8_t>({0xFE, 0x00, 0x00, 1, 2, 0xFF}));
}

void TFkeyTest::statusBarAndOverwrite() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    // The target starts in Persian with three letters, so overwrite mode can be checked by
    // replacing the middle one.
    MemoTarget target(false);
    target.memo->setPlainText(cp({200, 199, 200}));
    withKeyboard(main->forms().Fkey, target, *dialogs, [&](TFkey& k) {
        // On opening, the language panel reads "Farsi"; after switching to English and back it
        // reads "Persian".
        QCOMPARE(k.StatusPanel[1]->text(), QStringLiteral("Farsi"));
        QCOMPARE(k.StatusPanel[2]->text(), QStringLiteral("Insert"));
        k.key(signkey::kLanguage)->click();
        QCOMPARE(k.StatusPanel[1]->text(), QStringLiteral("English"));
        QVERIFY(target.englishDigitSet());
        QCOMPARE(k.key(46)->text(), QStringLiteral("h"));
        k.key(signkey::kLanguage)->click();
        QCOMPARE(k.StatusPanel[1]->text(), QStringLiteral("Persian"));

        k.key(signkey::kInsert)->click();
        QCOMPARE(k.StatusPanel[2]->text(), QStringLiteral("Overwrite"));
        // The caret is moved from outside the keyboard; the next key uses this position, not the
        // one the keyboard last saw.
        target.moveMemoCaret(1);
        const int before = target.encodings;
        // In overwrite mode the key replaces the character after the caret instead of inserting,
        // and the edit causes exactly one encoding.
        k.key(43)->click();  // yeh over the alef
        QCOMPARE(target.encodings, before + 1);
        // After replacing the character at position 1 the caret is at 2, which the position panel
        // shows.
        QCOMPARE(k.StatusPanel[0]->text(), QStringLiteral("2"));
        k.key(signkey::kInsert)->click();
        QCOMPARE(k.StatusPanel[2]->text(), QStringLiteral("Insert"));
        // Up has no effect on the memo, so no encoding happens.
        k.key(signkey::kUp)->click();  // does nothing
        QCOMPARE(target.encodings, before + 1);
        // sBitBtn1 closes the keyboard from inside the modal handler.
        k.sBitBtn1->click();
        QVERIFY(!k.isVisible());
    });
    QCOMPARE(target.memo->toPlainText(), cp({200, 237, 200}));

    // Shown again: Insert, the language from the editor, no Shift.
    withKeyboard(main->forms().Fkey, target, *dialogs, [&](TFkey& k) {
        // State does not carry over between showings: insert mode and no Shift come back, the
        // language is read from the target again, and the position panel shows the target's
        // current caret.
        QCOMPARE(k.StatusPanel[2]->text(), QStringLiteral("Insert"));
        QCOMPARE(k.StatusPanel[1]->text(), QStringLiteral("Farsi"));
        QCOMPARE(k.StatusPanel[0]->text(), QString::number(target.memoCaret()));
        QVERIFY(k.state().insert && !k.state().english && !k.state().shift);
    });
}

void TFkeyTest::sitsUnderTheEditor() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    MemoTarget target(true);
    target.editor.move(100, 50);
    target.editor.show();
    withKeyboard(main->forms().Fkey, target, *dialogs, [&](TFkey& k) {
        const QRect e = target.editor.frameGeometry();
        // The keyboard's top is 335 pixels below the top of the editor's frame, and it is centred
        // horizontally on the frame.
        QCOMPARE(k.pos().y(), e.top() + 335);
        QCOMPARE(k.pos().x() + k.width() / 2, e.center().x());
        // Every key has a name for assistive technology.
        for (QToolButton* b : k.findChildren<QToolButton*>()) QVERIFY(!b->accessibleName().isEmpty());
    });
}

// Physical keys are matched to buttons through a virtual-key number, taken from the Qt key or from
// the Linux key code of the key's place.
void TFkeyTest::physicalKeysByTheirPlace() {
    struct Case {
        int qtKey;
        int virtualKey;
    };
    // Shifted characters name their key too; keys without a place on the keyboard name nothing.
    const Case byQtKey[] = {{Qt::Key_H, 'H'},         {Qt::Key_7, '7'},          {Qt::Key_Exclam, '1'},
                            {Qt::Key_ParenLeft, '9'}, {Qt::Key_BraceLeft, 219},  {Qt::Key_Bar, 220},
                            {Qt::Key_QuoteDbl, 222},  {Qt::Key_AsciiTilde, 192}, {Qt::Key_Question, 191},
                            {Qt::Key_F1, 112},        {Qt::Key_Backspace, 8},    {Qt::Key_Delete, 46},
                            {Qt::Key_Space, 32},      {Qt::Key_Shift, 16},       {0x0627, 0},
                            {Qt::Key_unknown, 0}};
    // Shifted symbols give the key they are typed on, for example Exclam gives '1' and ParenLeft
    // gives '9'; a Qt key holding a Unicode letter value, and Key_unknown, give 0.
    for (const Case& c : byQtKey) QCOMPARE(virtualKeyOfQtKey(c.qtKey), c.virtualKey);

    // Linux key codes: the key's US legend, whatever the layout types on it.
    const Case byPlace[] = {{16, 'Q'}, {25, 'P'}, {30, 'A'}, {38, 'L'}, {44, 'Z'}, {50, 'M'},
                            {2, '1'},  {11, '0'}, {12, 189}, {13, 187}, {26, 219}, {27, 221},
                            {39, 186}, {40, 222}, {41, 192}, {43, 220}, {51, 188}, {52, 190},
                            {53, 191}, {1, 0},    {28, 0},   {57, 0}};
    // Here the qtKey field holds a Linux key code; codes with no entry in the mapping, such as 1,
    // 28 and 57, give 0.
    for (const Case& c : byPlace) QCOMPARE(virtualKeyOfLinuxKeyCode(c.qtKey), c.virtualKey);

    // A Persian letter without a known place names no key; the arrows do, on any layout.
    QCOMPARE(virtualKeyOf(QKeyEvent(QEvent::KeyPress, 0x0627, Qt::NoModifier, QStringLiteral("\u0627"))), 0);
    // The Left arrow event carries a native scan code as well, and still yields its virtual key,
    // so arrows are found whatever layout is active.
    QCOMPARE(virtualKeyOf(QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, 113, 0, 0)), 37);
}

// The 16-row editor opens the keyboard from its button and from its context-menu command, and an
// on-screen key sequence must leave the same text, streams and preview as the same keys typed into
// REdit.
void TFkeyTest::the16EditorOpensItAndTakesItsKeysAsTyping() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    // The fake layout, set on the editor, makes typed characters not depend on the machine's
    // keyboard layout.
    glow::testing::FakeKeyboardLayout layout;
    glow::testing::newDocument(*main, *dialogs, QStringLiteral("64"), QStringLiteral("16"), 1);
    TMainForm16* editor = main->forms().MainForm16;
    editor->HandOver(main->document());
    editor->setKeyboardLayout(&layout);
    editor->move(40, 20);
    editor->show();
    // The Keyboard1 action must be in REdit's context menu so that the menu command can open the
    // keyboard.
    QVERIFY(editor->REditContextMenu()->actions().contains(editor->Keyboard1));
    glow::testing::saveScreenshot(editor, "sign-editor16-with-keyboard-button");

    // The button and the menu command open the keyboard under the editor.
    dialogs->modalShown.clear();
    dialogs->modal.push_back([editor](QDialog* d) {
        const QRect e = editor->frameGeometry();
        // The handler rejects unless the keyboard sits 335 pixels below the editor's top and is
        // centred on it; the Accepted result checked after the click shows it was placed there.
        if (d->pos() != QPoint(e.center().x() - d->width() / 2, e.top() + 335)) return int(QDialog::Rejected);
        return int(QDialog::Accepted);
    });
    editor->BKeyboard->click();
    QCOMPARE(dialogs->modalShown, QStringList({QStringLiteral("Fkey")}));
    QCOMPARE(main->forms().Fkey->result(), int(QDialog::Accepted));

    // Keys: "hi ", F1 to Persian, seen lam alef meem, Home Delete End Backspace, dad, the
    // caret two back, beh.
    QStringList languages;
    // The language panel is read before and after the keys, showing that the keyboard opens in the
    // editor's English and that the language key switches it to Persian.
    dialogs->modal.push_back([&languages](QDialog* d) {
        auto& k = *static_cast<TFkey*>(d);
        languages << k.StatusPanel[1]->text();
        for (int tag :
             {46, 36, signkey::kSpace, signkey::kLanguage, 42, 45, 46, 49, signkey::kHome, signkey::kDelete,
              signkey::kEnd, signkey::kBackspace, 29, signkey::kRight, signkey::kRight, 44})
            k.key(tag)->click();
        languages << k.StatusPanel[1]->text();
        return int(QDialog::Accepted);
    });
    editor->Keyboard1->trigger();
    QCOMPARE(languages, QStringList({QStringLiteral("English"), QStringLiteral("Persian")}));
    const QString keyedText = editor->REdit->toPlainText();
    QCOMPARE(keyedText, QStringLiteral("i ") + cp({211, 225, 200, 199, 214}));
    // The editor's language button shows "Fa", so the switch made on the keyboard reached the
    // editor.
    QCOMPARE(editor->Sfont->text(), QStringLiteral("Fa"));
    const std::vector<uint8_t> keyedStream = editor->text().message().messageStream();
    const std::vector<uint8_t> keyedDisplay = editor->text().message().displayStream();
    const QImage keyedPreview = editor->PbPrv->pixmap().toImage();

    // A new message typed into the memo the same way.
    editor->hide();
    editor->show();
    QCOMPARE(editor->REdit->toPlainText(), QString());
    typeText(editor->REdit, QStringLiteral("hi "));
    // Clicking Sfont is the editor's own switch to Persian, matching the language key in the keyed
    // run.
    editor->Sfont->click();
    typeText(editor->REdit, cp({211, 225, 199, 227}));
    for (Qt::Key k : {Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Backspace})
        QTest::keyClick(editor->REdit, k);
    typeText(editor->REdit, cp({214}));
    editor->REdit->setCaret(4);
    // The mouse-down handler is called after setCaret so the editor takes in the caret move the
    // way it would from a click, before beh is typed at position 4.
    editor->REditMouseDown();
    typeText(editor->REdit, cp({200}));
    QCOMPARE(editor->REdit->toPlainText(), keyedText);
    QCOMPARE(editor->text().message().messageStream(), keyedStream);
    QCOMPARE(editor->text().message().displayStream(), keyedDisplay);
    // The preview image must match pixel for pixel, so the keyed and typed messages render the
    // same as well as encode the same.
    QCOMPARE(editor->PbPrv->pixmap().toImage(), keyedPreview);
    editor->hide();
}

// Room for the keyboard at its place under the editor.
GLOWEDIT_TEST_MAIN_ON_SCREEN(TFkeyTest, 1280, 1024)
#include "TFkey_test.moc"
