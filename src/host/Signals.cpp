/*
 * Turns SIGINT and SIGTERM into a flag to be polled: the handler only stores to an atomic, and
 * QuitSignalled reads it without clearing it.
 */
#include "host/Signals.h"

#include <atomic>
#include <csignal>

namespace korvel {
namespace {
std::atomic<bool> signalled{false};

extern "C" void OnQuitSignal(int) {
    signalled.store(true);
}
} // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() {
    return signalled.load();
}

} // namespace korvel
