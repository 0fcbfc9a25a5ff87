#pragma once
// What the two message-sign editors (TMainForm16, TMainForm32) share: the effect family
// buttons and their menus, the effect grid with Edit and Remove, the Move buttons, the colour
// pickers, the preview strip, the page control with the sign-font attributes, the memo with
// its language and reading-order buttons, Simulate, Apply and the status bar. The logic is in
// core (SignEditorText, EffectCatalog, EffectList, ProgramPacket); each editor adds its own
// controls and routes effects to its dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <memory>
#include <optional>

#include "core/common/Picture.h"
#include "core/signs/EffectCatalog.h"
#include "core/signs/SignEditor.h"
#include "core/signs/SignPlayer.h"
#include "platform/signs/KeyboardLayout.h"
#include "ui/common/ColorSelect.h"
#include "ui/common/PlainTextBox.h"
#include "ui/common/TForm.h"
#include "ui/signs/WindowFontsPage.h"

class QHBoxLayout;
class QVBoxLayout;

namespace glow {

struct SignHandover;
class SignDemoForm;

// The one-line memo: Enter does not break the line, it is reported instead; a mouse press
// and the caret keys are reported after the memo has handled them.
class SignMemo : public PlainTextBox {
    Q_OBJECT
  public:
    explicit SignMemo(QWidget* parent);
    int caret() const { return textCursor().position(); }
    void setCaret(int position);

