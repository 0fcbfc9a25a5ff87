#include "ui/common/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ui/common/Controls.h"

namespace glow {

RadioGroup::RadioGroup(const QString& componentName, const QString& caption, const QStringList& items,
                       int columns, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    nameControl(this, componentName);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    const int rows = (static_cast<int>(items.size()) + columns - 1) / std::max(columns, 1);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        nameControl(item, componentName + QStringLiteral("Item%1").arg(i));
        group_->addButton(item, i);
        grid->addWidget(item, i % rows, i / rows);
        items_.append(item);
    }
    // As a radio group should, one choice always stands: the first until another is made.
    if (!items_.isEmpty()) items_.first()->setChecked(true);
    // The choice going over emits twice (the old item off, then the new one on): only the item
    // turned on counts.
    connect(group_, &QButtonGroup::idToggled, this, [this](int i, bool on) {
        if (on) emit clicked(i);
    });
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int i) {
    if (i < 0 || i >= count()) return;
    const QSignalBlocker block(group_);
    items_[i]->setChecked(true);
}

}  // namespace glow
