#include "ui/editor/TFAddText.h"

namespace glow {

TFAddText::TFAddText(TMainForm& main) : TForm(main, QStringLiteral("FAddText"), QStringLiteral("Add Text")) {}

}  // namespace glow
