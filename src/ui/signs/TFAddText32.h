#pragma once
// The text dialog of the 32 sign editor's image mode: the main editor's text dialog drawn at
// the sign's Sign32Width x Sign32Height; OK keeps the drawing (the editor's TextStampStream)
// for the stamp that floats over the grid.
#include "ui/common/TextStampForm.h"

namespace glow {

class TFAddText32 : public TextStampForm {
    Q_OBJECT
  public:
    explicit TFAddText32(MainWindow& main);

    // The sign the text is drawn for; the editor sets it before it shows the dialog.
    void setSignSize(int width, int height);
    // StampOffsetX and the 32 editor's WindowFontOffset: where the text is drawn, both 0 when
    // the dialog shows.
    int StampOffsetX() const { return TextOffsetX; }
    int WindowFontOffset() const { return TextOffsetY; }

  protected:
    QSize previewSize() override { return size_; }

  private:
    QSize size_{1, 1};
};

}  // namespace glow
