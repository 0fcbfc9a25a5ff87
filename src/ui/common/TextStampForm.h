#pragma once
// The text dialog of a Text tool: a font, a line of text and where it sits, drawn at the
// resolution of the cells it is stamped on; OK keeps the drawing for the stamp. The main
// editor's `TFAddText` and the 32 sign editor's `TFAddText32` are this dialog on their own
// cells.
#include <QImage>
#include <QSize>

#include "ui/common/TForm.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QPushButton;
class QGroupBox;
class QHBoxLayout;

namespace glow {

class TextStampForm : public TForm {
    Q_OBJECT
  public:
    // The drawing saved by OK (the text in pure red on white), kept where TextBitmapStream was.
    const QImage& textBitmap() const { return textBitmap_; }
    const QImage& preview() const { return preview_; }
    int TextOffsetX = 0;
    int TextOffsetY = 0;

    void FormCreate();
    void FillFontList();
    // False (after the conversion error) when the size edit holds no whole number.
    bool ApplyTextFont();
    void EditChange();
    void OKBtnClick();
    void FontNameClick();
    void FontstyleClick();
    void fontsizeClick();
    void EFontNameChange();
    void EFontstyleChange();
    void CBUnderlineClick() { ApplyTextFont(); }
    void CBStrikeoutClick() { ApplyTextFont(); }
    void SBLeftClick() { MoveText(-1, 0); }
    void SBRightClick() { MoveText(1, 0); }
    void SBUpClick() { MoveText(0, -1); }
    void SBDownClick() { MoveText(0, 1); }
    void SBLeft5Click() { MoveText(-5, 0); }
    void SBRight5Click() { MoveText(5, 0); }
    void SBUp5Click() { MoveText(0, -5); }
    void SBDown5Click() { MoveText(0, 5); }

    QGroupBox* GroupBox1;
    QLineEdit *EFontName, *EFontstyle, *EFontSize;
    QListWidget *FontName, *Fontstyle, *fontsize;
    QCheckBox *CBUnderline, *CBStrikeout;
    QLabel* Panel;
    QLineEdit* Edit;
    QFrame* Panel1;
    QLabel* Image;
    QToolButton *SBLeft, *SBRight, *SBUp, *SBDown, *SBLeft5, *SBRight5, *SBUp5, *SBDown5;
    QPushButton *OKBtn, *CancelBtn;

  protected:
    // The dialog's components; the derived dialog calls FormCreate once it stands.
    TextStampForm(MainWindow& main, const QString& formName);
    // The size of the cells the text is drawn for.
    virtual QSize previewSize() = 0;
    void FormShow() override;
    // EFontNameKeyUp, EFontstyleKeyUp, EFontSizeKeyDown: Up and Down in the three edits.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* buildFontGroup();
    QHBoxLayout* buildPreview();
    void connectHandlers();
    void MoveText(int dx, int dy);
    void DrawPreview();
    // Up and Down in an edit walk its list, then act as a click in the list.
    void StepList(QListWidget* list, int step);
    // Incremental search of a list by the typed prefix.
    void SearchList(QLineEdit* edit, QListWidget* list);

    QFont panelFont_;
    QImage preview_;
    QImage textBitmap_;
};

}  // namespace glow
