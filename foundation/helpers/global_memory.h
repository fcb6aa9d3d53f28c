// Movable global memory blocks, as the print dialogs hand device blocks to
// their callers. Retires when the platform layer provides the facility.
#pragma once

#if __has_include("platform/win/global_memory.h")
#include "platform/win/global_memory.h"
#else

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
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);

#endif
