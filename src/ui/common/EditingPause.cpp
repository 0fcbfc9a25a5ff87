/*
 * Switches off the main window's menu bar, central widget and tool bars while the guard lives,
 * then switches back on only those it switched off.
 */
#include "ui/common/EditingPause.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace glow {

EditingPause::EditingPause(QMainWindow& window) {
    // Null entries such as a missing central widget are dropped by the filter below.
    widgets_ << window.menuBar() << window.centralWidget();
    for (QToolBar* bar : window.findChildren<QToolBar*>()) widgets_ << bar;
    // What was off already stays off afterwards.
    widgets_.removeIf([](QWidget* w) { return !w || !w->isEnabled(); });
    for (QWidget* w : widgets_) w->setEnabled(false);
}

EditingPause::~EditingPause() {
    for (QWidget* w : widgets_) w->setEnabled(true);
}

}  // namespace glow
