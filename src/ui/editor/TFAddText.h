#pragma once
// The text dialog of the main editor's Text tool, drawn at the sign's resolution; OK keeps the
// drawing for the main window's text stamp.
#include "ui/common/TextStampForm.h"

namespace glow {

class TFAddText : public TextStampForm {
    Q_OBJECT
  public:
    explicit TFAddText(MainWindow& main);

  protected:
    QSize previewSize() override;
};

}  // namespace glow
