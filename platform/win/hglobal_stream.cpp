// A stream over a global memory block: reads and writes at a position, the
// block grown (never shrunk below what SetSize asks) as writes pass its end.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "platform/win/stream.h"

namespace {

// Presents a movable global memory block as a stream. size_ is the content length, which may be
// less than the block's capacity, and pos_ is the one position that reads, writes, seeks and
// copies share. Growing may move the memory, so the block is locked afresh around each memcpy and
// no pointer into it is kept between calls. CreateStreamOnHGlobal wraps a given or new block, and
// GetHGlobalFromStream gets the handle back from such a stream.
class HGlobalStream final : public win::RefCountedStream {
 public:
  HGlobalStream(HGLOBAL block, bool deleteOnRelease, ULONGLONG size)
      : block_(block), deleteOnRelease_(deleteOnRelease), size_(size) {}

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    ULONG n = 0;
    // A shrinking SetSize can leave pos_ past size_, where the unsigned subtraction would wrap,
    // hence the test first. With size_ 10, pos_ 8 and cb 5, n is 2 and the result S_FALSE.
    if (pos_ < size_) n = static_cast<ULONG>(std::min<ULONGLONG>(cb, size_ - pos_));
    if (n) {
      std::memcpy(pv, static_cast<unsigned char*>(GlobalLock(block_)) + pos_, n);
      GlobalUnlock(block_);
    }
    pos_ += n;
    if (pcbRead) *pcbRead = n;
    return n < cb ? S_FALSE : S_OK;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    // Cleared first so that each early return reports zero bytes.
    if (pcbWritten) *pcbWritten = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    if (cb == 0) return S_OK;
    const ULONGLONG end = pos_ + cb;
    // With size_ 10, pos_ 8 and cb 5, end is 13 and the block must grow; size_ changes only once
    // that succeeds, so a failure leaves size and position as they were.
    if (end > size_) {
      if (!Grow(end)) return E_OUTOFMEMORY;
      size_ = end;
    }
    std::memcpy(static_cast<unsigned char*>(GlobalLock(block_)) + pos_, pv, cb);
    GlobalUnlock(block_);
    pos_ = end;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPos) override {
    ULONGLONG target;
    if (!win::SeekTarget(pos_, size_, move.QuadPart, origin, &target)) {
      return STG_E_INVALIDFUNCTION;
    }
    pos_ = target;
    if (newPos) newPos->QuadPart = pos_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER newSize) override {
    // Compares with the block's capacity, not size_, so a smaller size just lowers size_ and keeps
    // the memory. pos_ stays where it was.
    if (newSize.QuadPart > GlobalSize(block_) && !Grow(newSize.QuadPart)) return E_OUTOFMEMORY;
    size_ = newSize.QuadPart;
    return S_OK;
  }

  HRESULT CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override {
    if (!target) return STG_E_INVALIDPOINTER;
    ULONGLONG n = pos_ < size_ ? std::min<ULONGLONG>(cb.QuadPart, size_ - pos_) : 0;
    ULONG written = 0;
    HRESULT hr = S_OK;
    if (n) {
      // The block may move while the target (possibly this stream) writes: copy first.
      unsigned char* copy = new (std::nothrow) unsigned char[n];
      if (!copy) return E_OUTOFMEMORY;
      std::memcpy(copy, static_cast<unsigned char*>(GlobalLock(block_)) + pos_, n);
      GlobalUnlock(block_);
      // Moves on before the target writes: if the target is this stream, copying 4 bytes from
      // position 0 puts them at 4 and leaves pos_ at 8. A failed write does not move it back.
      pos_ += n;
      hr = target->Write(copy, static_cast<ULONG>(n), &written);
      delete[] copy;
    }
    if (pcbRead) pcbRead->QuadPart = n;
    if (pcbWritten) pcbWritten->QuadPart = written;
    return hr;
  }

  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  HRESULT Stat(STATSTG* st, DWORD) override {
    if (!st) return STG_E_INVALIDPOINTER;
    std::memset(st, 0, sizeof *st);
    st->type = STGTY_STREAM;
    st->cbSize.QuadPart = size_;
    st->grfMode = STGM_READWRITE;
    return S_OK;
  }

  HRESULT Clone(IStream** out) override {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    return E_NOTIMPL;
  }

  HGLOBAL block() const { return block_; }

 private:
  // Without deleteOnRelease_ the handle outlives the stream and stays the caller's to free.
  ~HGlobalStream() override {
    if (deleteOnRelease_) GlobalFree(block_);
  }
  bool Grow(ULONGLONG bytes) { return GlobalReAlloc(block_, bytes, GMEM_MOVEABLE) != nullptr; }

  HGLOBAL block_;
  bool deleteOnRelease_;
  ULONGLONG size_;
  ULONGLONG pos_ = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm) {
  if (!ppstm) return E_INVALIDARG;
  *ppstm = nullptr;
  HGLOBAL block = hGlobal ? hGlobal : GlobalAlloc(GMEM_MOVEABLE, 0);
  if (!block) return E_OUTOFMEMORY;
  // A given block's whole size is the stream's content; a new one starts empty.
  auto* stream =
      new (std::nothrow) HGlobalStream(block, fDeleteOnRelease != FALSE, hGlobal ? GlobalSize(block) : 0);
  if (!stream) {
    // Frees only a block allocated here; a caller's block stays theirs on failure.
    if (!hGlobal) GlobalFree(block);
    return E_OUTOFMEMORY;
  }
  *ppstm = stream;
  return S_OK;
}

HRESULT GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal) {
  if (!pstm || !phglobal) return E_INVALIDARG;
  // Rejects streams of other classes, which have no block to hand out. The handle returned is
  // still the one the stream uses.
  auto* s = dynamic_cast<HGlobalStream*>(pstm);
  if (!s) return E_INVALIDARG;
  *phglobal = s->block();
  return S_OK;
}
