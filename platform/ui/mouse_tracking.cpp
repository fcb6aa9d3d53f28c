// TrackMouseEvent: one tracking request per thread, as on Windows. Leaving
// the window (or its client area, or entering a child, which counts as
// leaving) posts WM_MOUSELEAVE once and ends the request; resting within the
// hover rectangle for the hover time posts WM_MOUSEHOVER once.
#include <cstdlib>
#include <unordered_map>

#include "platform/ui/input_internal.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

struct Tracking {
  HWND hwnd = nullptr;
  DWORD flags = 0;
  DWORD hoverTime = 0;
  UINT_PTR hoverTimer = 0;
  POINT hoverStart{0, 0};
};

// Thread id to its request; guarded by StateLock.
std::unordered_map<DWORD, Tracking>& Requests() {
  static std::unordered_map<DWORD, Tracking> requests;
  return requests;
}

constexpr DWORD kDefaultHoverTime = 400;

bool Over(const Tracking& t, HWND under, int hit) {
  if (under != t.hwnd) return false;
  const bool inClient = hit == HTCLIENT;
  return (t.flags & TME_NONCLIENT) != 0 ? !inClient : inClient;
}

// Posting takes the state lock, so leave notices are gathered under it and posted after.
void AddLeave(DWORD tid, const Tracking& t, PendingInput* out) {
  const UINT message = (t.flags & TME_NONCLIENT) != 0 ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
  out->emplace_back(tid, MSG{t.hwnd, message, 0, 0, Now(), CursorPosition()});
}

// The mouse must rest within this distance of where the hover time began.
constexpr int kHoverSlack = 4;

// Fires every hover time while the request lasts: a mouse that moved since
// the last look starts the hover time again, one that rested gets the notice.
void CALLBACK HoverTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  const DWORD tid = GetCurrentThreadId();
  const POINT pt = CursorPosition();
  Tracking fired;
  {
    Lock lock(StateLock());
    auto it = Requests().find(tid);
    if (it == Requests().end() || it->second.hoverTimer != id) {
      lock.unlock();
      KillTimer(nullptr, id);
      return;
    }
    Tracking& t = it->second;
    if (std::abs(static_cast<int>(pt.x - t.hoverStart.x)) > kHoverSlack ||
        std::abs(static_cast<int>(pt.y - t.hoverStart.y)) > kHoverSlack) {
      t.hoverStart = pt;
      return;
    }
    fired = t;
    t.flags &= ~static_cast<DWORD>(TME_HOVER);
    t.hoverTimer = 0;
  }
  KillTimer(nullptr, id);
  int hit = HTNOWHERE;
  HWND under = HitTest(pt, &hit);  // before hit is read
  if (!Over(fired, under, hit)) return;
  POINT client = pt;
  ScreenToClient(fired.hwnd, &client);
  const bool nonClient = (fired.flags & TME_NONCLIENT) != 0;
  const UINT message = nonClient ? WM_NCMOUSEHOVER : WM_MOUSEHOVER;
  const WPARAM wParam = nonClient ? static_cast<WPARAM>(hit) : MouseKeyFlags();
  const POINT at = nonClient ? pt : client;
  PostMessageW(fired.hwnd, message, wParam, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

}  // namespace

void CheckMouseTrackingLocked(HWND under, int hit, PendingInput* out) {
  for (auto it = Requests().begin(); it != Requests().end();) {
    Tracking& t = it->second;
    if (FindLocked(t.hwnd) == nullptr) {
      it = Requests().erase(it);
      continue;
    }
    if (!Over(t, under, hit)) {
      if ((t.flags & TME_LEAVE) != 0) AddLeave(it->first, t, out);
      it = Requests().erase(it);  // a hover still pending goes with it; its timer finds nothing
      continue;
    }
    ++it;
  }
}

void PostPendingInput(const PendingInput& pending) {
  for (const auto& [tid, msg] : pending) PostInputMessage(tid, msg);
}

}  // namespace ui::internal

using namespace ui::internal;

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
  if (lpEventTrack == nullptr || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD tid = GetCurrentThreadId();
  if ((lpEventTrack->dwFlags & TME_QUERY) != 0) {
    Lock lock(StateLock());
    auto it = Requests().find(tid);
    const Tracking t = it != Requests().end() ? it->second : Tracking{};
    lpEventTrack->dwFlags = t.flags;
    lpEventTrack->hwndTrack = t.hwnd;
    lpEventTrack->dwHoverTime = t.hoverTime;
    return TRUE;
  }
  HWND hwnd = lpEventTrack->hwndTrack;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const DWORD wanted = lpEventTrack->dwFlags & (TME_LEAVE | TME_HOVER | TME_NONCLIENT);
  UINT_PTR oldTimer = 0;
  bool hover = false;
  DWORD hoverTime = 0;
  {
    Lock lock(StateLock());
    Tracking& t = Requests()[tid];
    if ((lpEventTrack->dwFlags & TME_CANCEL) != 0) {
      if (t.hwnd == hwnd) t.flags &= ~(wanted & (TME_LEAVE | TME_HOVER));
      oldTimer = (t.flags & TME_HOVER) == 0 ? t.hoverTimer : 0;
      if (oldTimer != 0) t.hoverTimer = 0;
      if (t.flags == 0 || (t.flags & ~static_cast<DWORD>(TME_NONCLIENT)) == 0) Requests().erase(tid);
    } else {
      if (t.hwnd != hwnd) {
        oldTimer = t.hoverTimer;
        t = Tracking{};
        t.hwnd = hwnd;
      }
      t.flags = (t.flags & ~static_cast<DWORD>(TME_NONCLIENT)) | wanted;
      if ((wanted & TME_HOVER) != 0) {
        t.hoverTime = lpEventTrack->dwHoverTime == HOVER_DEFAULT || lpEventTrack->dwHoverTime == 0
                          ? kDefaultHoverTime
                          : lpEventTrack->dwHoverTime;
        t.hoverStart = CursorPosition();
        hover = true;
        hoverTime = t.hoverTime;
        if (t.hoverTimer != 0) oldTimer = t.hoverTimer;
        t.hoverTimer = 0;
      }
    }
  }
  if (oldTimer != 0) KillTimer(nullptr, oldTimer);
  if ((lpEventTrack->dwFlags & TME_CANCEL) != 0) return TRUE;
  if (hover) {
    const UINT_PTR timer = SetTimer(nullptr, 0, hoverTime, &HoverTimerProc);
    Lock lock(StateLock());
    auto it = Requests().find(tid);
    if (it != Requests().end()) it->second.hoverTimer = timer;
  }
  // Asking while the mouse is elsewhere gives the leave notice at once.
  int hit = HTNOWHERE;
  HWND under = HitTest(CursorPosition(), &hit);
  PendingInput leave;
  {
    Lock lock(StateLock());
    auto it = Requests().find(tid);
    if (it != Requests().end() && !Over(it->second, under, hit)) {
      if ((it->second.flags & TME_LEAVE) != 0) AddLeave(tid, it->second, &leave);
      it->second.flags &= ~static_cast<DWORD>(TME_LEAVE);
    }
  }
  PostPendingInput(leave);
  return TRUE;
}
