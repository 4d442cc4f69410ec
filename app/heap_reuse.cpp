#include "app/heap_reuse.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse()
{
#ifdef __GLIBC__
    // Free memory at the top of the heap is given back only past this much.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // Blocks up to this size come from the heap and go back to it, rather than from pages mapped
    // and unmapped each time. Open of a 10,000 x 100 table, again and again, measured 345 ms
    // with blocks past 32 MB (the most glibc's own rule reaches) mapped afresh, 201 ms with them
    // from the heap.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
#endif
}
