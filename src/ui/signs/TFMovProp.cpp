#include "ui/signs/TFMovProp.h"

namespace glow {

TFMovProp::TFMovProp(MainWindow& main)
    : TForm(main, QStringLiteral("FMovProp"), QStringLiteral("FMovProp")) {}

}  // namespace glow
