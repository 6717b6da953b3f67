#pragma once

#include <string>

namespace korvel::testing {

/// Real pointer and key input through an X server's XTest extension, as if a person moved the mouse and
/// pressed its button, and what the screen shows (kept apart: X11's macros clash with everything).
class FakeInput {
public:
    explicit FakeInput(const std::string& display);
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    bool Connected() const { return server != nullptr; }
    /// Moves the pointer to root-window pixels.
    void MoveTo(int x, int y);
    /// The left button, or another (1 left, 2 middle, 3 right).
    void Button(bool down, int button = 1);
    /// A key by its X key name ("w", "2", "F1").
    void Key(const char* name, bool down);
    /// The colour shown at root-window pixels, 8 bits a channel, as 0xRRGGBB.
    unsigned long PixelAt(int x, int y);

private:
    void* server = nullptr;
};

} // namespace korvel::testing
