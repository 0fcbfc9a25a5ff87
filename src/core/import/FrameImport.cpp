/*
 * Imports frames from a FrameSource into the document. "New Movie" appends them after the existing
 * frames; the other modes combine each source frame with a document frame in a range (foreground
 * overlay, background overlay or mix) and write the result back in place. run picks the loop, and
 * FrameSink decides whether results go straight to the frame store, through a GeneratorFrames
 * appender or into a preview movie. Each loop decodes, transforms, applies the grey type and
 * encodes one frame at a time, reporting progress and asking the delegate whether to continue.
 * ImportOutcome collects the frames written and whether the run was capped, stopped early or
 * failed.
 */
#include "core/import/FrameImport.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/effects/ChannelCurves.h"
#include "core/effects/FrameCodec.h"
#include "core/effects/FrameRoutines.h"

namespace glow {

Color applyGreyType(Color c, GreyType type) {
    if (type == GreyType::None) return c;
    // The truncated mean of the channels; e.g. (255, 0, 128) gives 383 / 3 = 127.
    const auto w = static_cast<uint8_t>((redOf(c) + greenOf(c) + blueOf(c)) / 3);
    switch (type) {
        case GreyType::White:
            return makeColor(w, w, w);
        case GreyType::Red:
            return makeColor(w, 0, 0);
        case GreyType::Green:
            return makeColor(0, w, 0);
        case GreyType::Blue:
            return makeColor(0, 0, w);
        case GreyType::Yellow:
            return makeColor(w, w, 0);
        case GreyType::Fuchsia:
            return makeColor(w, 0, w);
        case GreyType::Aqua:
            return makeColor(0, w, w);
        case GreyType::None:
            break;
    }
    return c;
}

namespace {

// mixPixel for one rate and filter as a 256 x 256 table (overlay byte high, document byte
// low): the non-linear curve costs an arctangent per call, a frame has up to 150,000 bytes.
class MixTable {
  public:
    // 65,536 entries are built once per table, after which each channel byte costs one lookup.
    MixTable(int rate, bool nonLinear) : table_(256 * 256) {
        for (int g = 0; g < 256; ++g)
            for (int f = 0; f < 256; ++f)
                table_[static_cast<size_t>(g) << 8 | static_cast<size_t>(f)] =
                    mixPixel(static_cast<uint8_t>(g), static_cast<uint8_t>(f), rate, nonLinear);
    }
    uint8_t operator()(uint8_t g, uint8_t f) const { return table_[static_cast<size_t>(g) << 8 | f]; }

  private:
    std::vector<uint8_t> table_;
};

// Only the area the two pictures share is mixed; the rest of work keeps its pixels. source
// supplies g and work supplies f.
void mixWithTable(Picture& work, const Picture& source, const MixTable& mix) {
    const int w = std::min(work.width, source.width), h = std::min(work.height, source.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color g = source.at(x, y), f = work.at(x, y);
            work.at(x, y) =
                makeColor(mix(redOf(g), redOf(f)), mix(greenOf(g), greenOf(f)), mix(blueOf(g), blueOf(f)));
        }
}

// The eight neighbours of every lit cell of `lit` become black in `target`.
void blackHalo(const Picture& lit, Picture& target) {
    // The halo is limited to the shared area, so a lit cell on its edge only blackens neighbours
    // inside both pictures.
    const int w = std::min(lit.width, target.width), h = std::min(lit.height, target.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!isBright(lit.at(x, y))) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < w && ny < h) target.at(nx, ny) = 0;
                }
        }
}

// "New Movie" cells: grey type, then the non-linear curve; the encoder thresholds on/off types.
void prepareNewFrame(Picture& picture, GreyType grey, bool nonLinear) {
    // Skips the pass when neither step would change a pixel.
    if (grey == GreyType::None && !nonLinear) return;
    for (Color& c : picture.pixels) {
        c = applyGreyType(c, grey);
        if (nonLinear)
            c = makeColor(nonLinearLevel(redOf(c)), nonLinearLevel(greenOf(c)), nonLinearLevel(blueOf(c)));
    }
}

