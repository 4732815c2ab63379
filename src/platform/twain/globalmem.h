#pragma once
// Movable memory blocks handed between a source and its taker, as TWAIN hands
// images and capability containers: whoever receives a block frees it.

#include <cstddef>

namespace twain {

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

// A block of `bytes` bytes, zero-filled; null when the memory cannot be had.
HGLOBAL GlobalAlloc(std::size_t bytes);
// The block's bytes; null for a null handle.
void* GlobalLock(HGLOBAL h);
// FALSE once the block is no longer locked.
bool GlobalUnlock(HGLOBAL h);
// The block's size; 0 for a null handle.
std::size_t GlobalSize(HGLOBAL h);
// Frees the block; returns null (the handle is gone).
HGLOBAL GlobalFree(HGLOBAL h);

// Blocks allocated and not yet freed, process-wide: tests use it to find leaks.
long globalBlocksInUse();

}  // namespace twain
