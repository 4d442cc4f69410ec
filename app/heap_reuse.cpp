#include "app/heap_reuse.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse()
{
#ifdef __GLIBC__
    // Free memory at the top of the heap is given back only past this much.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // Blocks up to this size (a table's row lists, a file's bytes) come from the heap and go
    // back to it, rather than from pages mapped and unmapped each time; 32 MB is glibc's most.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}
