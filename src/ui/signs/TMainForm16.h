#pragma once
#include "ui/common/TForm.h"

namespace glow {

class Document;

// The 16-row message-sign editor.
class TMainForm16 : public TForm {
    Q_OBJECT
  public:
    explicit TMainForm16(MainWindow& main);

    // BBTesraClick's hand-over: the sign's width and colour type, 16 rows.
    void HandOver(const Document& doc);

    int Sign16Width = 0;
    int Sign16Height = 16;
    int Sign16ColorType = 5;
};

}  // namespace glow
