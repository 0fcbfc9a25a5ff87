#pragma once
// The "<< Window Fonts >>" page of the sign editors: the memo's text drawn in an installed font
// (or a loaded picture) on the 581 x 32 preview `PbPrv`, its top row moved to the top, the
// shift and "Invert Red" applied, shown as LEDs and stored as a window-font page. The editor
// hands the memo's text in (REditChange on this page) and takes "<Image Mode>" back when a
// picture is loaded.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/signs/WindowFontPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace glow {

class WindowFontsPage : public QWidget {
    Q_OBJECT
  public:
    explicit WindowFontsPage(QWidget* parent = nullptr);

    // The editor's preview strip takes the place of the page's own preview: the 16 editor
    // shows the page's LED view where it shows the message.
    void usePreview(QLabel* strip);

    // FillFontNames: the installed fonts, sorted; the first is selected.
    void FillFontNames();

    // The memo's text as the editor holds it; on this page a change redraws.
    void setMemoText(const QString& text);
    const QString& memoText() const { return memoText_; }
    // The memo holds "<Image Mode>": a loaded picture, not text, is on the page.
    bool imageMode() const;

    // CFontNameChange (the font, size, style, underline and invert controls).
    void CFontNameChange() { RenderWindowFontText(); }
    void SEShiftChange();
    void SBmpClick();
    // EFontSizeEnter: the memo takes the focus back (the editor's part).
    void RenderWindowFontText();
    void ImageToColumns();
    // StoreGraphicPage: the page of the controls and the columns.
    std::vector<uint8_t> StoreGraphicPage() const;

    const WindowFontColumns& Columns() const { return columns_; }
    int WindowFontOffset() const { return offset_; }
    // What PbPrv shows: the LED view of the columns.
    const QImage& Preview() const { return preview_; }

    QComboBox* CFontName = nullptr;
    QSpinBox* EFontSize = nullptr;
    QComboBox* CFontstyle = nullptr;
    QCheckBox* CBUnderline = nullptr;
    QSpinBox* SEShift = nullptr;
    QComboBox* CBFontColor = nullptr;
    QCheckBox* CFontRed = nullptr;
    QToolButton* SBmp = nullptr;
    QLabel* PbPrv = nullptr;

  signals:
    // A loaded picture turned the memo's text into "<Image Mode>".
    void memoTextReplaced(const QString& text);
    // EFontSizeEnter: the memo wants the focus back.
    void focusMemo();

  private:
    void setFontControlsEnabled(bool on);
    QFont currentFont() const;
    // The text cleared and drawn at (0, offset) on the 581 x 32 preview.
    void drawText();
    void showPreview();

    QWidget* previewPanel_ = nullptr;
    QString memoText_;
    QImage drawn_;    // what ImageToColumns reads
    QImage preview_;  // the LED view
    WindowFontColumns columns_{};
    int offset_ = 0;
};

}  // namespace glow
