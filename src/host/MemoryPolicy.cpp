#include "host/MemoryPolicy.h"

#include <malloc.h>

namespace korvel {

void MapLargeAllocations() {
    // A fixed threshold also turns off glibc's raising of it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

} // namespace korvel
