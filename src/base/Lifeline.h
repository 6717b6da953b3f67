#pragma once

#include <cstdint>
#include <utility>

namespace korvel {

/// A shared "still alive" flag. Handles and event subscriptions hold one to learn that the object
/// they point at is gone. Main thread only: the count is not atomic.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline& other) : block(other.block) { Retain(); }
    Lifeline(Lifeline&& other) noexcept : block(std::exchange(other.block, nullptr)) {}
    Lifeline& operator=(Lifeline other) noexcept {
        std::swap(block, other.block);
        return *this;
    }
    ~Lifeline() { Release(); }

    /// A new flag, alive, pointing at `target`.
    static Lifeline Begin(void* target) {
        Lifeline line;
        line.block = new Block{1, target};
        return line;
    }

    /// The target while it lives, else null.
    void* Target() const { return block ? block->target : nullptr; }
    bool Alive() const { return Target() != nullptr; }
    /// Marks the target dead for every holder.
    void End() {
        if (block) {
            block->target = nullptr;
        }
    }
    bool SameAs(const Lifeline& other) const { return block == other.block; }
    bool Empty() const { return block == nullptr; }

private:
    struct Block {
        std::uint32_t references;
        void* target;
    };
    void Retain() {
        if (block) {
            ++block->references;
        }
    }
    void Release() {
        if (block && --block->references == 0) {
            delete block;
        }
        block = nullptr;
    }

    Block* block = nullptr;
};

/// Base of anything that can die while others still refer to it: scene objects, components and
/// services that subscribe to events. Its lifeline ends when it is destroyed or Die() is called.
class Mortal {
public:
    Mortal() : lifeline(Lifeline::Begin(this)) {}
    Mortal(const Mortal&) : Mortal() {}
    Mortal& operator=(const Mortal&) { return *this; }
    virtual ~Mortal() { lifeline.End(); }

    const Lifeline& GetLifeline() const { return lifeline; }
    bool IsAlive() const { return lifeline.Alive(); }

protected:
    void Die() { lifeline.End(); }

private:
    Lifeline lifeline;
};

} // namespace korvel
