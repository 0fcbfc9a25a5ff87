#pragma once
// What the two graphics pickers share (`TGraphic`, `TGraphic32`): four animated previews
// `PB1`..`PB4` with the scroll bar `ImageScroll` that chooses among the gallery's items, the
// two 10 ms preview timers, OK and Cancel. The previews' logic is core's GraphicPicker.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <array>

#include "core/signs/GraphicPicker.h"
#include "ui/common/TForm.h"

namespace glow {

// One preview paint box: the 160 x 16 preview bitmap at (5, 5), framed while its item is the
// chosen one.
class GraphicPreviewBox : public QWidget {
    Q_OBJECT
  public:
    GraphicPreviewBox(QWidget* parent, int tag);
    int Tag;
    QImage image;
    bool framed = false;
    QSize sizeHint() const override { return {170, 26}; }

  signals:
    void pressed(int tag);

  protected:
    // PBPaint
    void paintEvent(QPaintEvent* event) override;
    // PBMouseDown
    void mousePressEvent(QMouseEvent* event) override;
};

class GraphicPickerForm : public TForm {
    Q_OBJECT
  public:
    GraphicPickerForm(MainWindow& main, const QString& formName);

    GraphicPicker picker;
    // The picker's state under the names the editors set and read.
    int32_t& GraphicCount = picker.GraphicCount;
    int32_t& GraphicStartIndex = picker.GraphicStartIndex;
    int32_t& SelectedGraphic = picker.SelectedGraphic;
    int32_t& FirstVisibleGraphic = picker.FirstVisibleGraphic;
    int NewEffectCode = 0;
    // The sign's colour type, set by the editor: 0 is a one-colour sign.
    int SignColorType = 5;

    std::array<GraphicPreviewBox*, kPickerPreviews> PB{};
    QScrollBar* ImageScroll = nullptr;
    QLabel* L1 = nullptr;
    QPushButton* BBOK = nullptr;
    QPushButton* BBCancel = nullptr;
    QTimer* Timer1 = nullptr;  // one-plane previews
    QTimer* Timer2 = nullptr;  // colour previews of animations

    // SelectGraphic: the item chosen and shown among the previews.
    void SelectGraphic(int i, bool force);

  public slots:
    void PBMouseDown(int tag);
    void ImageScrollChange(int position);
    void Timer1Timer();
    void Timer2Timer();
    void BBOKClick();
    void BBCancelClick() { reject(); }

  protected:
    void FormShow() override;
    void FormClose() override;
    // The gallery the items come from, and whether animations run across their previews.
    virtual Gallery gallery() const = 0;
    virtual bool effectMode() const { return true; }
    // After each tick: false closes the picker without a result.
    virtual bool keepOpen() { return true; }
    // The picker's own controls go here, between the previews and the buttons.
    QVBoxLayout* body_ = nullptr;

  private:
    void tick();
    void repaintPreviews();
};

}  // namespace glow
