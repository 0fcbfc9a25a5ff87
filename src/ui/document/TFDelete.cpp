#include "ui/document/TFDelete.h"

namespace glow {

TFDelete::TFDelete(TMainForm& main) : TForm(main, QStringLiteral("FDelete"), QStringLiteral("Delete Frame(s)")) {}

}  // namespace glow