void applyGrey(Picture& picture, GreyType grey) {
    if (grey == GreyType::None) return;
    for (Color& c : picture.pixels) c = applyGreyType(c, grey);
}

// Where a run's frames go: appended to FrameStore, written back over their own frame, or
// appended to a preview movie.
class FrameSink {
  public:
    // A preview always goes to a movie, whatever append says; a range import without preview keeps
    // neither member and writes in place.
    FrameSink(Document& doc, bool preview, bool append) : doc_(doc), append_(append) {
        if (preview)
            movie_.emplace(doc, PreviewMovie::kDialogClear);
        else if (append)
            frames_ = std::make_unique<GeneratorFrames>(doc);
    }
    // Caps a run to what the destination can take; writing in place needs no room, so wanted comes
    // back unchanged.
    uint64_t fitting(uint64_t wanted) const {
        if (movie_) return previewFramesThatFit(doc_, wanted);
        return append_ ? framesThatFit(doc_, wanted) : wanted;
    }
    // documentFrame matters only for in-place writes; appended and preview frames go after the
    // last one.
    Status write(const Picture& picture, uint32_t documentFrame) {
        if (movie_) return movie_->append(picture, EncodeRule::OnOffThreshold);
        if (frames_) return frames_->appendPicture(picture, EncodeRule::OnOffThreshold);
        encodeStoreFrame(picture, doc_.frameStore(), doc_.geometry(), documentFrame,
                         EncodeRule::OnOffThreshold);
        return {};
    }
    void finish() {
        // Only the GeneratorFrames path has a finishing call.
        if (frames_) frames_->finishAppending();
    }

  private:
    Document& doc_;
    bool append_;
    std::optional<PreviewMovie> movie_;
    std::unique_ptr<GeneratorFrames> frames_;
};

// Without a delegate the run never stops early.
bool keepGoing(ImportDelegate* delegate) { return !delegate || delegate->keepGoing(); }

void runNewMovie(Document& doc, FrameSource& source, const ImportSettings& s, ImportDelegate* delegate,
                 FrameSink& sink, ImportOutcome& out) {
    const auto n = static_cast<uint64_t>(source.frameCount());
    const uint64_t fit = sink.fitting(n);
    // capped records that fewer frames fit than the source has.
    out.capped = fit < n;
    Picture picture;
    for (uint64_t k = 0; k < fit; ++k) {
        if (Status got = source.frame(static_cast<int>(k), doc.width(), doc.height(), picture); !got) {
            out.error = got.error();
            break;
        }
        prepareNewFrame(picture, s.grey, s.nonLinear);
        // A refused write counts as capped, not as an error.
        if (Status put = sink.write(picture, 0); !put) {
            out.capped = true;
            break;
        }
        ++out.frames;
        if (s.newMovieProgress && delegate)
            delegate->progress(n > 1 ? static_cast<int>(k * 100 / (n - 1)) : 100);
        if (!keepGoing(delegate)) {
            // stopped is set only when frames remained, so a stop after the last frame counts as
            // complete.
            out.stopped = k + 1 < fit;
            break;
        }
    }
    // Reached after every exit from the loop, so finishAppending also runs after an error, a cap
    // or a stop.
    sink.finish();
}

