#include "ui/effects/TFMove.h"

namespace glow {

TFMove::TFMove(MainWindow& main) : TForm(main, QStringLiteral("FMove"), QStringLiteral("Custom Effect")) {}

}  // namespace glow
