#include "ui/output/TFProgSelect.h"

namespace glow {

TFProgSelect::TFProgSelect(TMainForm& main)
    : TForm(main, QStringLiteral("FProgSelect"), QStringLiteral("Program Select")) {}

}  // namespace glow
