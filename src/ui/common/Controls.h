#pragma once
// Naming controls for tests and assistive technology.
#include <QString>

class QWidget;

namespace glow {

// Names a control for tests and assistive technology: objectName and accessibleDescription
// are the component name; icon-only and custom widgets also get a human name and tooltip.
void nameControl(QWidget* widget, const QString& componentName, const QString& humanName = QString());
// Gives every named child without a description its component name as description.
void describeChildren(QWidget* root);

}  // namespace glow
