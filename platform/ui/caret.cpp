// The caret: one per thread, in one window, hidden until shown as often as
// it was hidden, blinking on a layer timer. The screen draws it inverted when
// it presents the window (VisibleCaretLocked); its rectangle also tells the
// input method where to show its composition.
#include <unordered_map>

#include "platform/ui/input_internal.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

// Keeps one caret per thread in a table keyed by thread id and carries out the caret calls on it.
// Each call finds the calling thread's entry under StateLock, changes it and marks its rectangle
// for presenting. Timer calls and the report to the input method wait until the lock is released,
// working on values copied out under it. ShowCaret starts the timer when the hide count reaches 0,
// Blink flips blinkOn on each tick, and VisibleCaretLocked reads the result when a window is
// drawn.
struct Caret {
  HWND hwnd = nullptr;
  SIZE size{1, 1};
  bool grey = false;
  POINT pos{0, 0};
  int hideCount = 1;  // a new caret is hidden
  bool blinkOn = false;
  UINT_PTR timer = 0;
};

struct CaretState {
  std::unordered_map<DWORD, Caret> carets;  // by thread
  UINT blinkTime = 530;
};

CaretState& Carets() {
  static CaretState state;
  return state;
}

// Marks the caret's rectangle for presenting again.
void RedrawCaretLocked(const Caret& caret) {
  WindowPtr w = FindLocked(caret.hwnd);
  if (w == nullptr) return;
  WindowPtr top = TopLevelLocked(*w);
  if (top == nullptr) return;
  // The caret's position is relative to this origin. VisibleCaretLocked forms the same sum, so the
  // area marked here is the area that gets inverted.
  const POINT origin = TopOriginLocked(*w, true);
  Region area =
      RectRegion(RECT{origin.x + caret.pos.x, origin.y + caret.pos.y, origin.x + caret.pos.x + caret.size.cx,
                      origin.y + caret.pos.y + caret.size.cy});
  MarkDirtyLocked(*top, area.get());
}

// Callers pass a copy taken under the state lock, so the caret may change or go away meanwhile
// without harm.
void TellInputMethod(const Caret& caret) {
  if (!IsScreenThread()) return;
  screen::Backend* backend = ScreenBackend();
  if (backend == nullptr || caret.hwnd == nullptr) return;
  POINT origin = caret.pos;
  ClientToScreen(caret.hwnd, &origin);
  const RECT rect{origin.x, origin.y, origin.x + caret.size.cx, origin.y + caret.size.cy};
  // A window marked so (password edits) takes keys but no input-method text.
  const bool textInput = GetPropW(caret.hwnd, L"PelkNoTextInput") == nullptr;
  backend->SetTextInput(textInput, textInput ? &rect : nullptr);
}

void CALLBACK Blink(HWND, UINT, UINT_PTR id, DWORD) {
  Lock lock(StateLock());
  auto it = Carets().carets.find(GetCurrentThreadId());
  // A tick can still be queued after its timer was killed or replaced; the id test drops it, so it
  // cannot flip a hidden caret or a newer one.
  if (it == Carets().carets.end() || it->second.timer != id) return;
  it->second.blinkOn = !it->second.blinkOn;
  RedrawCaretLocked(it->second);
}

Caret* OwnLocked() {
  auto it = Carets().carets.find(GetCurrentThreadId());
  return it == Carets().carets.end() ? nullptr : &it->second;
}

}  // namespace

// Returns the first shown caret whose window belongs to top; on false rectInTop is left as it was.
bool VisibleCaretLocked(HWND top, RECT* rectInTop) {
  for (const auto& [tid, caret] : Carets().carets) {
    if (caret.hideCount > 0 || !caret.blinkOn) continue;
    WindowPtr w = FindLocked(caret.hwnd);
    if (w == nullptr || !IsVisibleLocked(*w)) continue;
    WindowPtr root = TopLevelLocked(*w);
    if (root == nullptr || root->hwnd != top) continue;
    const POINT origin = TopOriginLocked(*w, true);
    *rectInTop = RECT{origin.x + caret.pos.x, origin.y + caret.pos.y, origin.x + caret.pos.x + caret.size.cx,
                      origin.y + caret.pos.y + caret.size.cy};
    return true;
  }
  return false;
}

}  // namespace ui::internal

