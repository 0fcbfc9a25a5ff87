/*
 * Converts a sign's pixel layout to and from its position-file bytes and moves those bytes to and
 * from disk. The encoder writes each cell as one fixed record, row after row, and the decoder
 * reads them back in the same order. Both loaders check the byte count against the layout's own
 * width and height before any record is read, so a file only loads into a layout of the same size.
 * decodePosFile builds every record into a side list first and copies them into the layout only
 * after the last one passes the design limits.
 */
#include "core/output/PosFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/common/Memory.h"

namespace glow {
namespace {

// Worked size: a 32 x 16 sign needs 32 x 16 x 10 = 5120 bytes. The 64-bit product keeps large
// signs from overflowing int.
uint64_t expectedSize(const PixelPositions& p) {
    return static_cast<uint64_t>(p.width()) * static_cast<uint64_t>(p.height()) * kPosRecordSize;
}

Error wrongSize(const PixelPositions& p) {
    return makeError(ErrorCode::BadFile, "This position file does not fit a sign of " +
                                             std::to_string(p.width()) + " x " + std::to_string(p.height()) +
                                             " pixels.");
}

// Little-endian: byte 0 is the low half, so {0x2C, 0x01} reads as 300.
uint16_t readU16(const uint8_t* b) { return static_cast<uint16_t>(b[0] | (b[1] << 8)); }

}  // namespace

std::vector<uint8_t> encodePosFile(const PixelPositions& positions) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(expectedSize(positions)));
    for (int y = 0; y < positions.height(); ++y) {
        for (int x = 0; x < positions.width(); ++x) {
            const PixelPlace& p = positions.at(x, y);
            // Only the low 16 bits of top and left are kept; a value above 65535 does not survive
            // the trip.
            const auto top = static_cast<uint16_t>(p.top), left = static_cast<uint16_t>(p.left);
            // Field order must match the byte offsets decodePosFile reads (0, 1, 2-3, 4, 6-7,
            // 8-9); byte 5 is always written as zero.
            const uint8_t record[kPosRecordSize] = {
                static_cast<uint8_t>(p.isPlaced() ? 1 : 0),
                p.shape,
                static_cast<uint8_t>(p.halfWidth & 0xFF),
                static_cast<uint8_t>(p.halfWidth >> 8),
                p.halfHeight,
                0,
                static_cast<uint8_t>(top & 0xFF),
                static_cast<uint8_t>(top >> 8),
                static_cast<uint8_t>(left & 0xFF),
                static_cast<uint8_t>(left >> 8),
            };
            out.insert(out.end(), std::begin(record), std::end(record));
        }
    }
    return out;
}

Status decodePosFile(std::span<const uint8_t> bytes, PixelPositions& positions) {
    // Checked before anything is read, so a short or long buffer never drives the loop past its
    // end.
    if (bytes.size() != expectedSize(positions)) return wrongSize(positions);
    // Every record is checked before any changes, so a refused file leaves the layout whole.
    std::vector<PixelPlace> read;
    read.reserve(static_cast<size_t>(positions.width()) * static_cast<size_t>(positions.height()));
    const uint8_t* b = bytes.data();
    for (int y = 0; y < positions.height(); ++y) {
        for (int x = 0; x < positions.width(); ++x, b += kPosRecordSize) {
            PixelPlace p;
            p.placed = b[0] != 0 ? 1 : 0;
            p.shape = b[1];
            p.halfWidth = readU16(b + 2);
            p.halfHeight = b[4];
            p.top = readU16(b + 6);
            p.left = readU16(b + 8);
            // Refusal returns at once with 1-based coordinates in the message; `positions` has not
            // been touched yet.
            if (!p.withinDesignLimits())
                return makeError(
                    ErrorCode::BadFile,
                    "The marker of pixel (" + std::to_string(x + 1) + ", " + std::to_string(y + 1) +
                        ") in this position file is not one the design view makes: markers are " +
                        std::to_string(kMinMarkerHalf) + " to " + std::to_string(kMaxMarkerHalf) +
                        " pixels each side of their centre, on a picture of at most " +
                        std::to_string(kMaxDesignPicture) + " x " + std::to_string(kMaxDesignPicture) +
                        " pixels.");
            read.push_back(p);
        }
    }
    // Same y-outer, x-inner order as the read loop, so each record goes back to the cell it was
    // read for.
    auto it = read.begin();
    for (int y = 0; y < positions.height(); ++y)
        for (int x = 0; x < positions.width(); ++x) positions.at(x, y) = *it++;
    return {};
}

Status savePosFile(const std::string& path, const PixelPositions& positions, DiskSync& sync) {
    return saveBytesSafely(path, encodePosFile(positions), sync);
}

Status loadPosFile(const std::string& path, PixelPositions& positions) {
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) return makeError(ErrorCode::IoError, "Cannot open file \"" + path + "\".");
    // The size is checked from the directory entry, so no buffer is made and nothing is read for a
    // file of the wrong length.
    if (size != expectedSize(positions)) return wrongSize(positions);
    return guardAllocation([&]() -> Status {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        // A stream that opens but delivers fewer bytes than the size reported fails this read as
        // well.
        if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
            return makeError(ErrorCode::IoError, "Cannot read file \"" + path + "\".");
        return decodePosFile(bytes, positions);
    });
}

}  // namespace glow
