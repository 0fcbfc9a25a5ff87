#pragma once
// The on-screen keyboard of the 16-row sign editor: its keys in the US arrangement, the
// character each key types in English or Persian (Windows-1256), with and without Shift, and
// what a key press does to the memo's text and caret. The window only shows the keys and
// hands the result to the editor, which encodes it as if it had been typed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glow {

// Key numbers (each on-screen button's tag).
namespace signkey {
inline constexpr int kLanguage = 2;  // "F1"
inline constexpr int kBackquote = 14;
inline constexpr int kDigit1 = 15;  // 15..24 the digit row "1".."9", "0"
inline constexpr int kMinus = 25;
inline constexpr int kEquals = 26;
inline constexpr int kBackslash = 27;
inline constexpr int kBackspace = 28;
inline constexpr int kQ = 29;  // 29..38 "q".."p"
inline constexpr int kLeftBracket = 39;
inline constexpr int kRightBracket = 40;
inline constexpr int kA = 41;  // 41..49 "a".."l"
inline constexpr int kSemicolon = 50;
inline constexpr int kApostrophe = 51;
inline constexpr int kZ = 52;  // 52..61 "z".."/"
inline constexpr int kInsert = 62;
inline constexpr int kHome = 63;
inline constexpr int kDelete = 64;
inline constexpr int kEnd = 65;
inline constexpr int kUp = 66;
inline constexpr int kLeft = 67;
inline constexpr int kDown = 68;
inline constexpr int kRight = 69;
inline constexpr int kSpace = 70;
inline constexpr int kLeftShift = 71;
inline constexpr int kRightShift = 72;
inline constexpr int kTab = 73;
inline constexpr int kCaps = 74;
inline constexpr int kEnter = 75;
inline constexpr int kLeftCtrl = 76;
inline constexpr int kLeftAlt = 77;
inline constexpr int kRightAlt = 78;
inline constexpr int kRightCtrl = 79;
}  // namespace signkey

// True for the keys that type a character in some table (14..27, 29..61 but 28, and 70).
bool isCharacterKey(int key);

// The Windows-1256 character a key types (KeyLayout, KeyLayoutShift); nothing for a key
// without a character in that table.
std::optional<uint8_t> KeyCharacter(int key, bool english, bool shift);

struct KeyboardState {
    bool english = true;  // KeyboardEnglish
    bool shift = false;   // KeyboardShift
    bool insert = true;   // InsertMode (false: Overwrite)
};

// The memo as the keyboard sees it: its text (UTF-16, as the memo holds it) and the caret.
struct MemoCaret {
    std::u16string text;
    int caret = 0;
    bool operator==(const MemoCaret&) const = default;
};

enum class KeyAction : uint8_t {
    Nothing,         // Tab, Caps, Enter, Ctrl, Alt, Shift, Up, Down, a key without a character
    EditText,        // the text changed: the editor encodes it from the old and the new text
    MoveCaret,       // only the caret moved
    ToggleLanguage,  // F1: the editor's En/Fa switch
    ToggleInsert,    // Ins
};

struct KeyOutcome {
    KeyAction action = KeyAction::Nothing;
    MemoCaret memo;  // the memo after the key (unchanged unless EditText or MoveCaret)
};

// What pressing `key` does to the memo. A character key inserts its character at the caret
// (Overwrite replaces the character under the caret; at the end of the line it appends) and
// moves the caret on; Backspace and Delete remove the character left or right of the caret;
// Home and End go to the ends of the text; Left moves one character on and Right one back,
// as the caret runs in the memo's right-to-left reading.
KeyOutcome pressKey(int key, const KeyboardState& state, const MemoCaret& memo);

// The key number of a physical key (a Windows-style virtual-key code: 8 Backspace, 32 space,
// 35..40 End, Home and the arrows, 46 Delete, "0".."9", "A".."Z", 112 F1, the punctuation
// keys 186..192 and 219..222), or 0 when no on-screen key matches it.
int keyOfVirtualKey(int virtualKey);
// The virtual-key code of a key number (the inverse of keyOfVirtualKey), 0 for none.
int virtualKeyOfKey(int key);

// Physical key presses waiting to be replayed on screen, one per timer tick. It holds up to 31
// keys; the next one starts it afresh, dropping what was waiting.
class KeyQueue {
  public:
    static constexpr size_t kCapacity = 31;
    // Returns the keys dropped to make room (empty normally).
    std::vector<int> push(int key);
    std::optional<int> pop();
    bool empty() const { return keys_.empty(); }
    size_t size() const { return keys_.size(); }
    void clear() { keys_.clear(); }
    const std::vector<int>& keys() const { return keys_; }

  private:
    std::vector<int> keys_;
};

}  // namespace glow
