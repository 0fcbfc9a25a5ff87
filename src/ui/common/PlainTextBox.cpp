/*
 * Ignores a paste or drop whose mime data is null or offers no format, and hands everything else
 * to QPlainTextEdit.
 */
#include "ui/common/PlainTextBox.h"

#include <QMimeData>

namespace glow {
namespace {
bool offersData(const QMimeData* source) { return source && !source->formats().isEmpty(); }
}  // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
    // Drags are checked the same way, so data without a format is refused before the base class
    // reads it.
    return offersData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (offersData(source)) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace glow
