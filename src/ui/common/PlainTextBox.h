#pragma once
// The editable text boxes of the windows. Qt 6.4 reads the first format of what is pasted
// without checking there is one, so Ctrl+V or a middle click with an empty clipboard (or an
// empty selection) would end the program; such a paste is ignored here.
#include <QPlainTextEdit>

class QMimeData;

namespace glow {

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit PlainTextBox(QWidget* parent = nullptr);

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace glow
