#include "ui/effects/TFScroll.h"

namespace glow {

TFScroll::TFScroll(TMainForm& main) : TForm(main, QStringLiteral("FScroll"), QStringLiteral("Scroll")) {}

}  // namespace glow
