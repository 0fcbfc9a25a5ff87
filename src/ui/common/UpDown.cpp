/*
 * Two arrow buttons that step a number held in position_ and mirrored into the buddy edit. Arrow
 * clicks and Up or Down keys in the edit both go through stepBy, which clamps the result into
 * min_..max_, writes it back and emits stepped.
 */
#include "ui/common/UpDown.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/common/Controls.h"

namespace glow {

UpDown::UpDown(const QString& componentName, QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), buddy_(buddy) {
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
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setFixedSize(18, 12);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    // The filter on the buddy lets its Up and Down keys step the number, since the arrows
    // themselves never take focus.
    if (buddy_) buddy_->installEventFilter(this);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::setRange(int min, int max) {
    min_ = min;
    // A max below min is raised to min: setRange(10, 5) gives 10..10.
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (buddy_) buddy_->setText(QString::number(position_));
}

void UpDown::stepBy(int steps) {
    bool ok = false;
    // Starts from the typed number where the edit parses, else from position_. For example, "7"
    // with increment 5 and range 0..10 steps up to 12, which clamps to 10.
    int current = buddy_ ? buddy_->text().trimmed().toInt(&ok) : position_;
    if (!ok) current = position_;
    setPosition(current + steps * increment_);
    emit stepped();
}

}  // namespace glow
