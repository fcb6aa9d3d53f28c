#include "platform/win/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The handle is the header; the bytes live apart from it so that a movable
// block can grow while its handle stays the same (memory streams grow theirs).
struct BLOCK_HEADER {
  size_t bytes;
  LONG locks;
  unsigned char* data;
};

BLOCK_HEADER* Header(HGLOBAL block) { return static_cast<BLOCK_HEADER*>(block); }

// One byte at least, so that an empty block still locks to a valid pointer.
unsigned char* AllocBytes(size_t bytes, bool zero) {
  const size_t n = bytes ? bytes : 1;
  return static_cast<unsigned char*>(zero ? std::calloc(1, n) : std::malloc(n));
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  unsigned char* data = AllocBytes(bytes, (flags & GMEM_ZEROINIT) != 0);
  if (!data) return nullptr;
  auto* header = new (std::nothrow) BLOCK_HEADER{bytes, 0, data};
  if (!header) std::free(data);
  return header;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT flags) {
  if (!block) return nullptr;
  BLOCK_HEADER* header = Header(block);
  unsigned char* data = static_cast<unsigned char*>(std::realloc(header->data, bytes ? bytes : 1));
  if (!data) return nullptr;
  if ((flags & GMEM_ZEROINIT) && bytes > header->bytes) {
    std::memset(data + header->bytes, 0, bytes - header->bytes);
  }
  header->data = data;
  header->bytes = bytes;
  return block;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  if (block) {
    std::free(Header(block)->data);
    delete Header(block);
  }
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL block) {
  if (!block) return nullptr;
  ++Header(block)->locks;
  return Header(block)->data;
}

BOOL GlobalUnlock(HGLOBAL block) {
  if (!block || Header(block)->locks == 0) return FALSE;
  return --Header(block)->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL block) { return block ? Header(block)->bytes : 0; }
