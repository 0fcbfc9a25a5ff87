#include "core/signs/SignMessage.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace glow {

namespace {

using Element = SignMessage::Element;

bool isRecord(const Element& e) { return e.kind == Element::Record; }

Element makeRecord(const AttributeRecord& r, int gap) {
    Element e;
    e.kind = Element::Record;
    e.record = r;
    e.gap = gap;
    return e;
}

// Attributes as the family compares them: the 16 family has no size or flags.
AttributeRecord normalised(SignFamily family, AttributeRecord r) {
    if (family == SignFamily::Rows16) {
        r.size = 0;
        r.flags = 0;
    }
    return r;
}

// Typing at the end starts a new run when these differ.
bool differsForTyping(SignFamily family, const AttributeRecord& current, const AttributeRecord& inForce) {
    if (family == SignFamily::Rows16) return current.font != inForce.font || current.colour != inForce.colour;
    return (current.size & 0x0F) != (inForce.size & 0x0F) || current.font != inForce.font ||
           current.colour != inForce.colour || current.flags != inForce.flags;
}

// Drops the records that add nothing: a record standing directly before another record (the
// later one wins), then a record equal to the record before it. Glyph elements are content.
void dropRedundantRecords(std::vector<Element>& seq) {
    std::vector<Element> kept;
    kept.reserve(seq.size());
    for (Element& e : seq) {
        if (isRecord(e) && !kept.empty() && isRecord(kept.back())) kept.pop_back();
        kept.push_back(std::move(e));
    }
    seq.clear();
    std::optional<AttributeRecord> last;
    for (Element& e : kept) {
        if (isRecord(e)) {
            if (last && *last == e.record) continue;
            last = e.record;
        }
        seq.push_back(std::move(e));
    }
}

// Which characters of the text produce a glyph of their own: not a zero-width character and
// not the alef taken into a lam-alef.
std::vector<uint8_t> glyphProducers(const SignText& text) {
    std::vector<uint8_t> produces(text.size(), 1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (producesNoGlyph(text[i])) {
            produces[i] = 0;
            continue;
        }
        if (text[i] == cp1256::kLam && formsLamAlef(text, i)) {
            produces[i + 1] = 0;
            ++i;
        }
    }
    return produces;
}

// Moves the anchors for `removed` characters taken out at `at`, one character at a time as
// Backspace or Delete would: the inline graphics directly after a removed character go with it,
// of two records standing together there the first goes, and a record left with an empty run
// goes with the character.
void removeCharacters(std::vector<Element>& anchors, int at, int removed, int oldLength) {
    if (removed <= 0) return;
    std::vector<uint8_t> alive(anchors.size(), 1);
    std::vector<size_t> before;  // alive anchors standing directly before the next removed character
    size_t p = 0;
    while (p < anchors.size() && anchors[p].gap < at) ++p;
    while (p < anchors.size() && anchors[p].gap == at) before.push_back(p++);
    for (int s = 0; s < removed; ++s) {
        const int after = at + s + 1;  // gap right after the character removed in this step
        std::vector<size_t> list;
        while (p < anchors.size() && anchors[p].gap == after) list.push_back(p++);
        size_t i = 0;
        while (i < list.size()) {
            if (!isRecord(anchors[list[i]])) {
                alive[list[i]] = 0;
                list.erase(list.begin() + static_cast<long>(i));
                continue;
            }
            if (i + 1 < list.size()) {
                if (!isRecord(anchors[list[i + 1]])) {
                    alive[list[i + 1]] = 0;
                    list.erase(list.begin() + static_cast<long>(i + 1));
                } else {
                    alive[list[i]] = 0;
                    list.erase(list.begin() + static_cast<long>(i));
                }
                continue;
            }
            break;
        }
        const bool recordOrEndFollows = !list.empty() || after == oldLength;
        if (recordOrEndFollows && !before.empty() && isRecord(anchors[before.back()])) {
            alive[before.back()] = 0;
            before.pop_back();
        }
        before.insert(before.end(), list.begin(), list.end());
    }
    std::vector<Element> kept;
    kept.reserve(anchors.size());
    for (size_t i = 0; i < anchors.size(); ++i) {
        if (!alive[i]) continue;
        Element e = anchors[i];
        if (e.gap > at + removed)
            e.gap -= removed;
        else if (e.gap > at)
            e.gap = at;
        kept.push_back(e);
    }
    anchors = std::move(kept);
}

// Moves the anchors for `inserted` characters put in at `at` of a text of `length` characters.
// At the end everything stays before the new text. At the start the records leading the
// stream stay, so the new characters take their attributes. Elsewhere the graphics in front of
// the first record stay and that record moves on: the new text joins the run on its left.
void insertCharacters(std::vector<Element>& anchors, int at, int inserted, int length) {
    if (inserted <= 0 || at >= length) return;
    bool staying = true;
    for (Element& e : anchors) {
        if (e.gap < at) continue;
        if (e.gap > at) {
            e.gap += inserted;
            continue;
        }
        if (staying) staying = at == 0 ? isRecord(e) : !isRecord(e);
        if (!staying) e.gap += inserted;
    }
}

// Index of the first anchor standing at `gap` or later.
size_t firstAnchorAt(const std::vector<Element>& anchors, int gap) {
    size_t i = 0;
    while (i < anchors.size() && anchors[i].gap < gap) ++i;
    return i;
}

// Re-attributes the word at the caret (the run of the record governing the character right of
// the caret, bounded by the last space left of the caret and the first space at least two
// characters right of it that no record follows).
void reattributeWord(SignFamily family, std::vector<Element>& anchors, const SignText& text, int caret,
                     const AttributeRecord& chosen) {
    const int length = static_cast<int>(text.size());
    if (caret < 0 || caret >= length) return;
    int runRecord = -1;
    for (size_t i = 0; i < anchors.size(); ++i)
        if (isRecord(anchors[i]) && anchors[i].gap <= caret) runRecord = static_cast<int>(i);
    if (runRecord < 0) return;
    const AttributeRecord old = anchors[runRecord].record;
    const int runStart = anchors[runRecord].gap;
    int runEnd = length;
    for (size_t i = runRecord + 1; i < anchors.size(); ++i)
        if (isRecord(anchors[i])) {
            runEnd = anchors[i].gap;
            break;
        }
    auto recordAt = [&anchors](int gap) {
        return std::any_of(anchors.begin(), anchors.end(),
                           [gap](const Element& e) { return e.gap == gap && isRecord(e); });
    };
    int leftSpace = -1;
    for (int i = caret - 1; i >= runStart; --i)
        if (text[i] == cp1256::kSpace) {
            leftSpace = i;
            break;
        }
    int rightSpace = -1;
    for (int j = caret + 1; j < runEnd; ++j)
        if (text[j] == cp1256::kSpace && !recordAt(j + 1)) {
            rightSpace = j;
            break;
        }
    AttributeRecord fresh = normalised(family, chosen);
    if (rightSpace >= 0)
        anchors.insert(anchors.begin() + static_cast<long>(firstAnchorAt(anchors, rightSpace + 1)),
                       makeRecord(old, rightSpace + 1));
    if (leftSpace >= 0) {
        anchors.insert(anchors.begin() + static_cast<long>(firstAnchorAt(anchors, leftSpace + 1)),
                       makeRecord(fresh, leftSpace + 1));
    } else {
        if (family == SignFamily::Rows32)
            fresh.size = static_cast<uint8_t>((old.size & 0x80) | (fresh.size & 0x0F));
        anchors[runRecord].record = fresh;
    }
}

// Puts inline graphic n at the caret: after the last character with the current attributes (a
// record first when they are not in force), directly after the character left of the caret,
// or after the records leading the stream when the caret is at the start.
void insertGraphic(std::vector<Element>& anchors, int length, int caret, uint8_t n,
                   const AttributeRecord& current, bool streamHasRecord, const AttributeRecord& inForce) {
    Element g;
    g.kind = Element::Graphic;
    g.value = n;
    if (caret >= length) {
        g.gap = length;
        if (!streamHasRecord || current.font != inForce.font || current.colour != inForce.colour)
            anchors.push_back(makeRecord(current, length));
        anchors.push_back(g);
        return;
    }
    const int gap = std::max(caret, 0);
    g.gap = gap;
    size_t i = firstAnchorAt(anchors, gap);
    if (gap == 0)
        while (i < anchors.size() && anchors[i].gap == 0 && isRecord(anchors[i])) ++i;
    anchors.insert(anchors.begin() + static_cast<long>(i), g);
}

// The kept anchors interleaved with the characters that will show a glyph, so the redundancy
// rules see which records stand directly together.
std::vector<Element> withGlyphPlaceholders(const std::vector<Element>& anchors,
                                           const std::vector<uint8_t>& produces) {
    std::vector<Element> seq;
    seq.reserve(anchors.size() + produces.size());
    size_t a = 0;
    for (int g = 0; g <= static_cast<int>(produces.size()); ++g) {
        while (a < anchors.size() && anchors[a].gap == g) seq.push_back(anchors[a++]);
        if (g < static_cast<int>(produces.size()) && produces[g]) {
            Element e;
            e.gap = g;
            seq.push_back(e);
        }
    }
    while (a < anchors.size()) seq.push_back(anchors[a++]);  // anchors past the text (none expected)
    return seq;
}

struct RebuildState {
    SignFamily family = SignFamily::Rows16;
    std::vector<Element> out;
    AttributeRecord inForce;
    bool hasInForce = false;
    bool digitSet = true;
    uint8_t persianRun = 0;
    uint8_t englishRun = 0;

