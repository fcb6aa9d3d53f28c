// Cursors: IDC_* names map to the screen's system cursors; .cur files, .ani
// files (frames at their rates) and CreateCursor give colour cursors with
// their hot spot. Each cursor is also an icon of the GDI, so it can be drawn.
// The screen thread shows the current cursor; other threads' SetCursor calls
// are handed to it.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/ui/cursor_file.h"
#include "platform/ui/input_internal.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

// What stands behind one HCURSOR. When system is set, shape is what gets shown and file stays
// empty; otherwise the pixels come from file.
struct CursorRecord {
  bool system = false;
  screen::SystemCursor shape = screen::SystemCursor::Arrow;
  bool shared = false;  // system cursors are never destroyed
  CursorFile file;      // colour cursors: frames, steps, durations
};

// Shared by all threads, so it is touched only while StateLock is held. Records are held by
// shared_ptr so that Apply can go on using one after releasing the lock, even if DestroyCursor
// erases it meanwhile.
struct CursorState {
  std::unordered_map<HCURSOR, std::shared_ptr<CursorRecord>> records;
  std::unordered_map<WORD, HCURSOR> systemCursors;  // IDC_ number to its handle
  HCURSOR current = nullptr;
  // The cursor is visible while this is 0 or more, so two hides need two shows.
  int showCount = 0;
  // Screen thread: what the back end shows and the animation.
  HCURSOR shown = nullptr;
  // Grows without wrapping; Apply reduces it modulo the number of steps.
  size_t step = 0;
  // 0 when no timer runs. AnimateCursor compares its id with this to recognise a tick that is out
  // of date.
  UINT_PTR animationTimer = 0;
  RECT clip{0, 0, 0, 0};
};

CursorState& Cursors() {
  static CursorState state;
  return state;
}

// An icon of the GDI for the frame: colour with alpha, a mask that lets the
// transparent pixels through.
HCURSOR IconFor(const CursorFrame& frame) {
  std::vector<uint32_t> mask(frame.pixels.size());
  // Only alpha 0 counts as transparent: 0x00000000 gives a white mask pixel, while a
  // half-transparent 0x80404040 gives a black one and leaves the blending to the colour bitmap's
  // alpha.
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = (frame.pixels[i] >> 24) == 0 ? 0xFFFFFFFFu : 0xFF000000u;
  HBITMAP color = CreateBitmap(frame.width, frame.height, 1, 32, frame.pixels.data());
  HBITMAP maskBitmap = CreateBitmap(frame.width, frame.height, 1, 32, mask.data());
  ICONINFO info{};
  // FALSE makes this a cursor; for an icon the hot spot fields would be ignored.
  info.fIcon = FALSE;
  info.xHotspot = static_cast<DWORD>(frame.hotSpot.x);
  info.yHotspot = static_cast<DWORD>(frame.hotSpot.y);
  info.hbmMask = maskBitmap;
  info.hbmColor = color;
  HCURSOR cursor = (color != nullptr && maskBitmap != nullptr) ? CreateIconIndirect(&info) : nullptr;
  // CreateIconIndirect copies both bitmaps, so they are released here whether or not it succeeded.
  DeleteObject(color);
  DeleteObject(maskBitmap);
  return cursor;
}

// Makes the GDI icon whose handle becomes the key in records. System cursors have no pixels of
// their own, so a single transparent pixel gives them a distinct handle. If the icon cannot be
// made, nothing is recorded. Takes StateLock itself.
HCURSOR Register(std::shared_ptr<CursorRecord> record) {
  CursorFrame still;
  if (!record->system && !record->file.frames.empty()) {
    still = record->file.frames.front();
  } else {
    still.width = 1;
    still.height = 1;
    still.pixels.assign(1, 0);
  }
  HCURSOR cursor = IconFor(still);
  if (cursor == nullptr) return nullptr;
  Lock lock(StateLock());
  Cursors().records[cursor] = std::move(record);
  return cursor;
}

// Identifiers without a shape of their own share the nearest one here, so different ids can give
// the same shape. An unknown id returns false and leaves *shape untouched.
bool SystemShape(WORD id, screen::SystemCursor* shape) {
  using S = screen::SystemCursor;
  switch (id) {
    case 32512: *shape = S::Arrow; return true;
    case 32513: *shape = S::IBeam; return true;
    case 32514: *shape = S::Wait; return true;
    case 32515: *shape = S::Crosshair; return true;
    case 32516: *shape = S::Arrow; return true;  // IDC_UPARROW
    case 32640: *shape = S::SizeAll; return true;
    case 32641: *shape = S::Arrow; return true;  // IDC_ICON
    case 32642: *shape = S::SizeNWSE; return true;
    case 32643: *shape = S::SizeNESW; return true;
    case 32644: *shape = S::SizeWE; return true;
    case 32645: *shape = S::SizeNS; return true;
    case 32646: *shape = S::SizeAll; return true;
    case 32648: *shape = S::No; return true;
    case 32649: *shape = S::Hand; return true;
    case 32650: *shape = S::WaitArrow; return true;
    case 32651: *shape = S::Arrow; return true;  // IDC_HELP
    default: return false;
  }
}

