/*
 * Keeps an integer position between a minimum and a maximum and steps it with two arrow buttons.
 * With a buddy line edit, each step starts from the number typed in the edit and writes the
 * clamped result back to it. Each click steps first and then emits clicked().
 */
#include "ui/app/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/app/TForm.h"

namespace glow {

UpDown::UpDown(const QString& componentName, QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), buddy_(buddy) {
    // An up-down with a buddy takes its accessible name from the buddy's name.
    nameControl(this, componentName,
                buddy ? buddy->accessibleName() + QStringLiteral(" up-down") : componentName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    nameControl(up_, componentName + QStringLiteral("Up"), QStringLiteral("Increase"));
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    nameControl(down_, componentName + QStringLiteral("Down"), QStringLiteral("Decrease"));
    up_->setFixedSize(18, 12);
    down_->setFixedSize(18, 12);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] {
        stepBy(1);
        emit clicked();
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        stepBy(-1);
        emit clicked();
    });
}

void UpDown::setRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum collapses the range: setRange(5, 2) leaves only 5.
    max_ = std::max(min, max);
    // The buddy's text is not rewritten here, so it can show a value outside the new range until
    // the next step or setPosition.
    position_ = std::clamp(position_, min_, max_);
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (buddy_) buddy_->setText(QString::number(position_));
}

void UpDown::stepBy(int steps) {
    bool ok = false;
    // Text that does not parse falls back to the stored position. With position 7 and increment 2,
    // buddy text "abc" plus one step up gives 9, before clamping.
    int current = buddy_ ? buddy_->text().trimmed().toInt(&ok) : position_;
    if (!ok) current = position_;
    setPosition(current + steps * increment_);
}

}  // namespace glow
