#include "ui/support/OffscreenScreen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace glow::testing {

void useOffscreenScreen(const QSize& logical) {
    // Qt scales every window by the scale factor and by the font DPI over 96: the screen is
    // made that much larger in device pixels.
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (factor <= 0) factor = 1;
    if (const int fontDpi = qEnvironmentVariableIntValue("QT_FONT_DPI"); fontDpi > 0)
        factor *= fontDpi / 96.0;
    // Read when the application starts; kept until the process ends.
    static QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the screen's settings to %s", qPrintable(config));
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": %1, "
                              "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(qRound(logical.width() * factor))
                   .arg(qRound(logical.height() * factor))
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
}

}  // namespace glow::testing
