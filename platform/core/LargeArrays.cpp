/*
 * Sets glibc's mmap threshold to one megabyte; without glibc it does nothing.
 */
#include "platform/core/LargeArrays.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace qel {

void mapLargeArrays()
{
#ifdef __GLIBC__
    constexpr int LargeArrayBytes = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargeArrayBytes);
#endif
}

} // namespace qel
