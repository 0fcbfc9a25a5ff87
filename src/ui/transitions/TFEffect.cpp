#include "ui/transitions/TFEffect.h"

namespace glow {

TFEffect::TFEffect(TMainForm& main)
    : TForm(main, QStringLiteral("FEffect"), QStringLiteral("Custom Effect")) {}

}  // namespace glow