    bool englishInForce() const { return hasInForce && isEnglishFont(family, inForce.font); }

    // A record from the user (kept, or written with the current attributes).
    void writeRecord(const AttributeRecord& r, int gap) {
        out.push_back(makeRecord(r, gap));
        inForce = r;
        hasInForce = true;
        digitSet = isEnglishFont(family, r.font);
        if (digitSet)
            englishRun = r.font;
        else
            persianRun = r.font;
    }
    // A record the script of the next glyph needs; the digit set stays.
    void writeAutomatic(uint8_t font, int gap) {
        AttributeRecord r = inForce;
        r.font = font;
        if (family == SignFamily::Rows16) r.size = r.flags = 0;
        out.push_back(makeRecord(r, gap));
        inForce = r;
    }
};

}  // namespace

size_t streamCapacity(SignFamily family) { return family == SignFamily::Rows16 ? 65536 : 1048576; }
uint8_t firstEnglishFont(SignFamily family) { return family == SignFamily::Rows16 ? 10 : 9; }
size_t recordSize(SignFamily family) { return family == SignFamily::Rows16 ? 3 : 7; }

bool isEnglishFont(SignFamily family, uint8_t font) {
    if (family == SignFamily::Rows16) return (font & 0x3F) >= 10;
    return font >= 9;
}

