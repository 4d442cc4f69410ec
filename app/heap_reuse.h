// How the program's heap treats memory it frees.
#ifndef TAVREL_HEAP_REUSE_H
#define TAVREL_HEAP_REUSE_H

// Keeps memory freed by a closed or replaced table with the allocator for the next one, instead
// of handing it back to the system at once. Reading a large table makes millions of cell texts;
// on pages fresh from the system every one of them costs a page fault first, which made a read
// about 40% slower than the same read into memory used before. The price is a process that
// stays at the size of the largest table it held, up to a bound. Called once, before the
// toolkit starts.
void KeepFreedMemoryForReuse();

#endif
