/*
 * Holds the interface ids, the task allocator and the seek arithmetic that stream kinds share.
 */
#include "platform/win/stream.h"

#include <cstdlib>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ISequentialStream = {
    0x0c733a30, 0x2a1c, 0x11ce, {0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3a}};
const IID IID_IStream = {0x0000000c, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// A zero size asks for one byte, since malloc(0) may return null, which would look like failure.
LPVOID CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb ? cb : 1); }
void CoTaskMemFree(LPVOID pv) { std::free(pv); }

namespace win {

HRESULT RefCountedStream::QueryInterface(REFIID riid, void** out) {
  return Answer(riid, out, {&IID_ISequentialStream, &IID_IStream});
}

// With size 100, STREAM_SEEK_END and move -10 give 90. A position beyond size is accepted, and
// target is left untouched on failure.
bool SeekTarget(ULONGLONG current, ULONGLONG size, LONGLONG move, DWORD origin, ULONGLONG* target) {
  LONGLONG base;
  switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(current); break;
    case STREAM_SEEK_END: base = static_cast<LONGLONG>(size); break;
    default: return false;
  }
  const LONGLONG pos = base + move;
  if (pos < 0) return false;
  *target = static_cast<ULONGLONG>(pos);
  return true;
}

}  // namespace win
