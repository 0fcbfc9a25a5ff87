#pragma once
// An up-down pair attached to an edit box: steps the number in the edit within Min..Max.
// The arrows take no focus of their own (Tab goes from the edit to the next control); the
// Up and Down keys in the edit step the number as the arrows do.
#include <QLineEdit>
#include <QWidget>

class QToolButton;

namespace glow {

class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(const QString& componentName, QLineEdit* buddy, QWidget* parent = nullptr);

    void setRange(int min, int max);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    // Sets the position and writes it into the edit.
    void setPosition(int position);
    int position() const { return position_; }
    // Moves the position by steps x the increment, within the range.
    void stepBy(int steps);
    void setIncrement(int increment) { increment_ = increment; }
    int increment() const { return increment_; }

  signals:
    // An arrow or an arrow key stepped the number (the up-down's click).
    void stepped();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int increment_ = 1;
};

}  // namespace glow