  signals:
    void keyReleased(int key);
    void mousePressed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class SignEditorForm : public TForm {
    Q_OBJECT
  public:
    SignEditorForm(MainWindow& main, SignFamily family, const QString& formName);

    SignFamily family() const { return text_.family(); }
    SignEditorText& text() { return text_; }
    const SignEditorText& text() const { return text_; }
    // Effects listed (EffectCount).
    virtual int effectCount() const = 0;

    // The keyboard layout the language follows (the input method's unless a test hands one).
    void setKeyboardLayout(KeyboardLayout* layout) { layout_ = layout ? layout : &qtLayout_; }

    // ---- components
    std::array<QToolButton*, 9> familyButtons{};  // in menu order, SBWord null in 32
    QToolButton* SBRoll = nullptr;
    QToolButton* SBWipe = nullptr;
    QToolButton* SBRotate = nullptr;
    QToolButton* SBFlow = nullptr;
    QToolButton* SBElastic = nullptr;
    QToolButton* SBSimple = nullptr;
    QToolButton* SBSpecial = nullptr;
    QToolButton* SBGraphic = nullptr;
    QMenu* PoRoll = nullptr;
    QMenu* PoWipe = nullptr;
    QMenu* PoRotate = nullptr;
    QMenu* PoFlow = nullptr;
    QMenu* Poelastic = nullptr;
    QMenu* PoSimple = nullptr;
    QMenu* PoSpecial = nullptr;
    QMenu* Pographic = nullptr;
    QPushButton* BMLeft = nullptr;
    QPushButton* BMRight = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* BEdit = nullptr;
    QPushButton* BRemove = nullptr;
    ColorSelect* Color1 = nullptr;
    ColorSelect* Color2 = nullptr;
    ColorSelect* Color3 = nullptr;
    QLabel* PbPrv = nullptr;
    QToolButton* simulateButton = nullptr;  // SBDemo (16), SBDemo32 (32)
    QTabWidget* PCFont = nullptr;
    QWidget* TSSignFonts = nullptr;
    // The "<< Window Fonts >>" page; its controls are the window-font message's.
    WindowFontsPage* TSWindowFonts = nullptr;
    QComboBox* CFont = nullptr;
    QComboBox* Ccolourgroup = nullptr;
    QComboBox* Ccolourtype = nullptr;
    QCheckBox* CRed = nullptr;
    QCheckBox* CGreen = nullptr;
    SignMemo* memo = nullptr;  // REdit (16), REdit32 (32)
    QPushButton* Sfont = nullptr;
    QToolButton* SRight = nullptr;
    QToolButton* SLeft = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* cancelButton = nullptr;  // Cancel (16), BCancel (32)
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 4> statusPanels{};
    QTimer* Timer1 = nullptr;

    // ---- handlers
    void SBRollClick() { popUp(SBRoll, PoRoll); }
    void SBWipeClick() { popUp(SBWipe, PoWipe); }
    void SBRotateClick() { popUp(SBRotate, PoRotate); }
    void SBFlowClick() { popUp(SBFlow, PoFlow); }
    void SBElasticClick() { popUp(SBElastic, Poelastic); }
    void SBSimpleClick() { popUp(SBSimple, PoSimple); }
    void SBSpecialClick() { popUp(SBSpecial, PoSpecial); }
    void SBGraphicClick() { popUp(SBGraphic, Pographic); }
    // Every effect menu item: the item's code routed to its dialog.
    void Down1Click(int code);
    void BMLeftClick();
    void BMrightClick();
    void BRemoveClick();
    // Also BEdit: the selected row's effect reopened in its dialog.
    void gridDblClick();
    void ActSimulateExecute();
    void BOKClick();

    // The memo's edit path: the memo goes from `oldText` to `newText` with the caret at
    // `caret` (a keystroke, a paste, a cut, a drop, an input-method commit or the on-screen
    // keyboard). The memo is set to `newText` when it differs and the edit is encoded; a text
    // the message cannot hold is refused with a message and the memo goes back to `oldText`.
    // False when refused.
    bool MemoEdit(const QString& oldText, const QString& newText, int caret);
    void REditChange();
    void REditKeyUp(int key);
    void REditMouseDown();
    void CFontChange(int index);
    void CcolourgroupChange(int index);
    void CcolourtypeChange(int index);
    void CRedClick();
    void CGreenClick();
    void Color1Change() { colourPicked(Color1, 1); }
    void Color2Change() { colourPicked(Color2, 2); }
    void Color3Change() { colourPicked(Color3, 3); }
    void SfontClick();
    void SLeftClick();
    void SRightClick();
    void Timer1Timer();

    // The attributes at the caret into the controls (without re-encoding).
    void SyncAttributesAtCaret();
    // The preview strip drawn again from the message.
    void RunPreviewPacket();

  protected:
    // ---- what each editor supplies
    virtual int signWidth() const = 0;
    virtual int signHeight() const = 0;
    virtual int colorType() const = 0;
    virtual SignDemoForm* player() = 0;
    // The effect's dialog for a new effect in the next row; true when one was added.
    virtual bool openNewEffect(int code) = 0;
    // The row's effect reopened in its dialog.
    virtual void openRowEffect(int row) = 0;
    virtual void removeLastEffect() = 0;
    virtual void clearEffects() = 0;
    // Simulate (false) or Apply (true) with the current message and list.
    virtual void playMessage(bool generateFrames) = 0;
    virtual std::optional<Picture> previewPicture(const SignHandover& sign) = 0;
    // Simulate and Apply after the list or the memo changed (32: the enablement rule).
    virtual void updateCommands() {}
    // Whether the memo's text belongs to the window-font tab (its handlers then do nothing).
    bool onWindowFontsTab() const { return PCFont->currentWidget() == TSWindowFonts; }

    // ---- for the editors' construction and FormShow
    // Builds the shared controls into the window; `signFontsExtra` is where an editor adds
    // controls of its own to the Sign Fonts tab.
    void buildShared(bool withWord);
    void addMenu(QMenu* menu, std::initializer_list<std::pair<const char*, int>> items);
    // A new message: grid, memo, attribute controls, language, colour pickers.
    void startNewMessage();
    void setRowName(int row, int code);
    SignHandover handover() const;
    void showPlaying(bool playing);
    void appendMemoSpace();
    void reencodeAtCaret();
    void setInvertBoxes(bool color1, bool color2);
    void showFont(int font);
    void fillColourTypes(int group);
    virtual void colourPicked(ColorSelect* picker, int pen);
    void takeLayoutLanguage(bool english);
    void showLanguage();
    void fillFonts();
    // 32: the size list.
    virtual void showSize(int) {}
    bool caretInsideText() const;
    void setReadingOrder(bool leftToRight);
    // Simulate and Apply follow the player (FormShow: the player exists by then).
    void connectPlayer();
    // A new message whose memo shows `memoText` without encoding it: the window-font page or
    // the image message is stored in the streams by its own command, never read as text.
    void startPictureMessage(const QString& memoText);
    // The memo shows a picture message's caption ("<Image Mode>") while the typed message stays
    // in the streams until a picture is stored in its place.
    void showMemoCaption(const QString& caption);
    // The memo shows the typed message again (after a caption) when no picture took its place;
    // false when one did.
    bool showTypedMessage();
    // Refuses the edit with a message when the message cannot hold it.
    bool encodeOrRefuse(const Status& encoded, const QString& oldText, int oldCaret);

    QVBoxLayout* outer_ = nullptr;
    QHBoxLayout* familyRow_ = nullptr;
    QVBoxLayout* signFontsLayout_ = nullptr;
    QHBoxLayout* bottomRow_ = nullptr;
    QToolButton* SBWord_ = nullptr;
    QMenu* PoWord_ = nullptr;
    bool CheckBoxEventsEnabled = true;
    bool playing_ = false;
    bool playerConnected_ = false;

    // Pops the family's menu up at the button's lower left corner.
    void popUp(QToolButton* button, QMenu* menu);

  private:
    void setMemoQuietly(const QString& text, int caret);
    // Back on the Sign Fonts tab (16): the typed message unless a page was stored.
    void leaveWindowFonts();

    SignEditorText text_;
    QString memoText_;  // the memo's text the message was last encoded from
    int memoCaret_ = 0;
    bool settingMemo_ = false;
    bool onWindowFonts_ = false;
    QtKeyboardLayout qtLayout_;
    KeyboardLayout* layout_ = &qtLayout_;
    LayoutFollower follower_;
};

}  // namespace glow
