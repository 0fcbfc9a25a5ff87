/*
 * Builds the 16-row rotate dialog with the choice labels 0 to 3, at least 260 pixels wide;
 * ShowEffect loads the settings before running it for one entry.
 */
#include "ui/signs/TFRotProp.h"

namespace glow {

TFRotProp::TFRotProp(MainWindow& main)
    : RotatePropForm(main, QStringLiteral("FRotProp"),
                     {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

std::optional<EffectEntry> TFRotProp::ShowEffect(int code, const RotateSettings& settings) {
    setSettings(settings);
    return runForEntry(code);
}

}  // namespace glow
