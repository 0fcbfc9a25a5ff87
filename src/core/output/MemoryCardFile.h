#pragma once
// The controller file on a memory card: the controller data image followed by zero padding
// up to a multiple of 2048 bytes with at least 2049 padding bytes, one file per program slot.
#include <cstdint>
#include <span>
#include <string>

#include "core/common/Result.h"
#include "core/document/SafeSave.h"
#include "core/output/OutputDelegate.h"

namespace glow {

inline constexpr int kProgramSlots = 16;
inline constexpr uint32_t kCardBlock = 512;

// The image's total length as its header records it (bytes 5..8, little-endian); 0 for a
// span too short to hold a header.
uint32_t imageLength(std::span<const uint8_t> image);

// (L div 2048 + 2) x 2048: the size of the card file and the padded upload.
uint64_t paddedImageSize(uint64_t length);

// "Vortel.bif" for slot 0 (P1), "Vortel1.bif".."Vortel15.bif" for slots 1..15.
std::string cardFileName(int slot);

// Status-bar line for a padded size in bytes: "N% memory used (K)KBytse" with K in kilobytes
// (card) or "N% memory used (S)Bytse" with S in bytes (upload).
std::string cardMemoryLine(uint64_t paddedSize);
std::string uploadMemoryLine(uint64_t paddedSize);

// Appends the separator when the folder text is not empty and does not end with one.
std::string withTrailingSeparator(const std::string& folder);

// Writes the padded image as the slot's file in `folder` (a text ending with a separator,
// or empty for the working folder), saved safely (SafeSave.h): in 512-byte blocks with the
// gauge at a x 100 div (S - 1) after each, and only once on the card does it replace the
// slot's file, so a failure leaves an existing file as it was and says so.
Status writeCardFile(const std::string& folder, int slot, std::span<const uint8_t> image,
                     OutputDelegate& delegate, DiskSync& sync);

}  // namespace glow