void runRange(Document& doc, FrameSource& source, const ImportSettings& s, ImportDelegate* delegate,
              FrameSink& sink, ImportOutcome& out) {
    const int n = source.frameCount();
    const auto count = static_cast<uint32_t>(std::max(doc.frameCount(), 0));
    // An empty document, or First past its end, writes nothing.
    if (count == 0 || s.first >= count) return;
    // e.g. 10 frames, First 2, Last 50: last clamps to 9, giving eight frames.
    uint64_t last = std::min<uint64_t>(s.last, count - 1);
    // The foreground overlay runs over as many frames as the movie has, whatever Last says,
    // and never past the document's last frame.
    if (s.mode == ImportMode::OverlayForeground)
        last = std::min<uint64_t>(uint64_t{s.first} + n - 1, count - 1);
    // Covers First above Last; without this, last - s.first + 1 below would wrap around as
    // unsigned.
    if (last < s.first) return;
    const uint64_t total = sink.fitting(last - s.first + 1);
    out.capped = total < last - s.first + 1;
    std::optional<MixTable> mix;
    if (s.mode == ImportMode::Mix) mix.emplace(s.mixRate, s.nonLinear);
    Picture work, picture;
    for (uint64_t k = 0; k < total; ++k) {
        const auto i = static_cast<uint32_t>(s.first + k);
        // The other modes loop the movie: with n = 3, frames First to First + 4 take source frames
        // 0, 1, 2, 0, 1.
        const int sourceFrame = s.mode == ImportMode::OverlayForeground
                                    ? static_cast<int>(k)
                                    : static_cast<int>(k % static_cast<uint64_t>(n));
        if (Status got = source.frame(sourceFrame, doc.width(), doc.height(), picture); !got) {
            out.error = got.error();
            break;
        }
        // The existing document frame is decoded and combined with the source frame, so the result
        // depends on that frame's current content.
        decodeStoreFrame(doc.frameStore(), doc.geometry(), i, work);
        switch (s.mode) {
            case ImportMode::OverlayForeground:
                overlayForeground(work, picture);
                break;
            case ImportMode::OverlayBackground:
                overlayBackground(work, picture);
                break;
            case ImportMode::Mix:
                mixWithTable(work, picture, *mix);
                break;
            case ImportMode::NewMovie:
                break;
        }
        // The grey type is applied after combining, to the whole frame.
        applyGrey(work, s.grey);
        if (Status put = sink.write(work, i); !put) {
            out.capped = true;
            break;
        }
        ++out.frames;
        // Counts the frames done out of total, reaching 100 on the last one.
        if (delegate) delegate->progress(static_cast<int>((k + 1) * 100 / total));
        if (!keepGoing(delegate)) {
            out.stopped = k + 1 < total;
            break;
        }
    }
}

ImportOutcome run(Document& doc, FrameSource& source, const ImportSettings& s, ImportDelegate* delegate,
                  bool preview) {
    ImportOutcome out;
    // Without a document, or with an empty source, nothing is written and out keeps its defaults.
    if (!doc.exists() || source.frameCount() <= 0) return out;
    const bool newMovie = s.mode == ImportMode::NewMovie;
    // New Movie is the only appending mode; the other modes write back over document frames or
    // into the preview.
    FrameSink sink(doc, preview, newMovie);
    if (newMovie)
        runNewMovie(doc, source, s, delegate, sink, out);
    else
        runRange(doc, source, s, delegate, sink, out);
    return out;
}

}  // namespace

void mixFrame(Picture& work, const Picture& source, int rate, bool nonLinear) {
    // The table is built on every call, so even a single frame pays for 65,536 mixPixel calls.
    mixWithTable(work, source, MixTable(rate, nonLinear));
}

void overlayForeground(Picture& work, const Picture& source) {
    // The halo blackens the eight cells around each bright source pixel before those pixels are
    // copied, so they stand on a black border.
    blackHalo(source, work);
    const int w = std::min(work.width, source.width), h = std::min(work.height, source.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isBright(source.at(x, y))) work.at(x, y) = source.at(x, y);
}

void overlayBackground(Picture& work, Picture& source) {
    // The roles are swapped: the work frame's bright cells blacken their neighbours in source,
    // which this function modifies.
    blackHalo(work, source);
    const int w = std::min(work.width, source.width), h = std::min(work.height, source.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A bright work pixel is kept by copying it into source first, since the next line
            // overwrites work with source.
            if (isBright(work.at(x, y))) source.at(x, y) = work.at(x, y);
            // Every work pixel ends up as source's, so dark work cells show the source behind the
            // kept bright ones.
            work.at(x, y) = source.at(x, y);
        }
}

ImportOutcome importFrames(Document& doc, FrameSource& source, const ImportSettings& settings,
                           ImportDelegate* delegate) {
    return run(doc, source, settings, delegate, false);
}

ImportOutcome previewImport(Document& doc, FrameSource& source, const ImportSettings& settings,
                            ImportDelegate* delegate) {
    return run(doc, source, settings, delegate, true);
}

}  // namespace glow
