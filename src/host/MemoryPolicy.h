#pragma once

namespace korvel {

/// Makes the C library map every allocation of 256 KB or more on its own and unmap it when freed.
/// By default glibc raises that threshold after the first large free, from then on serving
/// decoded pictures and the software driver's textures from its heaps, whose freed room it keeps
/// and splits: each load and clear of content then leaves resident memory a little higher. Call
/// before the first large allocation.
void MapLargeAllocations();

} // namespace korvel
