#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>

#include "core/app/SignEditorHandover.h"
#include "core/signs/EffectList.h"
#include "ui/signs/SignEditorForm.h"

namespace glow {

class CanvasWidget;
class Document;
class ImageModePanel;

// The message-sign editor for signs 32 to 96 rows high.
class TMainForm32 : public SignEditorForm {
    Q_OBJECT
  public:
    explicit TMainForm32(MainWindow& main);

    // BBTesraClick's hand-over: the sign's size and colour type (type 1 taken as 3), and the
    // grid fitted to the editor's scroll box. Refused for signs wider than the grid's columns.
    Status HandOver(const Document& doc);
    // Takes the grid prepared at the hand-over and draws it as the editor's picture.
    void setGrid(const Sign32Grid& grid);

    int Sign32Width = 0;
    int Sign32Height = 32;
    int Sign32ColorType = 5;
    Sign32Grid Grid;
    // The effects of the message (EffectCount is its count).
    EffectList32 EffectList;

    int effectCount() const override { return EffectList.count(); }

    // ---- components of the 32 editor
    QToolButton* SBDemo32 = nullptr;
    QAction* ActSimulate = nullptr;
    QPushButton* BMright = nullptr;
    SignMemo* REdit32 = nullptr;
    QPushButton* BCancel = nullptr;
    QComboBox* CSize = nullptr;
    // Image mode: the check box and the panel with the tools and the grid image in its scroll
    // box (ImageMode's ScrollBox and Image32).
    QCheckBox* CBimage = nullptr;
    ImageModePanel* ImageMode = nullptr;
    QScrollArea* ScrollBox = nullptr;
    CanvasWidget* Image32 = nullptr;

    void CSizeChange(int index);
    // The application lost the focus.
    void ApplicationDeactivate();
    // Image mode switched on or off.
    void CBimageClick();
    // The image message encoded from the grid (the memo then holds exactly "<Image Mode>").
    void EncodeImageMessage();
    bool imageMode() const { return CBimage->isChecked(); }

  protected:
    void FormShow() override;
    int signWidth() const override { return Sign32Width; }
    int signHeight() const override { return Sign32Height; }
    int colorType() const override { return Sign32ColorType; }
    SignDemoForm* player() override;
    bool openNewEffect(int code) override;
    void openRowEffect(int row) override;
    void removeLastEffect() override { EffectList.removeLast(); }
    void clearEffects() override { EffectList.clear(); }
    void playMessage(bool generateFrames) override;
    std::optional<Picture> previewPicture(const SignHandover& sign) override;
    void updateCommands() override;
    void showSize(int index) override;
    void colourPicked(ColorSelect* picker, int pen) override;

  private:
    // The image grid's box: the size the grid's cells are fitted to, and the least height it
    // keeps when the screen is too low for the whole box.
    static constexpr QSize kGridBox{790, 330};
    static constexpr int kMinGridBoxHeight = 120;

    bool storeSlot(int row, const EffectSlot& slot);
    // The window's height for the grid: grown (and moved up) to show it on the screen, or
    // given back when image mode goes off.
    void showImageArea(bool on);
    QRect beforeImage_;  // the window's place and size before the grid was shown
    bool movedForImage_ = false;
    // Simulate and Applay by the enablement rule (before a player's run is considered).
    bool commandsOn_ = false;
};

}  // namespace glow
