#include "ui/signs/TFRotProp.h"

namespace glow {

TFRotProp::TFRotProp(MainWindow& main)
    : TForm(main, QStringLiteral("FRotProp"), QStringLiteral("Rotate Properties")) {}

}  // namespace glow
