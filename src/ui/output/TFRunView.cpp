#include "ui/output/TFRunView.h"

namespace glow {

TFRunView::TFRunView(TMainForm& main) : TForm(main, QStringLiteral("FRunView"), QStringLiteral("Run View")) {}

}  // namespace glow
