#include "ui/output/TFWiring.h"

namespace glow {

TFWiring::TFWiring(TMainForm& main) : TForm(main, QStringLiteral("FWiring"), QStringLiteral("Wiring")) {}

}  // namespace glow
