#include "ui/effects/TFBorder.h"

namespace glow {

TFBorder::TFBorder(MainWindow& main) : TForm(main, QStringLiteral("FBorder"), QStringLiteral("Border")) {}

}  // namespace glow