// Declared ahead because Apply starts the timer with this callback and the callback calls Apply.
void CALLBACK AnimateCursor(HWND, UINT, UINT_PTR, DWORD);

// Screen thread: shows the current cursor (or hides it) on the back end.
void Apply(bool force) {
  screen::Backend* backend = ScreenBackend();
  std::shared_ptr<CursorRecord> record;
  HCURSOR current;
  int showCount;
  size_t step;
  UINT_PTR oldTimer = 0;
  {
    Lock lock(StateLock());
    CursorState& s = Cursors();
    current = s.current;
    showCount = s.showCount;
    // Without force, a cursor already shown is left alone. A timer tick forces a redraw of the
    // same handle, and then step is kept; only a change of handle restarts the animation at its
    // first step.
    if (current != s.shown || force) {
      if (current != s.shown) s.step = 0;
      s.shown = current;
      oldTimer = s.animationTimer;
      // Cleared under the lock before the timer is killed, so a tick already queued no longer
      // matches and is dropped.
      s.animationTimer = 0;
    } else {
      return;
    }
    auto it = s.records.find(current);
    if (it != s.records.end()) record = it->second;
    step = s.step;
  }
  if (oldTimer != 0) KillTimer(nullptr, oldTimer);
  if (backend == nullptr) return;
  // A handle whose record has been destroyed hides the cursor, like a null one.
  if (showCount < 0 || current == nullptr || record == nullptr) {
    backend->HideCursor();
    return;
  }
  if (record->system) {
    backend->SetCursor(record->shape);
    return;
  }
  const CursorFile& file = record->file;
  // Steps map to frames, which may repeat: with steps {0, 1, 2, 1}, step 5 becomes 5 % 4 = 1 and
  // shows frame 1.
  const size_t frameIndex = file.steps.empty() ? 0 : file.steps[step % file.steps.size()];
  if (frameIndex >= file.frames.size()) return;
  const CursorFrame& frame = file.frames[frameIndex];
  backend->SetCursorImage(screen::CursorImage{frame.pixels.data(), frame.width, frame.height, frame.hotSpot});
  if (file.animated && file.steps.size() > 1) {
    const uint32_t duration =
        file.durationsMs.empty() ? 100 : file.durationsMs[step % file.durationsMs.size()];
    // Each step can last a different time, so every Apply kills the old timer and sets a new one.
    // A duration of 0 becomes 100 ms.
    const UINT_PTR timer = SetTimer(nullptr, 0, duration == 0 ? 100 : duration, &AnimateCursor);
    // The tick arrives through this thread's message loop, so the id is stored before
    // AnimateCursor can compare it.
    Lock lock(StateLock());
    Cursors().animationTimer = timer;
  }
}

void CALLBACK AnimateCursor(HWND, UINT, UINT_PTR id, DWORD) {
  {
    Lock lock(StateLock());
    CursorState& s = Cursors();
    if (s.animationTimer != id) return;
    ++s.step;
  }
  // Forced, because the handle has not changed, and called after the lock's scope because Apply
  // takes the lock itself.
  Apply(true);
}

// Both callers release StateLock first, since Apply takes it, possibly on another thread. With no
// screen open nothing is shown, but the new state stays recorded for a later Apply.
void ApplyOnScreenThread() {
  if (IsScreenThread()) {
    Apply(false);
    return;
  }
  if (!IsScreenOpen()) return;
  RunOnScreenThread([] {
    Apply(false);
    return LRESULT{0};
  });
}

}  // namespace

}  // namespace ui::internal

using namespace ui::internal;

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
  // Cursors of modules (and named ones) are resources.
  if (hInstance != nullptr || !IS_INTRESOURCE(lpCursorName))
    return ui::LoadCursorResource(hInstance, lpCursorName);
  const WORD id = LOWORD(reinterpret_cast<ULONG_PTR>(lpCursorName));
  ui::screen::SystemCursor shape;
  if (!SystemShape(id, &shape)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  {
    // Each system id keeps one handle, so repeated loads return the same one. The lock is dropped
    // before Register, which takes it again.
    Lock lock(StateLock());
    auto it = Cursors().systemCursors.find(id);
    if (it != Cursors().systemCursors.end()) return it->second;
  }
  auto record = std::make_shared<CursorRecord>();
  record->system = true;
  record->shape = shape;
  record->shared = true;
  HCURSOR cursor = Register(record);
  if (cursor == nullptr) return nullptr;
  Lock lock(StateLock());
  auto [it, added] = Cursors().systemCursors.emplace(id, cursor);
  if (!added) {  // another thread made it meanwhile
    // Erased by hand because DestroyCursor does nothing for a shared record.
    Cursors().records.erase(cursor);
    lock.unlock();
    DestroyIcon(cursor);
    return it->second;
  }
  return cursor;
}

