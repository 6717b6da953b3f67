#pragma once

namespace Korvel {

/// Blocking full-screen loaders over the menu, and small processing loaders in the scanner's
/// corner. Every creation is matched by one removal, which takes the oldest loader, whichever the
/// caller had in mind: creations without a menu leave an empty entry for their removal.
namespace UILoaderAnimation {

void CreateFullscreenLoader();
/// Destroys the oldest full-screen loader; nothing when there is none.
void RemoveFullscreenLoader();
void CreateProcessingLoader();
void RemoveProcessingLoader();

/// Entries not yet removed (empty ones included).
int FullscreenLoaderCount();
int ProcessingLoaderCount();

} // namespace UILoaderAnimation
} // namespace Korvel
