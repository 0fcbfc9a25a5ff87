#include "ui/transitions/TFEffect.h"

namespace glow {

TFEffect::TFEffect(MainWindow& main)
    : TForm(main, QStringLiteral("FEffect"), QStringLiteral("Custom Effect")) {}

}  // namespace glow
