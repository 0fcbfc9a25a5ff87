#pragma once
#include "core/signs/EffectList.h"
#include "ui/signs/SignEditorForm.h"

namespace glow {

class Document;

// The 16-row message-sign editor.
class TMainForm16 : public SignEditorForm {
    Q_OBJECT
  public:
    explicit TMainForm16(MainWindow& main);

    // BBTesraClick's hand-over: the sign's width and colour type, 16 rows.
    void HandOver(const Document& doc);

    int Sign16Width = 0;
    int Sign16Height = 16;
    int Sign16ColorType = 5;
    // The effects of the message (EffectCount is its count).
    glow::EffectList EffectList;

    int effectCount() const override { return EffectList.count(); }

    // ---- components of the 16 editor
    QToolButton* SBWord = nullptr;
    QMenu* PoWord = nullptr;
    QToolButton* SBDemo = nullptr;
    SignMemo* REdit = nullptr;
    QPushButton* Cancel = nullptr;
    QToolButton* SGraph = nullptr;

    void SBWordClick();
    // The graphics picker in inline mode; its choice inserted at the caret.
    void SGraphClick();

  protected:
    void FormShow() override;
    int signWidth() const override { return Sign16Width; }
    int signHeight() const override { return Sign16Height; }
    int colorType() const override { return Sign16ColorType; }
    SignDemoForm* player() override;
    bool openNewEffect(int code) override;
    void openRowEffect(int row) override;
    void removeLastEffect() override { EffectList.removeLast(); }
    void clearEffects() override { EffectList.clear(); }
    void playMessage(bool generateFrames) override;
    std::optional<Picture> previewPicture(const SignHandover& sign) override;
    void updateCommands() override;

  private:
    // Stores the entry in `row` (the next row appends) and names the row.
    bool storeEntry(int row, EffectEntry entry);
    std::optional<EffectEntry> runDialog(const EffectDialogPlan& plan, int code,
                                         std::optional<uint8_t> reopened);
};

}  // namespace glow
