#pragma once
// A captioned group of exclusive choices with an item index, as the dialogs' radio groups
// ("Load Type :", "Mix Filter : ", "Output Color") are. Items are named <group>Item<i>.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace glow {

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString& componentName, const QString& caption, const QStringList& items, int columns,
               QWidget* parent);

    int itemIndex() const;
    // Checks item i without a click.
    void setItemIndex(int i);
    int count() const { return static_cast<int>(items_.size()); }
    QRadioButton* item(int i) const { return items_.at(i); }
    QButtonGroup* group() const { return group_; }

  signals:
    // Item i became the choice: by a click, the keyboard, an assistive tool or setChecked on
    // the item; setItemIndex stays silent.
    void clicked(int i);

  private:
    QButtonGroup* group_;
    QList<QRadioButton*> items_;
};

}  // namespace glow
