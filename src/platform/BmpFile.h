#pragma once
// Pictures written as BMP files.
#include <QString>

#include "core/common/Picture.h"
#include "core/common/Result.h"
#include "core/document/SafeSave.h"

namespace glow {

// The picture encoded by Qt's BMP writer and saved as the other files are (saveFileSafely),
// so a full disk or a read-only file is reported and an existing file stays as it was.
Status saveBmpFile(const QString& path, const Picture& picture, DiskSync& sync);

}  // namespace glow
