#pragma once
// Plays a movie's timelines without running anything: the display list of any frame, built
// by replaying placements and removals from the start (or from a kept checkpoint), so going
// to frame n in any order gives exactly the frame sequential play gives. A sprite shows its
// own frame (frames since it was placed) mod (its frame count), whatever its parent does: a
// sprite placed inside a sprite on the parent's first frame and kept to its last plays on
// when the parent goes round again. A frame is handed to the rasteriser as a flat list of
// shapes in drawing order, with the masks of clip depths.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/import/swf/SwfMovie.h"

namespace glow::swf {

struct Placement {
    uint16_t characterId = 0;
    Matrix matrix;
    ColorTransform cx;
    uint16_t ratio = 0;
    uint16_t clipDepth = 0;
    int placedAt = 0;  // frame of its timeline it was placed on
    bool visible = true;
    bool operator==(const Placement&) const = default;
};
using DisplayList = std::map<uint16_t, Placement>;

class TimelineCursor {
  public:
    explicit TimelineCursor(const Timeline* timeline) : timeline_(timeline) {}
    // The display list after frame `frame` (clamped to the timeline).
    const DisplayList& seek(int frame);

  private:
    void apply(int frame);
    const Timeline* timeline_;
    DisplayList list_;
    int frame_ = -1;
    std::map<int, DisplayList> checkpoints_;
    size_t kept_ = 0;  // placements held by the checkpoints
};

struct DrawItem {
    const ShapeGeometry* shape = nullptr;
    Matrix matrix;  // shape twips to stage twips
    ColorTransform cx;
    bool recolor = false;  // a glyph: its fills take `color`
    Rgba color;
    int clip = -1;  // index into Drawing::clipSets, -1 when unmasked
};

struct ClipShape {
    const ShapeGeometry* shape = nullptr;
    Matrix matrix;
};

struct Drawing {
    Rgba background;
    Rect stage;
    std::vector<DrawItem> items;
    // Each mask is the union of its shapes' fills; a clip set is the intersection of masks.
    std::vector<std::vector<ClipShape>> masks;
    std::vector<std::vector<int>> clipSets;
};

class Stage {
  public:
    static constexpr int kMaxNesting = 16;
    static constexpr size_t kMaxItems = 100'000;
    // Placements looked at while flattening one frame: sprites that place each other many
    // times over would otherwise multiply the work at every level of nesting.
    static constexpr size_t kMaxVisits = 400'000;

    explicit Stage(std::shared_ptr<const Movie> movie);
    const Movie& movie() const { return *movie_; }
    int frameCount() const { return movie_->frameCount(); }
    // The display list of the main timeline at frame n.
    const DisplayList& displayList(int frame) { return main_.seek(frame); }
    // Frame n as shapes to draw (valid until the next call).
    const Drawing& draw(int frame);

  private:
    // The timeline a display list belongs to (a sprite's id, or kMain) and how many frames it
    // has played since it began (its frame number on the main timeline).
    static constexpr int kMain = -1;
    struct Owner {
        int sprite = kMain;
        int ticks = 0;
    };
    void flatten(const DisplayList& list, Owner owner, const Matrix& m, const ColorTransform& cx,
                 const std::vector<int>& inherited, int nesting);
    void addPlacement(uint16_t depth, const Placement& p, Owner owner, const Matrix& m,
                      const ColorTransform& cx, const std::vector<int>& clips, int nesting);
    void collectMask(uint16_t depth, const Placement& p, Owner owner, const Matrix& m,
                     std::vector<ClipShape>& out, int nesting);
    // Frames the placement at `depth` has played: since it was placed, counted through every
    // round of its owner's timeline it stayed on for.
    int ageOf(Owner owner, uint16_t depth, const Placement& p);
    // The depths of a sprite whose placement of its first frame stays to its last.
    const std::vector<uint16_t>& keptRound(uint16_t id);
    // Counts one placement looked at; false once the frame's budget is spent.
    bool visit() { return ++visits_ <= kMaxVisits; }
    const ShapeGeometry* morphAt(uint16_t id, uint16_t ratio);
    DisplayList spriteList(uint16_t id, int age);
    int internClips(const std::vector<int>& set);

    std::shared_ptr<const Movie> movie_;
    TimelineCursor main_;
    std::map<uint16_t, TimelineCursor> sprites_;
    std::map<uint16_t, std::vector<uint16_t>> keptRound_;
    std::map<std::pair<uint16_t, uint16_t>, ShapeGeometry> morphs_;
    std::map<std::vector<int>, int> clipIndex_;
    Drawing drawing_;
    size_t visits_ = 0;
};

}  // namespace glow::swf
