#include "ui/signs/TFRotProp.h"

namespace glow {

TFRotProp::TFRotProp(TMainForm& main)
    : TForm(main, QStringLiteral("FRotProp"), QStringLiteral("Rotate Properties")) {}

}  // namespace glow
