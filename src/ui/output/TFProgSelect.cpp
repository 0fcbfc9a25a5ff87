#include "ui/output/TFProgSelect.h"

namespace glow {

TFProgSelect::TFProgSelect(MainWindow& main)
    : TForm(main, QStringLiteral("FProgSelect"), QStringLiteral("Program Select")) {}

}  // namespace glow
