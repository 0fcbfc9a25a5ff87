// The X keyboard extension read through Xlib, on the display Qt's xcb platform opened. Kept
// apart from the rest: Xlib's headers define macros (Status, Bool, None) other code must not see.
#include <QGuiApplication>

#include "platform/signs/KeyboardLayout.h"

#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace glow {

#if QT_CONFIG(xcb)

namespace {

class X11GroupNames : public XkbGroupNames {
  public:
    explicit X11GroupNames(Display* display) : display_(display) {}

    std::optional<std::string> activeGroupName() override {
        XkbStateRec state{};
        if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return std::nullopt;
        XkbDescPtr keyboard = XkbAllocKeyboard();
        if (!keyboard) return std::nullopt;
        std::optional<std::string> name;
        if (XkbGetNames(display_, XkbGroupNamesMask, keyboard) == Success && keyboard->names &&
            state.group < XkbNumKbdGroups) {
            const Atom atom = keyboard->names->groups[state.group];
            if (atom != 0)
                if (char* text = XGetAtomName(display_, atom)) {
                    name = std::string(text);
                    XFree(text);
                }
        }
        XkbFreeKeyboard(keyboard, 0, True);
        return name;
    }

  private:
    Display* display_;
};

}  // namespace

std::unique_ptr<XkbGroupNames> x11GroupNames() {
    const auto* app = qGuiApp;
    if (!app) return nullptr;
    // Only the xcb platform answers; offscreen and Wayland have no X display.
    const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return nullptr;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return nullptr;
    return std::make_unique<X11GroupNames>(display);
}

#else

std::unique_ptr<XkbGroupNames> x11GroupNames() { return nullptr; }

#endif

}  // namespace glow
