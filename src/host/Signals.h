#pragma once

namespace korvel {

/// SIGINT and SIGTERM end the app normally: the frame loop sees QuitSignalled() and stops.
void CatchQuitSignals();
bool QuitSignalled();

} // namespace korvel
