/*
 * Builds a captioned grid of radio buttons whose group ids equal their item indices, so checkedId
 * reads the chosen index directly.
 */
#include "ui/app/RadioGroup.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <algorithm>

#include "ui/app/TForm.h"

namespace glow {

RadioGroup::RadioGroup(const QString& componentName, const QString& caption, const QStringList& items,
                       int columns, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    nameControl(this, componentName);
    auto* grid = new QGridLayout(this);
    // Items fill rows left to right: with 3 columns item 4 sits in row 1, column 1.
    columns = std::max(columns, 1);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        nameControl(b, componentName + QString::number(i));
        group_->addButton(b, i);
        grid->addWidget(b, i / columns, i % columns);
        buttons_.push_back(b);
    }
    // The first item starts checked, so itemIndex is -1 only for an empty group.
    if (!buttons_.empty()) buttons_.front()->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::setItemIndex(int index) {
    // Indices out of range are ignored.
    if (index < 0 || index >= count()) return;
    const QSignalBlocker block(group_);
    buttons_[static_cast<size_t>(index)]->setChecked(true);
}

}  // namespace glow
