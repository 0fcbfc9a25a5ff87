#include "ui/document/TFIntensity.h"

namespace glow {

TFIntensity::TFIntensity(TMainForm& main) : TForm(main, QStringLiteral("FIntensity"), QStringLiteral("Change Intensity")) {}

}  // namespace glow
