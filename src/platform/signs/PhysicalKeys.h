#pragma once
// Which physical key a key event comes from, as a Windows-style virtual-key code (8 Backspace,
// 32 space, 35..40 End, Home and the arrows, 46 Delete, "0".."9" and "A".."Z" by their place
// on a US keyboard, 112.. the function keys, 186..192 and 219..222 the punctuation keys).
// The letters and punctuation are found by the key's place on the keyboard where the window
// system reports it, so a Persian layout still names the key by its US legend.
class QKeyEvent;

namespace glow {

int virtualKeyOf(const QKeyEvent& event);

// The same from a Qt key code alone (letters and punctuation by their US character).
int virtualKeyOfQtKey(int qtKey);

// The virtual key of the US legend on the key with this Linux input key code (a scan code of
// X11 or Wayland less 8); 0 outside the typing block.
int virtualKeyOfLinuxKeyCode(int code);

}  // namespace glow
