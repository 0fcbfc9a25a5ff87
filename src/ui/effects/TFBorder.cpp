#include "ui/effects/TFBorder.h"

namespace glow {

TFBorder::TFBorder(TMainForm& main) : TForm(main, QStringLiteral("FBorder"), QStringLiteral("Border")) {}

}  // namespace glow