HCURSOR ui::CreateCursorFromBytes(const BYTE* data, size_t size) {
  auto record = std::make_shared<CursorRecord>();
  DWORD error = 0;
  if (data == nullptr || !ui::ParseCursorData(data, size, &record->file, &error)) return nullptr;
  return Register(record);
}

HCURSOR LoadCursorFromFileW(LPCWSTR lpFileName) {
  if (lpFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto record = std::make_shared<CursorRecord>();
  DWORD error = 0;
  if (!ui::ReadCursorFile(lpFileName, &record->file, &error)) {
    // Guarantees a nonzero last error even if the reader gave none.
    SetLastError(error != 0 ? error : ERROR_INVALID_DATA);
    return nullptr;
  }
  return Register(record);
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane) {
  if (nWidth <= 0 || nHeight <= 0 || nWidth > ui::kMaxCursorSize || nHeight > ui::kMaxCursorSize ||
      pvANDPlane == nullptr || pvXORPlane == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Monochrome planes, rows padded to 16 bits: AND 1 is transparent, else XOR 1 white, 0 black.
  const int stride = ((nWidth + 15) / 16) * 2;
  const auto* andBits = static_cast<const BYTE*>(pvANDPlane);
  const auto* xorBits = static_cast<const BYTE*>(pvXORPlane);
  auto record = std::make_shared<CursorRecord>();
  ui::CursorFrame frame;
  frame.width = nWidth;
  frame.height = nHeight;
  // The hot spot is forced inside the image: x 40 in a width of 32 becomes 31.
  frame.hotSpot = POINT{std::clamp(xHotSpot, 0, nWidth - 1), std::clamp(yHotSpot, 0, nHeight - 1)};
  frame.pixels.resize(static_cast<size_t>(nWidth) * nHeight);
  for (int y = 0; y < nHeight; ++y) {
    for (int x = 0; x < nWidth; ++x) {
      // The leftmost pixel is the high bit of its byte. At width 17 the stride is 4 bytes, so x
      // 10, y 1 reads byte 4 + 1 = 5, bit 7 - 2 = 5.
      const int byte = y * stride + x / 8;
      const int bit = 7 - x % 8;
      const bool transparent = ((andBits[byte] >> bit) & 1) != 0;
      const bool white = ((xorBits[byte] >> bit) & 1) != 0;
      // With both bits set, Windows inverts the screen; ARGB pixels cannot express that, so such a
      // pixel becomes opaque black.
      frame.pixels[static_cast<size_t>(y) * nWidth + x] =
          transparent && !white ? 0u : (white && !transparent ? 0xFFFFFFFFu : 0xFF000000u);
    }
  }
  record->file.frames.push_back(std::move(frame));
  record->file.steps.push_back(0);
  record->file.durationsMs.push_back(0);
  return Register(record);
}

BOOL DestroyCursor(HCURSOR hCursor) {
  {
    Lock lock(StateLock());
    auto it = Cursors().records.find(hCursor);
    if (it == Cursors().records.end()) {
      SetLastError(ERROR_INVALID_CURSOR_HANDLE);
      return FALSE;
    }
    // Shared system cursors report success but stay alive, because systemCursors keeps handing out
    // their handle.
    if (it->second->shared) return TRUE;
    // Keeps GetCursor from returning a destroyed handle.
    if (Cursors().current == hCursor) Cursors().current = nullptr;
    Cursors().records.erase(it);
  }
  return DestroyIcon(hCursor);
}

HCURSOR SetCursor(HCURSOR hCursor) {
  HCURSOR previous;
  {
    Lock lock(StateLock());
    previous = Cursors().current;
    // An unknown handle changes nothing; null is accepted and hides the cursor.
    if (hCursor != nullptr && Cursors().records.count(hCursor) == 0) return previous;
    Cursors().current = hCursor;
  }
  if (previous != hCursor) ApplyOnScreenThread();
  return previous;
}

HCURSOR GetCursor() {
  Lock lock(StateLock());
  return Cursors().current;
}

int ShowCursor(BOOL bShow) {
  int count;
  {
    Lock lock(StateLock());
    count = Cursors().showCount += bShow ? 1 : -1;
    // A value no real handle has makes Apply pass its check for an unchanged cursor. It also
    // restarts an animated cursor at step 0.
    Cursors().shown = reinterpret_cast<HCURSOR>(-1);  // shown again below
  }
  ApplyOnScreenThread();
  return count;
}

BOOL ClipCursor(const RECT* lpRect) {
  Lock lock(StateLock());
  Cursors().clip = lpRect != nullptr ? *lpRect : RECT{0, 0, 0, 0};
  return TRUE;
}
