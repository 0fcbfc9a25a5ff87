#pragma once
#include <QLabel>
#include <QScrollArea>

#include "core/app/SignEditorHandover.h"
#include "ui/common/TForm.h"

namespace glow {

class Document;

// The message-sign editor for signs 32 to 96 rows high.
class TMainForm32 : public TForm {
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
    QScrollArea* ScrollBox = nullptr;
    QLabel* Image32 = nullptr;
};

}  // namespace glow
