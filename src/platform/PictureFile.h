#pragma once
// Pictures read from files by Qt's image readers (with their allocation limit), handed to
// core as plain pictures.
#include <QString>

#include "core/common/Picture.h"
#include "core/common/Result.h"

namespace glow {

// Reads a picture file; with `stretch` it is scaled to width x height (nearest pixel, as a
// stretched block copy would), otherwise it keeps its own size. A file that cannot be decoded
// gives the reader's error text.
Result<Picture> readPictureFile(const QString& path, bool stretch, int width, int height);

}  // namespace glow
