#pragma once
// What the frame-range dialogs share: the start and end frame bars with their half-size
// previews and edits, "First Frame" / "Last Frame", a progress bar and Cancel. TFDelete,
// TFCopy and TFIntensity add their own controls and command. The launcher brings the main
// window up to date when the dialog closes (Refresh B), so a command only changes the document.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/common/ScreenFit.h"
#include "ui/common/TForm.h"

namespace glow {

class Document;

// Draws frame k of the frame store into a preview image (black when k is not a frame).
void ShowStoreFrame(const Document& doc, int k, QLabel* image);
// Sizes a preview to half the sign (at least 1 x 1), centred in its panel.
void sizeStorePreview(const Document& doc, FittingScrollArea* panel, QLabel* image);

class FrameRangeForm : public TForm {
    Q_OBJECT
  public:
    FrameRangeForm(MainWindow& main, const QString& formName, const QString& caption);

    int firstFrame() const { return FirstImageScroll->value(); }
    int lastFrame() const { return lastImageScroll->value(); }

  public slots:
    void FirstImageScrollChange();
    void lastImageScrollChange();
    void BFirstFrameClick();
    void BLastFrameClick();

  public:
    QGroupBox* RangeBox = nullptr;
    QScrollBar* FirstImageScroll = nullptr;
    FittingScrollArea* Panel5 = nullptr;
    QLabel* FirstImage = nullptr;
    QLineEdit* FUDScroll = nullptr;
    QScrollBar* lastImageScroll = nullptr;
    FittingScrollArea* Panel6 = nullptr;
    QLabel* LImage = nullptr;
    QLineEdit* LUDScroll = nullptr;
    QPushButton* BFirstFrame = nullptr;
    QPushButton* BLastFrame = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* BCancel = nullptr;

  protected:
    // Previews sized, both bars over the whole document at the main window's current frame.
    void FormShow() override;
    // A frame bar with its edit and preview panel, as the next column of the given box. On a
    // screen too narrow for the previews of a long strip, each panel scrolls along the strip.
    QVBoxLayout* addFrameBar(QGroupBox* box, const QString& caption, QScrollBar*& bar, QLineEdit*& edit,
                             FittingScrollArea*& panel, QLabel*& image, const QString& barName,
                             const QString& editName, const QString& panelName, const QString& imageName);
    // The dialog's own command button, before Cancel and pressed by Enter.
    QPushButton* addCommandButton(const QString& caption, const QString& componentName);
    // Two exclusive modes, the first checked, the second with a number edit beside it.
    struct ModeChoice {
        QRadioButton* first;
        QRadioButton* second;
        QLineEdit* number;
        QGridLayout* layout;
    };
    ModeChoice addModeChoice(QWidget* parent, const QString& firstCaption, const QString& firstName,
                             const QString& secondCaption, const QString& secondName,
                             const QString& numberName, const QString& numberHuman);
    void showMessage(const QString& text);

    QVBoxLayout* body_ = nullptr;  // the dialog's own controls go between the range and the buttons
    QHBoxLayout* buttons_ = nullptr;
};

}  // namespace glow
