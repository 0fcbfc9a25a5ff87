#include "ui/signs/TFMovProp.h"

namespace glow {

TFMovProp::TFMovProp(TMainForm& main) : TForm(main, QStringLiteral("FMovProp"), QStringLiteral("FMovProp")) {}

}  // namespace glow
