#pragma once
#include <QString>
#include <map>

#include "core/signs/SignKeyboard.h"
#include "ui/common/TForm.h"

class QLabel;
class QStatusBar;
class QTimer;
class QToolButton;
class QPushButton;

namespace glow {

// The memo the keyboard types into and the editor behind it.
class KeyboardTarget {
  public:
    virtual ~KeyboardTarget() = default;
    virtual QString memoText() const = 0;
    virtual int memoCaret() const = 0;
    // A key changed the text: put it into the memo without the memo's own change handling, set
    // the caret, and take the edit as typing would (encode from the old and the new text,
    // refresh the preview).
    virtual void typeIntoMemo(const QString& newText, int caret) = 0;
    // A key moved the caret only.
    virtual void moveMemoCaret(int caret) = 0;
    virtual bool englishDigitSet() const = 0;
    // The editor's En/Fa switch.
    virtual void toggleLanguage() = 0;
    // The editor window the keyboard is placed under.
    virtual QWidget* editorWindow() = 0;
};

// The on-screen keyboard of the 16-row editor: a borderless window of keys in the US
// arrangement that types English or Persian into the editor's memo, and shows the keys pressed
// on the physical keyboard while it has the focus, typing them the same way.
class TFkey : public TForm {
    Q_OBJECT
  public:
    explicit TFkey(MainWindow& main);

    // Shows the keyboard modally, 335 pixels below the top of the target's editor and centred
    // on it; it types into the target until it closes.
    int ShowFor(KeyboardTarget& target);

    // Key buttons by key number (the button's tag).
    QToolButton* key(int number) const;
    QPushButton* sBitBtn1 = nullptr;  // closes the keyboard
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel[3] = {};  // caret position, language, Insert or Overwrite
    QTimer* Timer1 = nullptr;

    const KeyboardState& state() const { return state_; }
    const KeyQueue& queue() const { return queue_; }

    void SpeedButtonClick(int tag);
    // Physical keys, as virtual-key codes.
    void FormKeyDown(int virtualKey, bool shiftHeld);
    void FormKeyUp(int virtualKey);
    void FormShortCut(int virtualKey);
    void Timer1Timer();
    void sBitBtn1Click();

  protected:
    void FormShow() override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void buildKeys();
    void showPressed(QToolButton* button, bool pressed);
    void showShift(bool pressed);
    void updateLegends();
    void showCaret(int caret);

    KeyboardTarget* target_ = nullptr;
    KeyboardState state_;
    KeyQueue queue_;
    std::map<int, QToolButton*> keys_;
};

}  // namespace glow
