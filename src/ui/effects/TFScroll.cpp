/*
 * Passes the form's object name and caption to the shared TForm base; it adds no controls or
 * behaviour of its own.
 */
#include "ui/effects/TFScroll.h"

namespace glow {

TFScroll::TFScroll(MainWindow& main) : TForm(main, QStringLiteral("FScroll"), QStringLiteral("Scroll")) {}

}  // namespace glow
