#pragma once
// A captioned group of radio buttons laid out in columns, read and set by item index as the
// program's radio groups are (RGMove, RGBorderType, ...); `clicked` reports a choice the user made.
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <vector>

namespace glow {

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString& componentName, const QString& caption, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    int itemIndex() const { return group_->checkedId(); }
    // Checks an item without reporting a click.
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return buttons_.at(static_cast<size_t>(index)); }
    int count() const { return static_cast<int>(buttons_.size()); }

  signals:
    void clicked(int index);

  private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
};

}  // namespace glow