int colourGroupOf(uint8_t colourCode) {
    int group = 0;
    for (int g = 0; g < kColourGroups; ++g)
        if (ColourGroupBase[g] <= colourCode) group = g;
    return group;
}

TextEdit findTextEdit(const SignText& oldText, const SignText& newText, int caret) {
    const int n0 = static_cast<int>(oldText.size());
    const int n1 = static_cast<int>(newText.size());
    const int shorter = std::min(n0, n1);
    int p = 0;
    while (p < shorter && oldText[p] == newText[p]) ++p;
    int suffix = 0;
    while (suffix < shorter && oldText[n0 - 1 - suffix] == newText[n1 - 1 - suffix]) ++suffix;
    if (p == n0 && n0 == n1) return TextEdit{n0, 0, 0};
    if (p + suffix >= shorter) {
        // Only characters added or only taken away: any place between the longest common
        // suffix and the longest common prefix fits; the caret after the edit picks it.
        if (n1 > n0) {
            const int d = n1 - n0;
            return TextEdit{std::clamp(caret - d, n0 - suffix, p), 0, d};
        }
        const int d = n0 - n1;
        return TextEdit{std::clamp(caret, n1 - suffix, p), d, 0};
    }
    const int s = std::min(suffix, shorter - p);
    return TextEdit{p, n0 - p - s, n1 - p - s};
}

SignMessage::SignMessage(SignFamily family) : family_(family) { reset(); }

void SignMessage::reset() {
    text_.clear();
    elements_.clear();
    holdsText_ = true;
    englishDigitSet = true;
    if (family_ == SignFamily::Rows32) {
        inForce_ = AttributeRecord{1, 9, 0, 0};
        hasInForce_ = true;
        elements_.push_back(makeRecord(inForce_, 0));
    } else {
        inForce_ = AttributeRecord{0, firstEnglishFont(family_), 0, 0};
        hasInForce_ = false;
    }
    message_ = serializeStream(family_, elements_);
    display_ = DisplayStream(family_, elements_);
}

