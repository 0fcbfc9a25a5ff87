// Feeds arbitrary bytes to the picture loader (Qt's readers behind our checks of the file's
// own headers, size limits and memory guard) and what it accepts to the three users of
// loaded pictures: Load Picture for every colour type, stretched and not, and the wiring mask.
#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/document/CellGrid.h"
#include "core/editor/FloatingBlock.h"
#include "core/output/PixelPositions.h"
#include "core/wiring/WiringModel.h"
#include "platform/PictureIO.h"

// Qt's readers complain about every broken file; the fuzzer has no use for the text.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto work = std::make_unique<glow::CellGrid>();
    static auto wiring = std::make_unique<glow::WiringModel>();
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The design view's limit keeps a hostile header from asking for gigabytes.
    const auto picture = glow::readPicture(buffer, QStringLiteral("fuzz"), glow::kMaxDesignPicture);
    if (!picture) return 0;
    if (picture->width > glow::kMaxDesignPicture || picture->height > glow::kMaxDesignPicture)
        __builtin_trap();
    if (picture->pixels.size() != static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height))
        __builtin_trap();
    for (int type = 0; type <= 5; ++type) glow::convertPicture(*picture, type, 37, 19, *work);
    glow::convertPicture(glow::stretchPicture(*picture, 37, 19), 2, 37, 19, *work);
    wiring->resetForSize(37, 19);
    wiring->loadMask(*picture, 37, 19);
    return 0;
}
