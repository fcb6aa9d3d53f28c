// Movable global memory blocks: the print dialogs hand device blocks to their
// callers in them, and the clipboard holds its data in them.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

typedef HANDLE HGLOBAL;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Null when out of memory. A block is freed once, by GlobalFree (null returned).
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
HGLOBAL GlobalFree(HGLOBAL block);
// Resizes a block in place of its handle (the handle stays valid; the bytes may
// move, so pointers from GlobalLock are stale afterwards). Null on failure,
// the block unchanged. GMEM_ZEROINIT zero-fills what is added.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
