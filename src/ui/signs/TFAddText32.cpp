#include "ui/signs/TFAddText32.h"

namespace glow {

TFAddText32::TFAddText32(TMainForm& main)
    : TForm(main, QStringLiteral("FAddText32"), QStringLiteral("Add Text")) {}

}  // namespace glow
