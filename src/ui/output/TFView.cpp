#include "ui/output/TFView.h"

namespace glow {

TFView::TFView(TMainForm& main) : TForm(main, QStringLiteral("FView"), QStringLiteral("Design View")) {}

}  // namespace glow
