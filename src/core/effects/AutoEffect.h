#pragma once
// The "Auto Effeft : " group of the "Light Effects" tab: whole runs of frames inserted after
// the current frame, bars of the foreground colour marching over the background (AutoMoveBars)
// or a fade from the background towards the foreground (AutoFade). One table row and one
// function per function of "Function Select : ".
//
// A run moves the later frames back once, by the whole run, and then writes its frames into
// the gap: the same bytes as inserting the frames one by one after the current frame.
#include <array>
#include <cstdint>

#include "core/common/Color.h"
#include "core/common/Result.h"
#include "core/document/CellGrid.h"
#include "core/document/Document.h"

namespace glow {

// "Mode :" of the moving bars.
enum class BarDirection { RightToLeft = 0, LeftToRight = 1, DownToUp = 2, UpToDown = 3 };

struct AutoEffectSettings {
    int function = 0;  // "Function Select : " 0 "Move", 1 "Fade"
    BarDirection mode = BarDirection::RightToLeft;
    int step = 1;      // "Move Step:" 1..100
    int division = 1;  // "Area Division:" 1..100
    Color fore = 255;  // AutoForeColor
    Color back = 0;    // AutoBackColor
};

// One frame of a run: frame `index` (0, 1, ...) drawn into the work frame over W x H, from
// what the previous frame of the run left there.
using AutoEffectFrame = void (*)(const AutoEffectSettings& s, int index, CellGrid& work, int width,
                                 int height);
// The number of frames a run makes on a W x H sign.
using AutoEffectFrameCount = int64_t (*)(const AutoEffectSettings& s, int width, int height);

struct AutoEffect {
    const char* name;  // the item of "Function Select : "
    AutoEffectFrameCount frameCount;
    AutoEffectFrame frame;
};

const std::array<AutoEffect, 2>& autoEffects();

// The run's frames, inserted after the current frame; each becomes current in turn.
class AutoEffectRun {
  public:
    // Opens the room for the run after the current frame: all of its frames, or as many as the
    // store holds. Nothing is opened without a usable document or a valid function.
    AutoEffectRun(Document& doc, const AutoEffectSettings& settings);

    // Frames the run makes (those that fit) and has made so far.
    int64_t frames() const { return frames_; }
    int64_t made() const { return made_; }
    bool done() const { return made_ >= frames_; }
    // The store had no room for every frame of the run: the frames that fit are made, and the
    // caller shows this refusal once they are.
    const Status& storeLimit() const { return storeLimit_; }

    // Draws and writes the next frame, which becomes current. False when the run is done.
    bool next();

  private:
    Document& doc_;
    AutoEffectSettings settings_;
    const AutoEffect* effect_ = nullptr;
    int64_t frames_ = 0;
    int64_t made_ = 0;
    uint32_t first_ = 0;  // the first frame of the run
    Status storeLimit_;
};

}  // namespace glow
