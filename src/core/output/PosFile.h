#pragma once
// Pixel-position files (*.Pos): no header, one 10-byte record per cell, rows outer and
// columns inner, so a file only fits a sign of the same width and height.
//
// Record: placed (1/0), shape, half width (16-bit LE), half height, a zero byte,
// top (low 16 bits, LE), left (low 16 bits, LE).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/common/Result.h"
#include "core/document/SafeSave.h"
#include "core/output/PixelPositions.h"

namespace glow {

inline constexpr int kPosRecordSize = 10;

std::vector<uint8_t> encodePosFile(const PixelPositions& positions);
// Fills every record of `positions` (already sized to the sign) from the bytes. Bytes of
// any other length than W x H x 10, or with a record the design view cannot make (its size
// and position limits), are refused and nothing changes.
Status decodePosFile(std::span<const uint8_t> bytes, PixelPositions& positions);

// Saved safely (SafeSave.h): a failure, a full disk included, leaves the old file as it was.
Status savePosFile(const std::string& path, const PixelPositions& positions, DiskSync& sync);
// Checks the file's size before reading it, so a wrong file is never read past its records.
Status loadPosFile(const std::string& path, PixelPositions& positions);

}  // namespace glow
