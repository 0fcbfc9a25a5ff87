#include "ui/import/TFGif.h"

namespace glow {

TFGif::TFGif(MainWindow& main) : TForm(main, QStringLiteral("FGif"), QStringLiteral("Load GIF Files")) {}

}  // namespace glow