Status SignMessage::setPictureMessage(std::vector<uint8_t> bytes) {
    if (bytes.size() > streamCapacity(family_))
        return makeError(ErrorCode::NoRoom, "The picture does not fit the message.");
    text_.clear();
    elements_.clear();
    message_ = bytes;
    display_ = std::move(bytes);
    holdsText_ = false;
    hasInForce_ = false;
    return {};
}

std::optional<CaretAttributes> SignMessage::attributesAtCaret(int caret) const {
    if (!holdsText_) return std::nullopt;
    const Element* governing = nullptr;
    const int left = caret - 1;
    for (const Element& e : elements_) {
        if (!isRecord(e)) continue;
        if (!governing) {
            governing = &e;
            if (left < 0) break;
            continue;
        }
        if (e.gap <= left) governing = &e;
    }
    if (!governing) return std::nullopt;
    CaretAttributes a;
    a.record = governing->record;
    const AttributeRecord& r = a.record;
    if (family_ == SignFamily::Rows16) {
        a.fontNumber = r.font & 0x3F;
        a.invertColor1 = (r.font & 0x80) != 0;
        a.invertColor2 = (r.font & 0x40) != 0;
        if (!text_.empty()) a.englishMode = isEnglishFont(family_, r.font);
    } else {
        a.fontNumber = r.font;
        a.size = r.size & 0x0F;
        a.invertColor1 = (r.flags & 0x80) != 0;
        a.invertColor2 = (r.flags & 0x40) != 0;
        if (text_.empty()) a.englishMode = isEnglishFont(family_, r.font);
    }
    a.colourGroup = colourGroupOf(r.colour);
    a.colourType = r.colour - ColourGroupBase[a.colourGroup];
    return a;
}

std::vector<uint8_t> serializeStream(SignFamily family, const std::vector<Element>& elements) {
    std::vector<uint8_t> bytes;
    bytes.reserve(elements.size() + 8);
    for (const Element& e : elements) {
        switch (e.kind) {
            case Element::Glyph:
                bytes.push_back(e.value);
                break;
            case Element::Graphic:
                bytes.insert(bytes.end(), {stream::kGraphic, e.value, stream::kGraphic});
                break;
            case Element::Record:
                if (family == SignFamily::Rows16)
                    bytes.insert(bytes.end(), {stream::kRecord, e.record.font, e.record.colour});
                else
                    bytes.insert(bytes.end(), {stream::kRecord, e.record.size, e.record.font, e.record.colour,
                                               e.record.flags, 0, 0});
                break;
        }
    }
    bytes.push_back(stream::kEnd);
    return bytes;
}

std::vector<size_t> displayOrder(const std::vector<Element>& elements,
                                 const std::function<bool(const AttributeRecord&)>& englishRecord) {
    // Everything in place except English runs, which are written back into their own place
    // segment by segment in reverse, each segment (a record and what follows it up to the next
    // record) with its elements reversed.
    std::vector<size_t> order;
    order.reserve(elements.size());
    const size_t n = elements.size();
    bool english = false;
    size_t i = 0;
    auto isRunContent = [&elements](size_t k) {
        const Element& e = elements[k];
        if (e.kind == Element::Graphic) return true;
        return e.kind == Element::Glyph && (e.value == glyph::kSpace || glyph::isEnglish(e.value));
    };
    while (i < n) {
        const Element& e = elements[i];
        if (isRecord(e)) {
            english = englishRecord(e.record);
            // A record opens a run when it governs English content that follows it directly.
            if (!(english && i + 1 < n && isRunContent(i + 1))) {
                order.push_back(i++);
                continue;
            }
        } else if (!(english && isRunContent(i))) {
            order.push_back(i++);
            continue;
        }
        // The run: from here over English glyphs, spaces, graphics and the records among them, up
        // to the last English glyph, or space or graphic under an English font, before a Persian
        // glyph or the end. Spaces under a Persian font between two English parts belong to the
        // run; those after its last English part stay in place with their record.
        const size_t begin = i;
        size_t end = i;
        bool runEnglish = english;
        for (size_t k = i; k < n; ++k) {
            const Element& r = elements[k];
            if (isRecord(r)) {
                runEnglish = englishRecord(r.record);
                continue;
            }
            if (r.kind == Element::Glyph && glyph::isPersian(r.value)) break;
            const bool englishPart =
                (r.kind == Element::Glyph && glyph::isEnglish(r.value)) || (runEnglish && isRunContent(k));
            if (englishPart) end = k + 1;
        }
        for (size_t k = begin; k < end; ++k)
            if (isRecord(elements[k])) english = englishRecord(elements[k].record);
        std::vector<std::pair<size_t, size_t>> segments;  // [from, to)
        for (size_t k = begin; k < end;) {
            size_t to = k + 1;
            while (to < end && !isRecord(elements[to])) ++to;
            segments.emplace_back(k, to);
            k = to;
        }
        for (auto seg = segments.rbegin(); seg != segments.rend(); ++seg) {
            size_t from = seg->first;
            if (isRecord(elements[from])) order.push_back(from++);
            for (size_t k = seg->second; k > from; --k) order.push_back(k - 1);
        }
        i = end;
    }
    return order;
}

