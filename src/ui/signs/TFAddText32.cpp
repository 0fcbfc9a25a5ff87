#include "ui/signs/TFAddText32.h"

namespace glow {

TFAddText32::TFAddText32(MainWindow& main)
    : TForm(main, QStringLiteral("FAddText32"), QStringLiteral("Add Text")) {}

}  // namespace glow
