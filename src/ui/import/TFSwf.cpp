#include "ui/import/TFSwf.h"

namespace glow {

TFSwf::TFSwf(MainWindow& main) : TForm(main, QStringLiteral("FSwf"), QStringLiteral("Load SWF Files")) {}

}  // namespace glow
