#include "ui/signs/TGraphic.h"

namespace glow {

TGraphic::TGraphic(TMainForm& main) : TForm(main, QStringLiteral("Graphic"), QStringLiteral("Graphic")) {}

}  // namespace glow
