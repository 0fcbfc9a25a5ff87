/*
 * Builds the 16-row move dialog with the choice labels 0 to 3, at least 260 pixels wide;
 * ShowEffect loads the settings before running it for one entry.
 */
#include "ui/signs/TFMovProp.h"

namespace glow {

TFMovProp::TFMovProp(MainWindow& main)
    : MovePropForm(main, QStringLiteral("FMovProp"),
                   {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

std::optional<EffectEntry> TFMovProp::ShowEffect(int code, const MoveSettings& settings) {
    setSettings(settings);
    return runForEntry(code);
}

}  // namespace glow
