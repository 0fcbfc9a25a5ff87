#include "ui/document/TFDemoAnim.h"

namespace glow {

TFDemoAnim::TFDemoAnim(TMainForm& main) : TForm(main, QStringLiteral("FDemoAnim"), QStringLiteral("Demo")) {}

}  // namespace glow
