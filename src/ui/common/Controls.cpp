/*
 * Gives widgets object names, descriptions, and optionally human names and tooltips, for tests and
 * assistive technology.
 */
#include "ui/common/Controls.h"

#include <QWidget>

namespace glow {

void nameControl(QWidget* widget, const QString& componentName, const QString& humanName) {
    widget->setObjectName(componentName);
    widget->setAccessibleDescription(componentName);
    if (!humanName.isEmpty()) {
        widget->setAccessibleName(humanName);
        // A tooltip that is already set is kept.
        if (widget->toolTip().isEmpty()) widget->setToolTip(humanName);
    }
}

void describeChildren(QWidget* root) {
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            w->accessibleDescription().isEmpty())
            w->setAccessibleDescription(w->objectName());
}

}  // namespace glow
