/*
 * Sends pointer, button and key events to an X server through XTest and reads pixels back with
 * Xlib. The constructor opens the connection and the destructor closes it; the other methods cast
 * the stored pointer back to a Display and need Connected() to be true. Xlib buffers requests, so
 * each event is flushed to reach the server at once.
 */
#include "FakeInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace korvel::testing {

FakeInput::FakeInput(const std::string& display) : server(XOpenDisplay(display.c_str())) {}

FakeInput::~FakeInput() {
    if (server) {
        XCloseDisplay(static_cast<Display*>(server));
    }
}

void FakeInput::MoveTo(int x, int y) {
    // Screen -1 means the one the pointer is on, and the last 0 asks for no delay.
    XTestFakeMotionEvent(static_cast<Display*>(server), -1, x, y, 0);
    XFlush(static_cast<Display*>(server));
}

void FakeInput::Button(bool down, int button) {
    XTestFakeButtonEvent(static_cast<Display*>(server), static_cast<unsigned>(button), down ? True : False,
                         0);
    XFlush(static_cast<Display*>(server));
}

void FakeInput::Key(const char* name, bool down) {
    auto* display = static_cast<Display*>(server);
    // XTest takes key codes, which depend on the server's keyboard map, so the name is turned into
    // a symbol and then into a code.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(name)), down ? True : False, 0);
    XFlush(display);
}

unsigned long FakeInput::PixelAt(int x, int y) {
    auto* display = static_cast<Display*>(server);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        // All bits set can't be mistaken for a colour, as real results are masked to 24 bits.
        return ~0UL;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

} // namespace korvel::testing
