/*
 * A text stamp form whose preview is sized to the current document's width and height.
 */
#include "ui/editor/TFAddText.h"

#include "ui/common/MainWindow.h"

namespace glow {

TFAddText::TFAddText(MainWindow& main) : TextStampForm(main, QStringLiteral("FAddText")) { FormCreate(); }

QSize TFAddText::previewSize() {
    const Document& doc = project().document;
    return {doc.width(), doc.height()};
}

}  // namespace glow