std::vector<Element> reverseEnglishRuns(SignFamily family, const std::vector<Element>& elements) {
    const std::vector<size_t> order =
        displayOrder(elements, [family](const AttributeRecord& r) { return isEnglishFont(family, r.font); });
    std::vector<Element> reordered;
    reordered.reserve(elements.size());
    for (size_t k : order) reordered.push_back(elements[k]);
    return reordered;
}

std::vector<Element> reverseNumbers(const std::vector<Element>& elements) {
    // A number is a run of Persian digits with the records standing between them, taken
    // together with the records directly before and after it. A lone separator (. , : / - +)
    // between two of its digits belongs to it, so a decimal, a time or a date turns round as
    // one piece; two separators together, one at either end, a space or a graphic end it.
    // It is written back into its place with its glyphs reversed and a record wherever the
    // attributes change from one shown glyph to the next, then the record in force after the
    // number when the last shown glyph left another in force. A number typed in one run comes
    // out reversed with its records where they were; one with a change inside needs up to two
    // records more.
    const size_t n = elements.size();
    auto isDigit = [&elements](size_t k) {
        return elements[k].kind == Element::Glyph && glyph::isPersianDigit(elements[k].value);
    };
    auto digitFollows = [&](size_t k) {
        while (k < n && isRecord(elements[k])) ++k;
        return k < n && isDigit(k);
    };
    auto inNumber = [&](size_t k) {
        if (isDigit(k)) return true;
        return elements[k].kind == Element::Glyph && glyph::isNumberSeparator(elements[k].value) &&
               digitFollows(k + 1);
    };
    std::vector<Element> out;
    out.reserve(elements.size() + 4);
    const Element* inForce = nullptr;
    for (size_t i = 0; i < n;) {
        size_t first = i;
        while (first < n && isRecord(elements[first])) ++first;
        if (first == n || !isDigit(first)) {
            for (const size_t to = std::min(first + 1, n); i < to; ++i) {
                if (isRecord(elements[i])) inForce = &elements[i];
                out.push_back(elements[i]);
            }
            continue;
        }
        std::vector<std::pair<size_t, const Element*>> glyphs;  // a glyph and the record governing it
        const Element* governing = inForce;
        size_t end = i;
        for (; end < n; ++end) {
            if (isRecord(elements[end]))
                governing = &elements[end];
            else if (inNumber(end))
                glyphs.emplace_back(end, governing);
            else
                break;
        }
        const Element* shown = inForce;
        auto show = [&out, &shown](const Element* record) {
            if (record && (!shown || shown->record != record->record)) {
                out.push_back(*record);
                shown = record;
            }
        };
        for (auto g = glyphs.rbegin(); g != glyphs.rend(); ++g) {
            show(g->second);
            out.push_back(elements[g->first]);
        }
        show(governing);
        inForce = governing;
        i = end;
    }
    return out;
}

std::vector<uint8_t> DisplayStream(SignFamily family, const std::vector<Element>& elements) {
    return serializeStream(family, reverseNumbers(reverseEnglishRuns(family, elements)));
}

