#pragma once
// The new-sign setup's rules: limits per lighting type, and checking the typed size.
#include <string>

#include "core/common/Result.h"

namespace glow {

enum class LightingType { General = 0, OneLineStrip = 1, TwoLineStrip = 2 };

struct SignLimits {
    int minHeight, maxHeight, defaultHeight;
    int minWidth, maxWidth, defaultWidth;
    bool heightEditable;
};

SignLimits signLimits(LightingType type);

// A whole number as typed into an edit box, or "'%s' is not a valid integer value".
Result<int> parseWholeNumber(const std::string& text);

struct SignSize {
    int width = 0;
    int height = 0;
};

// Converts both edits and checks them against the lighting type's limits; nothing is
// changed by the caller unless this succeeds.
Result<SignSize> checkSignSize(LightingType type, const std::string& widthText,
                               const std::string& heightText);

// The width edit's own rule: a typed width above 1000 becomes "1000".
std::string limitTypedWidth(const std::string& text);

// Canvas cell size for a new document shown in a scroll box of boxWidth x boxHeight.
int newDocumentZoom(int boxWidth, int boxHeight, int signWidth, int signHeight);

}  // namespace glow
