#include "ui/signs/TFRotProp32.h"

namespace glow {

TFRotProp32::TFRotProp32(MainWindow& main)
    : TForm(main, QStringLiteral("FRotProp32"), QStringLiteral("Rotate Properties")) {}

}  // namespace glow
