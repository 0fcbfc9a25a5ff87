#include "ui/signs/TFMovProp32.h"

namespace glow {

TFMovProp32::TFMovProp32(MainWindow& main)
    : TForm(main, QStringLiteral("FMovProp32"), QStringLiteral("FMovProp")) {}

}  // namespace glow
