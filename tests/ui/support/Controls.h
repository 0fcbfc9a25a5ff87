#pragma once
// Finds the main window's controls by their component names, as outside tools do: its
// widgets are private to the main window and its areas. Brings the main window, its areas
// and the widget classes its tests look at.
#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <QtWidgets>

#include "core/editor/FloatingBlock.h"
#include "ui/app/TMainForm.h"
#include "ui/common/CanvasWidget.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/ColorSelect.h"
#include "ui/document/FramesArea.h"
#include "ui/document/ThumbBox.h"
#include "ui/editor/CanvasArea.h"
#include "ui/effects/LightEffectsArea.h"
#include "ui/output/OutputArea.h"

namespace glow::testing {

// The control `name` of the main window (menus, toolbars, central area, status bar, timer),
// not looking into the other windows; a missing control ends the test run.
template <typename T>
T* control(QMainWindow& main, const QString& name) {
    for (QObject* child : main.children()) {
        if (qobject_cast<QDialog*>(child)) continue;
        if (child->objectName() == name)
            if (T* t = qobject_cast<T*>(child)) return t;
        if (T* t = child->findChild<T*>(name)) return t;
    }
    qFatal("the main window has no control %s of that kind", qPrintable(name));
}

// The editor's colour panels by index: PBlack, PRed, PGreen, PYellow, PBlue, PFuchsia, PAqua, PWhite.
inline ColorPanel* colorPanel(QMainWindow& main, int index) {
    static const char* const names[8] = {"PBlack", "PRed",     "PGreen", "PYellow",
                                         "PBlue",  "PFuchsia", "PAqua",  "PWhite"};
    return control<ColorPanel>(main, QString::fromLatin1(names[index]));
}

// Whether the whole of `w` shows: no widget around it up to `top` (a scroll area's viewport,
// a group, the window's own edge) cuts any of it off.
inline bool wholeInView(const QWidget* w, const QWidget* top) {
    QRect shown = w->rect();
    for (const QWidget* p = w; p != top; p = p->parentWidget()) {
        shown.translate(p->pos());
        shown &= p->parentWidget()->rect();
    }
    return shown.size() == w->size();
}

}  // namespace glow::testing
