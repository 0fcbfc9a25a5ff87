#pragma once
// The design view: lay the sign's pixels out as markers on a picture of the installation.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <functional>

#include "core/output/DesignLayout.h"
#include "ui/common/TForm.h"
#include "ui/common/UpDown.h"

namespace glow {

// The transparent layer over the picture on which the markers are drawn; it takes the clicks.
class DesignOverlay : public QWidget {
    Q_OBJECT
  public:
    explicit DesignOverlay(QWidget* parent = nullptr);
    void setLayer(const QImage& layer);
    const QImage& layer() const { return layer_; }

  signals:
    void mousePressed(Qt::MouseButton button, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage layer_;
};

class TFView : public TForm {
    Q_OBJECT
  public:
    explicit TFView(MainWindow& main);
    // The size of the sign being placed: the document's, or the size typed in the sign setup.
    void setSignSize(int width, int height) {
        signWidth_ = width;
        signHeight_ = height;
    }
    int signWidth() const { return signWidth_; }
    int signHeight() const { return signHeight_; }

    // ---- handlers
    void FormShow() override;
    void BLoadBMPClick();
    void TransImageMouseDown(Qt::MouseButton button, int x, int y);
    void SBPlaceClick();
    void SBEditClick();
    void SBXChange();
    void SBYChange();
    void CBAutoplaceClick();
    void SBCircleClick();
    void SBrectClick();
    void VUDWidthClick();
    void VUDHeightClick();
    void VUDTopClick();
    void VUDLeftClick();
    void SBDeleteClick();
    void BClearClick();
    void CBShowGridClick();
    void VXGridChanging();
    void BSaveClick();
    void BLoadClick();
    void BOKClick();

    // ---- routines
    void DrawPositions();
    bool PositionFree(int left, int top) const;
    void GotoFirstUnplaced();

    // ---- components
    QPushButton* BLoadBMP = nullptr;
    QToolButton* SBPlace = nullptr;
    QToolButton* SBEdit = nullptr;
    QToolButton* SBShow = nullptr;
    QToolButton* SBDelete = nullptr;
    QScrollBar* SBX = nullptr;
    QScrollBar* SBY = nullptr;
    QLabel* LWidth = nullptr;
    QLabel* LHeight = nullptr;
    QCheckBox* CBAutoplace = nullptr;
    QToolButton* SBCircle = nullptr;
    QToolButton* SBrect = nullptr;
    QLineEdit* VWidth = nullptr;
    UpDown* VUDWidth = nullptr;
    QLineEdit* VHeight = nullptr;
    UpDown* VUDHeight = nullptr;
    QLineEdit* VTop = nullptr;
    UpDown* VUDTop = nullptr;
    QLineEdit* VLeft = nullptr;
    UpDown* VUDLeft = nullptr;
    QPushButton* BClear = nullptr;
    QLineEdit* EXGrid = nullptr;
    UpDown* VXGrid = nullptr;
    QLineEdit* EYGrid = nullptr;
    UpDown* VYGrid = nullptr;
    QCheckBox* CBShowGrid = nullptr;
    QPushButton* BSave = nullptr;
    QPushButton* BLoad = nullptr;
    QPushButton* BOK = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QLabel* Image = nullptr;
    DesignOverlay* TransImage = nullptr;

    DesignEditor& editor() { return editor_; }

  private:
    void buildPlacing(QWidget* panel, QGridLayout* grid);
    void buildMarkers(QWidget* panel, QGridLayout* grid);
    void connectHandlers();
    DesignLayout& layout();
    // The picture's size, or the default drawing area while there is none.
    QSize pictureSize() const;
    void showPicture();
    // Reads the mode, grid and marker choices from the controls into the editor.
    void syncEditor();
    void setSelection(CellPos cell);
    void enablePositionEdits(bool on);
    void changeSelected(const std::function<void(PixelPlace&)>& change);

    DesignEditor editor_;
    int signWidth_ = 0;
    int signHeight_ = 0;
};

}  // namespace glow
