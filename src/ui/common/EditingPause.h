#pragma once
// While long work reads or writes the document (a save, a generator's run), nothing may change
// it: the main window's menus, tool bars and central area are switched off for the lifetime of
// the guard and come back as they were.
#include <QList>

class QMainWindow;
class QWidget;

namespace glow {

class EditingPause {
  public:
    explicit EditingPause(QMainWindow& window);
    ~EditingPause();
    EditingPause(const EditingPause&) = delete;
    EditingPause& operator=(const EditingPause&) = delete;

  private:
    QList<QWidget*> widgets_;
};

}  // namespace glow
