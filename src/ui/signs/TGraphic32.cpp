#include "ui/signs/TGraphic32.h"

namespace glow {

TGraphic32::TGraphic32(MainWindow& main)
    : TForm(main, QStringLiteral("Graphic32"), QStringLiteral("Graphic")) {}

}  // namespace glow