using namespace ui::internal;

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Kills the old caret's timer and marks its rectangle. It takes the state lock itself, so it
  // comes before the lock below.
  DestroyCaret();
  Caret caret;
  caret.hwnd = hWnd;
  BITMAP bm{};
  // The handle value 1 asks for a grey caret and is no real bitmap, so it must not reach
  // GetObjectW.
  if (hBitmap != nullptr && hBitmap != reinterpret_cast<HBITMAP>(1) &&
      GetObjectW(hBitmap, sizeof(bm), &bm) != 0) {
    caret.size = SIZE{bm.bmWidth, bm.bmHeight};
  } else {
    caret.size = SIZE{nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER),
                      nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER)};
    caret.grey = hBitmap == reinterpret_cast<HBITMAP>(1);
  }
  Lock lock(StateLock());
  Carets().carets[GetCurrentThreadId()] = caret;
  return TRUE;
}

BOOL DestroyCaret() {
  UINT_PTR timer = 0;
  {
    Lock lock(StateLock());
    Caret* caret = OwnLocked();
    if (caret == nullptr) return FALSE;
    timer = caret->timer;
    // Needs the position and size, so it comes before the erase.
    RedrawCaretLocked(*caret);
    Carets().carets.erase(GetCurrentThreadId());
  }
  if (timer != 0) KillTimer(nullptr, timer);
  return TRUE;
}

BOOL ShowCaret(HWND hWnd) {
  Caret shown;
  bool start = false;
  {
    Lock lock(StateLock());
    Caret* caret = OwnLocked();
    // A null hWnd accepts the thread's caret in whatever window it is. The test for 0 keeps the
    // count from going negative.
    if (caret == nullptr || (hWnd != nullptr && hWnd != caret->hwnd) || caret->hideCount == 0) return FALSE;
    // Counts nest: a new caret (1) hidden once more (2) needs two calls, and only the second
    // starts the blinking.
    if (--caret->hideCount == 0) {
      caret->blinkOn = true;
      RedrawCaretLocked(*caret);
      start = true;
    }
    shown = *caret;
  }
  if (start) {
    const UINT_PTR timer = SetTimer(nullptr, 0, GetCaretBlinkTime(), &Blink);
    {
      Lock lock(StateLock());
      if (Caret* caret = OwnLocked()) caret->timer = timer;
    }
    TellInputMethod(shown);  // takes the state lock itself
  }
  return TRUE;
}

BOOL HideCaret(HWND hWnd) {
  UINT_PTR timer = 0;
  {
    Lock lock(StateLock());
    Caret* caret = OwnLocked();
    if (caret == nullptr || (hWnd != nullptr && hWnd != caret->hwnd)) return FALSE;
    // Only the step from 0 to 1 hides the caret and stops its timer; further calls just raise the
    // count.
    if (caret->hideCount++ == 0) {
      RedrawCaretLocked(*caret);
      caret->blinkOn = false;
      timer = caret->timer;
      caret->timer = 0;
    }
  }
  if (timer != 0) KillTimer(nullptr, timer);
  return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
  Caret moved;
  {
    Lock lock(StateLock());
    Caret* caret = OwnLocked();
    if (caret == nullptr) return FALSE;
    // Marks the old rectangle, then after the move the new one, so the caret is wiped where it
    // stood.
    RedrawCaretLocked(*caret);
    caret->pos = POINT{X, Y};
    caret->blinkOn = true;  // a moved caret shows at once
    RedrawCaretLocked(*caret);
    moved = *caret;
  }
  if (moved.hideCount == 0) TellInputMethod(moved);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint) {
  if (lpPoint == nullptr) return FALSE;
  Lock lock(StateLock());
  Caret* caret = OwnLocked();
  if (caret == nullptr) return FALSE;
  *lpPoint = caret->pos;
  return TRUE;
}

UINT GetCaretBlinkTime() {
  Lock lock(StateLock());
  return Carets().blinkTime;
}

BOOL SetCaretBlinkTime(UINT uMSeconds) {
  Lock lock(StateLock());
  // Zero restores the default. A running timer keeps its interval; the new one applies when
  // ShowCaret next starts a timer.
  Carets().blinkTime = uMSeconds == 0 ? 530 : uMSeconds;
  return TRUE;
}