Status EncodeMessage(SignMessage& message, const EncodeRequest& request) {
    const SignFamily family = message.family_;
    const SignText& text = request.text;
    const int length = static_cast<int>(text.size());
    const AttributeRecord current = normalised(family, request.current);

    // 1. The anchors of the old message; a picture message holds none.
    std::vector<Element> anchors;
    SignText emptyText;
    const SignText& oldText = message.holdsText_ ? message.text_ : emptyText;
    if (message.holdsText_)
        for (const Element& e : message.elements_)
            if (e.kind != Element::Glyph) anchors.push_back(e);

    // 2. Move them for the edit found between the old and the new text.
    const int caret = std::clamp(request.caret, 0, length);
    const TextEdit edit = findTextEdit(oldText, text, caret);
    const int oldLength = static_cast<int>(oldText.size());
    removeCharacters(anchors, edit.at, edit.removed, oldLength);
    if (edit.removed > 0 && oldLength - edit.removed == 0) anchors.clear();  // the text became empty
    insertCharacters(anchors, edit.at, edit.inserted, oldLength - edit.removed);
    const bool typedAtEnd = edit.inserted > 0 && edit.at == oldLength - edit.removed && caret == length;

    if (request.kind == EditRequest::ReattributeWord) reattributeWord(family, anchors, text, caret, current);
    if (request.kind == EditRequest::InsertGraphic && family == SignFamily::Rows16)
        insertGraphic(anchors, length, caret, request.graphic, current,
                      message.hasInForce_ && !anchors.empty(), message.inForce_);

    // 3. Drop redundant records among the kept anchors.
    const std::vector<uint8_t> produces = glyphProducers(text);
    {
        std::vector<Element> seq = withGlyphPlaceholders(anchors, produces);
        dropRedundantRecords(seq);
        anchors.clear();
        for (Element& e : seq)
            if (e.kind != Element::Glyph) anchors.push_back(e);
    }

    // 4. Rebuild the message from the text, writing the anchors where they stand.
    RebuildState st;
    st.family = family;
    st.englishRun = firstEnglishFont(family);
    st.digitSet = message.englishDigitSet;
    st.out.reserve(static_cast<size_t>(length) + anchors.size() + 8);
    auto ensureFirstRecord = [&](int gap) {
        if (!st.hasInForce) st.writeRecord(current, gap);
    };
    size_t a = 0;
    bool newRunPending = typedAtEnd;
    for (int g = 0; g <= length; ++g) {
        while (a < anchors.size() && anchors[a].gap <= g) {
            const Element& e = anchors[a++];
            if (isRecord(e)) {
                st.writeRecord(e.record, e.gap);
            } else {
                ensureFirstRecord(e.gap);
                st.out.push_back(e);
            }
        }
        if (g == length) break;
        if (!produces[g]) continue;
        ensureFirstRecord(g);
        if (newRunPending && g >= edit.at) {
            newRunPending = false;
            if (differsForTyping(family, current, st.inForce)) st.writeRecord(current, g);
        }
        uint8_t code = ShapeGlyph(text, static_cast<size_t>(g), st.digitSet);
        if (code != glyph::kSpace) {
            const bool english = st.englishInForce();
            if (code < glyph::kFirstEnglish && english)
                st.writeAutomatic(st.persianRun, g);
            else if (code >= glyph::kFirstEnglish && !english)
                st.writeAutomatic(st.englishRun, g);
        }
        if (g + 1 < length && code == glyph::kLamInitial && !produces[g + 1] &&
            (text[g + 1] == cp1256::kAlef || text[g + 1] == cp1256::kAlefMadda))
            code = glyph::kLamAlef;
        Element ge;
        ge.value = code;
        ge.gap = g;
        st.out.push_back(ge);
    }
    while (a < anchors.size()) {
        const Element& e = anchors[a++];
        if (isRecord(e))
            st.writeRecord(e.record, e.gap);
        else
            st.out.push_back(e);
    }
    dropRedundantRecords(st.out);

    // 5. The streams, refused whole when they would not fit.
    std::vector<uint8_t> bytes = serializeStream(family, st.out);
    std::vector<uint8_t> display = DisplayStream(family, st.out);
    if (bytes.size() > streamCapacity(family) || display.size() > streamCapacity(family))
        return makeError(ErrorCode::NoRoom, "The message is too long.");
    message.display_ = std::move(display);
    message.message_ = std::move(bytes);
    message.elements_ = std::move(st.out);
    message.text_ = text;
    message.holdsText_ = true;
    message.englishDigitSet = st.digitSet;
    message.hasInForce_ = false;
    for (auto it = message.elements_.rbegin(); it != message.elements_.rend(); ++it)
        if (isRecord(*it)) {
            message.inForce_ = it->record;
            message.hasInForce_ = true;
            break;
        }
    return {};
}

}  // namespace glow
