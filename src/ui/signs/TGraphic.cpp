#include "ui/signs/TGraphic.h"

namespace glow {

TGraphic::TGraphic(MainWindow& main) : TForm(main, QStringLiteral("Graphic"), QStringLiteral("Graphic")) {}

}  // namespace glow
