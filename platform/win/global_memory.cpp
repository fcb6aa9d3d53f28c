#include "platform/win/global_memory.h"

#include <cstdlib>
#include <new>

namespace {

// The block's bytes follow its header; the handle is the header.
struct BLOCK_HEADER {
  size_t bytes;
  LONG locks;
};

BLOCK_HEADER* Header(HGLOBAL block) { return static_cast<BLOCK_HEADER*>(block); }

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  void* memory = (flags & GMEM_ZEROINIT) ? std::calloc(1, sizeof(BLOCK_HEADER) + bytes)
                                         : std::malloc(sizeof(BLOCK_HEADER) + bytes);
  if (!memory) return nullptr;
  BLOCK_HEADER* header = ::new (memory) BLOCK_HEADER{bytes, 0};
  return header;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  std::free(block);
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL block) {
  if (!block) return nullptr;
  ++Header(block)->locks;
  return Header(block) + 1;
}

BOOL GlobalUnlock(HGLOBAL block) {
  if (!block || Header(block)->locks == 0) return FALSE;
  return --Header(block)->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL block) { return block ? Header(block)->bytes : 0; }
