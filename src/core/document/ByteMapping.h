#pragma once
// A byte mapping: 256 entries that say what each byte value becomes, applied to runs of bytes
// (the colour planes of frames). The table is the definition; the common shapes of table are
// recognised when it is made, so applying them runs as straight arithmetic the compiler can
// vectorise, and any other table is applied entry by entry.
#include <array>
#include <cstddef>
#include <cstdint>

namespace glow {

class ByteMapping {
  public:
    explicit ByteMapping(const std::array<uint8_t, 256>& table);

    // min(255, b x percent div 100); with onOff each result is then 0xFF above 0x7F, else 0.
    static ByteMapping scaled(int percent, bool onOff);

    const std::array<uint8_t, 256>& table() const { return table_; }
    uint8_t operator()(uint8_t b) const { return table_[b]; }
    bool isIdentity() const { return kind_ == Kind::Identity; }

    void apply(uint8_t* bytes, size_t n) const;

  private:
    enum class Kind : uint8_t {
        Identity,  // nothing to do
        Scale1,    // (b x multiplier) >> 15, 255 from clipFrom on
        Scale2,    // (b x multiplier) >> 14, 255 from clipFrom on
        Step,      // b >= threshold ? 0xFF : 0 (threshold 256: all 0)
        Table,     // anything else
    };

    std::array<uint8_t, 256> table_;
    Kind kind_ = Kind::Table;
    uint16_t multiplier_ = 0;
    uint16_t threshold_ = 0;
    uint16_t clipFrom_ = 256;  // 256: nothing is clipped
};

}  // namespace glow
