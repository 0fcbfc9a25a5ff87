/*
 * Builds the byte packets the sign players run, and reads them back. A 16-family packet holds a
 * 20-byte header, one page and its 10 list bytes, then, when BMP Scroll entries name slots, a
 * five-entry picture table followed by those slots. A 32-family packet holds a 40-byte header, one
 * message, its effect slots with repeat and pause, and ten trailing 0xFF bytes. The builders first
 * cut the display stream to its own length, check that the result fits the player's buffer, and
 * then copy it into a buffer prefilled with 0xFF. The readers walk the same layout and reject
 * lengths or offsets that run past the packet.
 */
#include "core/signs/ProgramPacket.h"

#include <algorithm>

#include "core/signs/EffectCatalog.h"
#include "core/signs/SignMessage.h"

namespace glow {

namespace {

constexpr size_t kPage16 = 20;
constexpr size_t kMessage32 = 40;
// The packet is at least this long. Everything past the written bytes stays 0xFF, and a longer
// program grows the buffer to its end.
constexpr size_t kPrefill16 = 1601;
constexpr size_t kPrefill32 = 3601;
constexpr size_t kPreviewPrefill16 = 601;
constexpr size_t kPreviewPrefill32 = 1301;

Error malformed(const char* what) { return makeError(ErrorCode::BadFile, what); }
Error tooLong() { return makeError(ErrorCode::NoRoom, "The program is too long for the sign player."); }

// Length of a text stream from `offset` through its end byte, walking records and graphics.
Result<size_t> textLength(std::span<const uint8_t> bytes, size_t offset, SignFamily family) {
    // A record marker skips a whole record, marker included. On Rows16 a graphic marker skips
    // itself and two more bytes.
    const size_t record = recordSize(family);
    size_t i = offset;
    while (i < bytes.size()) {
        const uint8_t b = bytes[i];
        // The length includes the end byte: an end byte at 52 for offset 40 gives 13.
        if (b == stream::kEnd) return i + 1 - offset;
        if (b == stream::kRecord)
            i += record;
        else if (b == stream::kGraphic && family == SignFamily::Rows16)
            i += 3;
        else
            ++i;
    }
    return malformed("The message has no end.");
}

// Both tests need a first byte other than 0xFF and the 0x80 flag, which a page carries in byte 2
// and a message in byte 1.
bool isGraphicPage(const std::vector<uint8_t>& s) { return s.size() >= 3 && s[0] != 0xFF && (s[2] & 0x80); }
bool isImageMessage(const std::vector<uint8_t>& s) { return s.size() >= 2 && s[0] != 0xFF && (s[1] & 0x80); }

Result<size_t> imageMessageLength(std::span<const uint8_t> m) {
    if (m.size() < 7) return malformed("The image message is cut short.");
    const int top = m[2], left = m[3], bottom = m[4];
    const int right = m[5] == 0 ? 256 : m[5];
    // The right byte holds X2+1, so right equals left only for an empty area.
    if (bottom < top || right < left) return malformed("The image message has no area.");
    const size_t planes = m[6] == 0 ? 1 : 2;
    const size_t length =
        7 + static_cast<size_t>(right - left) * static_cast<size_t>((bottom - top) / 8) * planes;
    if (length > m.size()) return malformed("The image message is cut short.");
    return length;
}

// Little-endian: the low byte is at `at` and the high byte at `at + 1`.
void put16(std::vector<uint8_t>& b, size_t at, size_t value) {
    b[at] = static_cast<uint8_t>(value & 0xFF);
    b[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void writeHeader32(std::vector<uint8_t>& b, int signWidth, int signHeight) {
    // Byte 1 is the message count readSignProgram32 loops over.
    b[1] = 1;
    b[6] = static_cast<uint8_t>(signHeight & 0xFF);
    b[7] = static_cast<uint8_t>(signWidth & 0xFF);
    b[8] = static_cast<uint8_t>((signWidth >> 8) & 0xFF);
    b[11] = 13;
    b[12] = 0;
    b[13] = 0;
}

// The total length goes into bytes 2-3 and, as its third byte, 9, where the player reads it.
void writeLength32(std::vector<uint8_t>& b, size_t end) {
    put16(b, 2, end);
    b[9] = static_cast<uint8_t>((end >> 16) & 0xFF);
}

std::vector<uint8_t> prefilled(size_t prefill, size_t end) {
    // A program longer than the prefill sets the size itself.
    return std::vector<uint8_t>(std::max(prefill, end), 0xFF);
}

}  // namespace

Result<std::vector<uint8_t>> packetPage16(const std::vector<uint8_t>& s) {
    if (isGraphicPage(s)) {
        if (s.size() < 13) return malformed("The window-font page is cut short.");
        // Bytes 3-4 give the page's total length, and byte 12 gives how many header bytes come
        // before the column data at offset 13.
        const size_t total = s[3] | (s[4] << 8);
        const size_t columns = 13 + static_cast<size_t>(s[12]);
        if (total > s.size() || columns + 2 > total) return malformed("The window-font page is cut short.");
        const size_t last = s[columns] | (s[columns + 1] << 8);
        // The column data is a 2-byte last index and then 2 bytes per column. With s[12] 4 and
        // last 9, the total must be 17 + 2 + 20 = 39.
        if (columns + 2 + 2 * (last + 1) != total) return malformed("The window-font page does not add up.");
        // The page is rewritten as a 3-byte head followed by the last index and the columns.
        // readPage16 measures exactly this form as 5 + 2 * (last + 1).
        std::vector<uint8_t> page = {stream::kRecord, 0x00, 0x80};
        page.insert(page.end(), s.begin() + static_cast<long>(columns), s.begin() + static_cast<long>(total));
        return page;
    }
    auto length = textLength(s, 0, SignFamily::Rows16);
    if (!length) return length.error();
    // Bytes after the end byte are dropped.
    return std::vector<uint8_t>(s.begin(), s.begin() + static_cast<long>(*length));
}

Result<std::vector<uint8_t>> packetMessage32(const std::vector<uint8_t>& s) {
    // The player takes 0xFD where a message should start as the end of the program.
    if (!s.empty() && s[0] == stream::kGraphic) return malformed("The message starts with an end mark.");
    auto length = isImageMessage(s) ? imageMessageLength(s) : textLength(s, 0, SignFamily::Rows32);
    if (!length) return length.error();
    return std::vector<uint8_t>(s.begin(), s.begin() + static_cast<long>(*length));
}

Result<ProgramPacket> BuildProgramPacket16(const std::vector<uint8_t>& displayStream, const EffectList& list,
                                           const PictureSlots& slots) {
    auto page = packetPage16(displayStream);
    if (!page) return page.error();
    const size_t n = page->size();
    // The picture table follows the page and its 10 list bytes, and the slots come after the
    // table's own 10 bytes.
    const size_t table = kPage16 + n + 10;
    // A slot is used when an entry of code 80 names it in bits 0-2 of its parameter.
    std::array<bool, 5> used{};
    for (int row = 0; row < EffectList::kMaxEffects; ++row) {
        const EffectEntry e = list.entry(row);
        const int slot = bmpScrollSlot(e.parameter);
        if (e.code == effect::kBmpScroll && slot >= 1 && slot <= 5)
            used[static_cast<size_t>(slot - 1)] = true;
    }
    size_t end = table + 10;
    std::array<size_t, 5> offsets{};
    // Slots are laid out in number order, each taking its 3 header bytes plus its data.
    for (size_t k = 0; k < 5; ++k) {
        if (!used[k]) continue;
        if (slots[k].dataSize() > PictureSlot::kMaxData)
            return makeError(ErrorCode::InvalidInput, "A picture slot holds more than it can.");
        offsets[k] = end;
        end += 3 + slots[k].dataSize();
    }
    // The picture table holds 16-bit offsets: every offset must fit them below 0xFFFF, which
    // marks a slot (or, in bytes 2-3, a table) that is not there, and the packet its buffer.
    if (end > kPacketBuffer16 || table >= 0xFFFF) return tooLong();
    for (size_t k = 0; k < 5; ++k)
        if (used[k] && offsets[k] >= 0xFFFF) return tooLong();

    ProgramPacket p;
    // Gaps and unused bytes keep the prefill's 0xFF.
    p.bytes = prefilled(kPrefill16, end);
    p.end = end;
    std::vector<uint8_t>& b = p.bytes;
    // One page.
    b[1] = 1;
    put16(b, 2, table);
    std::copy(page->begin(), page->end(), b.begin() + kPage16);
    const auto& entries = list.bytes();
    // The 8 bytes are the four code and parameter pairs readPage16 reads; the repeat and delay
    // bytes after them are set to 1.
    std::copy(entries.begin(), entries.begin() + 8, b.begin() + static_cast<long>(kPage16 + n));
    b[kPage16 + n + 8] = 1;
    b[kPage16 + n + 9] = 1;
    for (size_t k = 0; k < 5; ++k) {
        if (!used[k]) {
            // An unused slot gets 0xFFFF, which readPictureSlot16 treats as absent.
            put16(b, table + 2 * k, 0xFFFF);
            continue;
        }
        put16(b, table + 2 * k, offsets[k]);
        const auto& slot = slots[k].bytes;
        std::copy(slot.begin(), slot.begin() + static_cast<long>(3 + slots[k].dataSize()),
                  b.begin() + static_cast<long>(offsets[k]));
    }
    return p;
}

Result<ProgramPacket> BuildProgramPacket32(const std::vector<uint8_t>& displayStream,
                                           const EffectList32& list, int signWidth, int signHeight) {
    auto message = packetMessage32(displayStream);
    if (!message) return message.error();
    const size_t n = message->size();
    const size_t end = kMessage32 + n + EffectList32::kBytes + 10;
    // Only the message's length can push the end past the 32 player's buffer.
    if (end > kPlayBuffer32) return tooLong();
    ProgramPacket p;
    p.bytes = prefilled(kPrefill32, end);
    p.end = end;
    std::vector<uint8_t>& b = p.bytes;
    writeHeader32(b, signWidth, signHeight);
    std::copy(message->begin(), message->end(), b.begin() + kMessage32);
    const auto& slots = list.bytes();
    // Four 8-byte effect slots, then repeat and pause at +32 and +33, both set to 1.
    std::copy(slots.begin(), slots.begin() + 32, b.begin() + static_cast<long>(kMessage32 + n));
    b[kMessage32 + n + 32] = 1;
    b[kMessage32 + n + 33] = 1;
    // The picture table after them stays ten 0xFF bytes: the 32 family has no picture slots.
    writeLength32(b, end);
    return p;
}

Result<ProgramPacket> BuildPreviewPacket16(const std::vector<uint8_t>& displayStream) {
    auto page = packetPage16(displayStream);
    if (!page) return page.error();
    const size_t n = page->size();
    const size_t end = kPage16 + n + 10;
    if (end > kPacketBuffer16) return tooLong();
    ProgramPacket p;
    p.bytes = prefilled(kPreviewPrefill16, end);
    p.end = end;
    std::vector<uint8_t>& b = p.bytes;
    b[1] = 1;
    std::copy(page->begin(), page->end(), b.begin() + kPage16);
    b[kPage16 + n] = effect::kPreview;  // its parameter and the three empty entries stay 0xFF
    b[kPage16 + n + 8] = 1;
    b[kPage16 + n + 9] = 1;
    return p;
}

Result<ProgramPacket> BuildPreviewPacket32(const std::vector<uint8_t>& displayStream, int signWidth,
                                           int signHeight) {
    // An image stream is replaced by a lone end byte, so the preview carries no image data.
    std::vector<uint8_t> message = {stream::kEnd};
    if (!isImageMessage(displayStream)) {
        auto text = packetMessage32(displayStream);
        if (!text) return text.error();
        message = std::move(*text);
    }
    const size_t n = message.size();
    const size_t end = kMessage32 + n + EffectList32::kBytes + 10;
    if (end > kPlayBuffer32) return tooLong();
    ProgramPacket p;
    p.bytes = prefilled(kPreviewPrefill32, end);
    p.end = end;
    std::vector<uint8_t>& b = p.bytes;
    writeHeader32(b, signWidth, signHeight);
    std::copy(message.begin(), message.end(), b.begin() + kMessage32);
    b[kMessage32 + n] = effect::kPreview;  // the rest of its slot and three empty slots stay 0xFF
    b[kMessage32 + n + 32] = 1;
    b[kMessage32 + n + 33] = 1;
    writeLength32(b, end);
    return p;
}

Result<ProgramView16::Page> readPage16(std::span<const uint8_t> packet, size_t at) {
    ProgramView16::Page page;
    page.offset = at;
    if (at + 3 <= packet.size() && packet[at] != 0xFF && (packet[at + 2] & 0x80)) {
        if (at + 5 > packet.size()) return malformed("The program is cut short.");
        const size_t last = packet[at + 3] | (packet[at + 4] << 8);
        page.graphic = true;
        // The length of a graphic page in the form packetPage16 writes: 3 head bytes, the 2-byte
        // last index, and 2 bytes per column.
        page.length = 5 + 2 * (last + 1);
    } else {
        auto length = textLength(packet, at, SignFamily::Rows16);
        if (!length) return length.error();
        page.length = *length;
    }
    const size_t list = at + page.length;
    if (list + 10 > packet.size()) return malformed("The program is cut short.");
    for (int e = 0; e < 4; ++e) {
        page.entries[e] = EffectEntry{packet[list + 2 * e], packet[list + 2 * e + 1]};
        // Only leading non-empty entries are counted. With codes X, empty and Y, effectCount is 1,
        // although all four entries are stored.
        if (page.effectCount == e && page.entries[e].code != effect::kEmpty) ++page.effectCount;
    }
    page.repeat = packet[list + 8];
    page.delay = packet[list + 9];
    return page;
}

Result<ProgramView16> readSignProgram16(std::span<const uint8_t> packet) {
    if (packet.size() < kPage16 + 1) return malformed("The program is cut short.");
    ProgramView16 view;
    // A page count of 0 stands for 256 pages.
    const int pages = packet[1] == 0 ? 256 : packet[1];
    size_t at = kPage16;
    for (int k = 0; k < pages; ++k) {
        auto page = readPage16(packet, at);
        if (!page) return page.error();
        // Each following page starts after the 10 list bytes that readPage16 has already checked.
        at += page->length + 10;
        view.pages.push_back(*page);
    }
    view.pictureTableOffset = static_cast<uint16_t>(packet[2] | (packet[3] << 8));
    const size_t table = view.pictureTableOffset;
    if (table != 0xFFFF) {
        // The table follows the header; one that starts inside it or runs past the packet's
        // end is not a table the builder wrote.
        if (table < kPage16 || table + 10 > packet.size())
            return malformed("The picture table lies outside the program.");
        for (size_t k = 0; k < 5; ++k) {
            const uint16_t offset =
                static_cast<uint16_t>(packet[table + 2 * k] | (packet[table + 2 * k + 1] << 8));
            // Only the slot's 3 header bytes are checked here; readPictureSlot16 checks its data.
            if (offset != 0xFFFF && static_cast<size_t>(offset) + 3 > packet.size())
                return malformed("A picture lies outside the program.");
            view.pictureOffsets[k] = offset;
        }
    }
    return view;
}

std::optional<PictureSlotView> readPictureSlot16(std::span<const uint8_t> packet, int slot) {
    if (slot < 1 || slot > 5 || packet.size() < 4) return std::nullopt;
    const size_t table = packet[2] | (packet[3] << 8);
    // A table offset of 0xFFFF means there is no table.
    if (table == 0xFFFF || table + 10 > packet.size()) return std::nullopt;
    const size_t entry = table + 2 * static_cast<size_t>(slot - 1);
    const size_t at = packet[entry] | (packet[entry + 1] << 8);
    if (at == 0xFFFF || at + 3 > packet.size()) return std::nullopt;
    PictureSlotView v;
    v.width = packet[at];
    v.height = packet[at + 1];
    v.planes = packet[at + 2];
    // The header must describe whole bands and one or two planes, or the slot counts as absent.
    if (v.width == 0 || v.height == 0 || v.height % 8 != 0 || v.height > PictureSlotView::kMaxHeight ||
        (v.planes != 1 && v.planes != 2))
        return std::nullopt;
    const size_t bytes = static_cast<size_t>(v.width) * v.height / 8 * v.planes;
    if (bytes > PictureSlot::kMaxData || at + 3 + bytes > packet.size()) return std::nullopt;
    v.data = packet.subspan(at + 3, bytes);
    return v;
}

Result<ProgramView32> readSignProgram32(std::span<const uint8_t> packet) {
    if (packet.size() < kMessage32) return malformed("The program is cut short.");
    ProgramView32 view;
    // The 24-bit total length is put together from bytes 2, 3 and 9, in the order writeLength32
    // stores it.
    view.totalLength = packet[2] | (packet[3] << 8) | (packet[9] << 16);
    view.signHeight = packet[6];
    view.signWidth = packet[7] | (packet[8] << 8);
    // Reading stops at the declared length or the packet's size, whichever is smaller.
    const size_t end = std::min<size_t>(view.totalLength, packet.size());
    const std::span<const uint8_t> program = packet.first(end);
    size_t at = kMessage32;
    for (int k = 0; k < packet[1]; ++k) {
        // A message position at the end or holding 0xFD ends the program.
        if (at >= end || program[at] == stream::kGraphic) break;
        ProgramView32::Message m;
        m.offset = at;
        // The same flag test as isImageMessage, made only when the flag byte lies before the end.
        m.image = at + 1 < end && program[at] != 0xFF && (program[at + 1] & 0x80);
        auto length =
            m.image ? imageMessageLength(program.subspan(at)) : textLength(program, at, SignFamily::Rows32);
        if (!length) return length.error();
        m.length = *length;
        at += m.length;
        // The effect list must lie whole inside the program, because repeat and pause are read
        // from within it.
        if (at + EffectList32::kBytes > end) return malformed("The effect list lies outside the program.");
        for (int s = 0; s < 4; ++s) {
            // Each effect slot is 8 bytes, and the four start at the list's first byte.
            m.effectSlots[s] = EffectSlot::fromBytes(program.data() + at + 8 * s);
            if (m.effectCount == s && m.effectSlots[s].code != effect::kEmpty) ++m.effectCount;
        }
        m.repeat = program[at + 32];
        m.pause = program[at + 33];
        at += EffectList32::kBytes;
        view.messages.push_back(m);
    }
    return view;
}

}  // namespace glow
