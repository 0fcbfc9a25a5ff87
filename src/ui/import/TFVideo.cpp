#include "ui/import/TFVideo.h"

namespace glow {

TFVideo::TFVideo(MainWindow& main)
    : TForm(main, QStringLiteral("FVideo"), QStringLiteral("Load Video Files")) {}

}  // namespace glow
