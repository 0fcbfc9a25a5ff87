/*
 * Turns a movie's timelines into one flat Drawing per frame. TimelineCursor replays each frame's
 * DisplayOps onto a depth-ordered display list, starting from the latest stored checkpoint, so any
 * frame can be reached in any order. Stage::draw resets the per-frame Drawing, seeks the main
 * cursor and flattens the result. Placements that are clip depths become masks, and every other
 * placement becomes shapes, morphs at a ratio or glyphs, while sprites recurse through their own
 * cursors sought to their age. Morph geometry is cached across frames, clip sets are interned per
 * frame, and a nesting limit and a visit budget bound the work.
 */
#include "core/import/swf/SwfStage.h"

#include <algorithm>

namespace glow::swf {

namespace {
// A copy of the list is kept every 32 frames: seeking back to frame 70 restores the copy from
// frame 64 and replays frames 65 to 70.
constexpr int kCheckpointEvery = 32;
// Caps the placements held by all of one cursor's checkpoints together; past it, no further
// checkpoints are stored.
constexpr size_t kMaxKept = 1'000'000;
// Once the morph cache passes this size it is emptied at the start of a draw, before any new item
// can point into it.
constexpr size_t kMaxMorphCache = 512;
}  // namespace

const DisplayList& TimelineCursor::seek(int frame) {
    const int count = static_cast<int>(timeline_->frames.size());
    if (count == 0) {
        list_.clear();
        frame_ = -1;
        return list_;
    }
    frame = std::clamp(frame, 0, count - 1);
    // Going backwards, or starting fresh, restarts from the latest checkpoint at or before
    // `frame`. upper_bound finds the first key after it, so stepping back one gives that
    // checkpoint. With none, replay starts from an empty list at frame 0.
    if (frame_ > frame || frame_ < 0) {
        auto kept = checkpoints_.upper_bound(frame);
        if (kept == checkpoints_.begin()) {
            list_.clear();
            frame_ = -1;
        } else {
            --kept;
            list_ = kept->second;
            frame_ = kept->first;
        }
    }
    while (frame_ < frame) {
        apply(++frame_);
        // Frame 0 is a multiple of 32 as well, so it becomes the first checkpoint whenever the
        // budget allows.
        if (frame_ % kCheckpointEvery == 0 && !checkpoints_.count(frame_) &&
            kept_ + list_.size() <= kMaxKept) {
            checkpoints_[frame_] = list_;
            kept_ += list_.size();
        }
    }
    return list_;
}

// A removal erases its depth. A move onto an existing placement edits it in place and keeps its
// placedAt unless the character changes. Any op with a character otherwise replaces the depth with
// a default Placement. Only the fields the op flags are overwritten afterwards.
void TimelineCursor::apply(int frame) {
    for (const DisplayOp& op : timeline_->frames[static_cast<size_t>(frame)]) {
        if (op.remove) {
            list_.erase(op.depth);
            continue;
        }
        auto it = list_.find(op.depth);
        Placement* p = nullptr;
        if (op.move && it != list_.end()) {
            p = &it->second;
            if (op.hasCharacter && p->characterId != op.characterId) {
                // Another character at the same depth starts afresh.
                p->characterId = op.characterId;
                p->placedAt = frame;
            }
        } else if (op.hasCharacter) {
            Placement fresh;
            fresh.characterId = op.characterId;
            fresh.placedAt = frame;
            p = &(list_[op.depth] = fresh);
        } else {
            continue;  // nothing to move at that depth
        }
        if (op.hasMatrix) p->matrix = op.matrix;
        if (op.hasCx) p->cx = op.cx;
        if (op.hasRatio) p->ratio = op.ratio;
        if (op.hasClip) p->clipDepth = op.clipDepth;
        if (op.hasVisible) p->visible = op.visible;
    }
}

Stage::Stage(std::shared_ptr<const Movie> movie) : movie_(std::move(movie)), main_(&movie_->timeline) {}

const Drawing& Stage::draw(int frame) {
    // Items from the previous frame may point into this cache, so clearing it is only done here,
    // before they are discarded.
    if (morphs_.size() > kMaxMorphCache) morphs_.clear();
    drawing_.items.clear();
    drawing_.masks.clear();
    drawing_.clipSets.clear();
    clipIndex_.clear();
    visits_ = 0;
    drawing_.background = movie_->background;
    drawing_.stage = movie_->stage;
    if (frameCount() == 0) return drawing_;
    frame = std::clamp(frame, 0, frameCount() - 1);
    const DisplayList list = main_.seek(frame);
    // The main timeline has played exactly `frame` ticks; it starts with the identity transforms,
    // no clips and nesting 0.
    flatten(list, Owner{kMain, frame}, Matrix{}, ColorTransform{}, {}, 0);
    return drawing_;
}

int Stage::internClips(const std::vector<int>& set) {
    if (set.empty()) return -1;
    // Equal clip sets share one index within a frame: {0, 2} gets index 0 the first time and 0
    // again later. An empty set means unmasked and returns -1.
    auto [it, added] = clipIndex_.emplace(set, static_cast<int>(drawing_.clipSets.size()));
    if (added) drawing_.clipSets.push_back(set);
    return it->second;
}

void Stage::flatten(const DisplayList& list, Owner owner, const Matrix& m, const ColorTransform& cx,
                    const std::vector<int>& inherited, int nesting) {
    if (nesting > kMaxNesting) return;
    std::vector<std::pair<uint16_t, int>> open;  // clip depth, mask
    std::vector<int> clips = inherited;
    for (const auto& entry : list) {
        const uint16_t depth = entry.first;
        const Placement& p = entry.second;
        // Running out of items or visits abandons the rest of this list and every depth after it.
        if (drawing_.items.size() >= kMaxItems || !visit()) return;
        const size_t before = open.size();
        // A mask opened at depth d with clip depth c covers depths d+1 to c. Open masks whose clip
        // depth lies below the current depth are closed, and the clip list is rebuilt from the
        // inherited sets plus the masks still open.
        std::erase_if(open, [depth](const auto& c) { return c.first < depth; });
        if (open.size() != before) {
            clips = inherited;
            for (const auto& c : open) clips.push_back(c.second);
        }
        // An invisible clip placement opens no mask, so the depths it would cover draw unclipped.
        if (!p.visible) continue;
        const Matrix pm = m * p.matrix;
        if (p.clipDepth > 0) {
            std::vector<ClipShape> mask;
            collectMask(depth, p, owner, pm, mask, nesting);
            const int index = static_cast<int>(drawing_.masks.size());
            drawing_.masks.push_back(std::move(mask));
            open.emplace_back(p.clipDepth, index);
            clips.push_back(index);
            continue;
        }
        addPlacement(depth, p, owner, pm, cx * p.cx, clips, nesting);
    }
}

const ShapeGeometry* Stage::morphAt(uint16_t id, uint16_t ratio) {
    auto found = morphs_.find({id, ratio});
    if (found != morphs_.end()) return &found->second;
    const MorphShape& morph = movie_->morphs.at(id);
    // The ratio runs from 0 to 65535 onto t from 0 to 1, so 32768 tweens about halfway. The map
    // entry stays put until the cache is cleared.
    return &(morphs_[{id, ratio}] = buildGeometry(interpolate(morph, ratio / 65535.0)));
}

DisplayList Stage::spriteList(uint16_t id, int age) {
    const Timeline& timeline = movie_->sprites.at(id);
    auto cursor = sprites_.try_emplace(id, &timeline).first;
    // An empty sprite counts as one frame, so the modulo never divides by zero. With 10 frames,
    // age 25 shows frame 5. The list is returned by value because a nested use of the same sprite
    // may seek this cursor again mid-walk.
    const int count = std::max<int>(1, static_cast<int>(timeline.frames.size()));
    return cursor->second.seek(age % count);
}

const std::vector<uint16_t>& Stage::keptRound(uint16_t id) {
    auto found = keptRound_.find(id);
    if (found != keptRound_.end()) return found->second;
    const Timeline& timeline = movie_->sprites.at(id);
    auto cursor = sprites_.try_emplace(id, &timeline).first;
    std::vector<uint16_t> depths;
    // The map iterates depths in ascending order, so the cached vector is sorted, as ageOf's
    // binary_search needs.
    for (const auto& [depth, p] : cursor->second.seek(static_cast<int>(timeline.frames.size()) - 1))
        if (p.placedAt == 0) depths.push_back(depth);
    return keptRound_[id] = std::move(depths);
}

int Stage::ageOf(Owner owner, uint16_t depth, const Placement& p) {
    if (owner.sprite == kMain) return std::max(0, owner.ticks - p.placedAt);
    const auto id = static_cast<uint16_t>(owner.sprite);
    const int count = std::max<int>(1, static_cast<int>(movie_->sprites.at(id).frames.size()));
    // A placement of the first frame that lasts to the last is the same object in the next
    // round; any other is placed afresh each round.
    if (owner.ticks >= count && p.placedAt == 0) {
        const auto& kept = keptRound(id);
        if (std::binary_search(kept.begin(), kept.end(), depth)) return owner.ticks;
    }
    // With 10 frames and 23 ticks, a placement kept from frame 0 ages 23, and one placed at frame
    // 2 ages 1. One placed at frame 4 would come out at -1 and is held at 0.
    return std::max(0, owner.ticks % count - p.placedAt);
}

void Stage::addPlacement(uint16_t depth, const Placement& p, Owner owner, const Matrix& m,
                         const ColorTransform& cx, const std::vector<int>& clips, int nesting) {
    const int clip = internClips(clips);
    switch (movie_->kindOf(p.characterId)) {
        case CharacterKind::Shape:
            drawing_.items.push_back({&movie_->shapes.at(p.characterId), m, cx, false, {}, clip});
            break;
        case CharacterKind::Morph:
            drawing_.items.push_back({morphAt(p.characterId, p.ratio), m, cx, false, {}, clip});
            break;
        case CharacterKind::Text: {
            const Text& text = movie_->texts.at(p.characterId);
            const Matrix tm = m * text.matrix;
            for (const GlyphRun& run : text.runs) {
                auto font = movie_->fonts.find(run.fontId);
                if (font == movie_->fonts.end()) continue;
                // The glyph is scaled from font units to text height, for example 240 twips over
                // 1024 units, then moved to its offset. The text matrix and the placement matrix
                // are applied after that.
                const double s = run.height / font->second.emUnits;
                for (const GlyphRun::Glyph& g : run.glyphs) {
                    // Glyph indexes past the font are skipped, and the item cap is checked for
                    // each glyph.
                    if (g.index >= font->second.glyphs.size() || drawing_.items.size() >= kMaxItems) continue;
                    drawing_.items.push_back({&font->second.glyphs[g.index],
                                              tm * translation(g.x, g.y) * scaling(s, s), cx, true, run.color,
                                              clip});
                }
            }
            break;
        }
        case CharacterKind::Sprite: {
            if (nesting >= kMaxNesting) break;
            const int age = ageOf(owner, depth, p);
            const DisplayList list = spriteList(p.characterId, age);
            // The sprite's children count their ticks from the sprite's own age and inherit its
            // clips and transforms.
            flatten(list, Owner{p.characterId, age}, m, cx, clips, nesting + 1);
            break;
        }
        default:
            break;  // bitmaps and fonts are not placed by themselves; unknown ids draw nothing
    }
}

// Builds one mask as a union of outlines. Colour transforms play no part. Within a sprite, hidden
// children and children that are themselves clip depths add nothing.
void Stage::collectMask(uint16_t depth, const Placement& p, Owner owner, const Matrix& m,
                        std::vector<ClipShape>& out, int nesting) {
    if (nesting > kMaxNesting || out.size() >= kMaxItems || !visit()) return;
    switch (movie_->kindOf(p.characterId)) {
        case CharacterKind::Shape:
            out.push_back({&movie_->shapes.at(p.characterId), m});
            break;
        case CharacterKind::Morph:
            out.push_back({morphAt(p.characterId, p.ratio), m});
            break;
        case CharacterKind::Text: {
            const Text& text = movie_->texts.at(p.characterId);
            for (const GlyphRun& run : text.runs) {
                auto font = movie_->fonts.find(run.fontId);
                if (font == movie_->fonts.end()) continue;
                const double s = run.height / font->second.emUnits;
                for (const GlyphRun::Glyph& g : run.glyphs)
                    if (g.index < font->second.glyphs.size())
                        out.push_back({&font->second.glyphs[g.index],
                                       m * text.matrix * translation(g.x, g.y) * scaling(s, s)});
            }
            break;
        }
        case CharacterKind::Sprite: {
            const int age = ageOf(owner, depth, p);
            const DisplayList list = spriteList(p.characterId, age);
            for (const auto& [childDepth, child] : list)
                if (child.visible && child.clipDepth == 0)
                    collectMask(childDepth, child, Owner{p.characterId, age}, m * child.matrix, out,
                                nesting + 1);
            break;
        }
        default:
            break;
    }
}

}  // namespace glow::swf
