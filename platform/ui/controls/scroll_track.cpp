/*
 * Runs a mouse press on a scroll bar as a modal loop. TrackScrollBar decides whether the pressed
 * part acts, takes the capture and feeds mouse and timer messages to a Tracker until the button is
 * released, the capture is lost or the program quits. The Tracker keeps no copy of the bar's
 * numbers: it reads, changes and writes them through the site, since the receiver of a scroll
 * message may change them in between. It never moves the position itself; that is left to the
 * receiver.
 */
#include "platform/ui/controls/scroll_track.h"

#include <cstdlib>

#include "platform/ui/input.h"
#include "platform/ui/timer.h"
#include "platform/ui/virtual_keys.h"

namespace ui::internal {
namespace {

constexpr UINT_PTR kRepeatTimer = 0xFFF0;

// Client and non-client ranges both end at the middle button's double click, so wheel messages are
// not caught and get dispatched.
bool IsMouse(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}
bool IsKey(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSDEADCHAR; }
bool IsRelease(UINT m) { return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP; }

bool ArrowDisabled(const ScrollData& d, int part) {
  if (part == SB_LINEUP) return (d.arrows & ESB_DISABLE_LTUP) != 0;
  if (part == SB_LINEDOWN) return (d.arrows & ESB_DISABLE_RTDN) != 0;
  return false;
}

// Begin comes first, then Mouse and Repeat as messages arrive, and End once. The site is held by
// reference and must outlive the tracker.
class Tracker {
 public:
  Tracker(const ScrollTrackSite& site, int part) : s_(site), part_(part) {}

  void Begin(POINT at) {
    const ScrollData d = s_.read();
    const ScrollLayout l = LayoutScrollBar(s_.barRect(), s_.vertical, d);
    pressedAt_ = at;
    if (part_ == SB_THUMBTRACK) {
      // Where in the thumb it was gripped: a press at 30 on a thumb starting at 24 gives 6, so
      // moving to 40 puts the start at 34 and the thumb does not jump.
      grab_ = Along(at, l) - l.thumbStart;
      startThumb_ = l.thumbStart;
      last_ = d.pos;
      Update([&](ScrollData& x) {
        x.tracking = true;
        x.trackPos = x.pos;
        x.pressedPart = SB_THUMBTRACK;
      });
      return;
    }
    over_ = true;
    Update([&](ScrollData& x) { x.pressedPart = part_; });
    s_.send(part_, 0);
    SetTimer(s_.owner, kRepeatTimer, kScrollRepeatDelay, nullptr);
  }

  void Mouse(POINT at) {
    const ScrollData d = s_.read();
    const ScrollLayout l = LayoutScrollBar(s_.barRect(), s_.vertical, d);
    if (part_ == SB_THUMBTRACK) {
      // Far off across the bar the thumb goes back where it started.
      const int across = s_.vertical ? std::abs(at.x - (l.bar.left + l.bar.right) / 2)
                                     : std::abs(at.y - (l.bar.top + l.bar.bottom) / 2);
      // For a bar 16 pixels thick the drag snaps back once the mouse is more than 64 pixels from
      // the bar's centre line.
      const int thickness = s_.vertical ? l.bar.right - l.bar.left : l.bar.bottom - l.bar.top;
      const int start = across > 4 * thickness ? startThumb_ : Along(at, l) - grab_;
      const int pos = ScrollPosForThumb(l, d, start);
      // The first step is told even when it lands on the same position.
      if (pos == last_ && (moved_ || (at.x == pressedAt_.x && at.y == pressedAt_.y))) return;
      moved_ = true;
      last_ = pos;
      // Stored before the message goes out, so a handler that asks for SIF_TRACKPOS gets this
      // step's position.
      Update([&](ScrollData& x) { x.trackPos = pos; });
      s_.send(SB_THUMBTRACK, pos);
      return;
    }
    const bool now = ScrollPartAt(l, at) == part_;
    if (now == over_) return;
    over_ = now;
    Update([&](ScrollData& x) { x.pressedPart = now ? part_ : -1; });
  }

  void Repeat() {
    SetTimer(s_.owner, kRepeatTimer, kScrollRepeatRate, nullptr);
    POINT at;
    GetCursorPos(&at);
    // Checked even if the mouse is still: paging can bring the thumb under it, and then the part
    // no longer matches and the repeat pauses. The timer runs on, so coming back to the part
    // resumes it.
    Mouse(at);
    if (over_) s_.send(part_, 0);
  }

  void End() {
    KillTimer(s_.owner, kRepeatTimer);
    // Sent while tracking is still set, so the handler can still read the track position.
    // Afterwards the thumb is drawn at pos, which means it springs back if the handler did not
    // store the new position.
    if (part_ == SB_THUMBTRACK) s_.send(SB_THUMBPOSITION, last_);
    Update([&](ScrollData& x) {
      x.tracking = false;
      x.trackPos = x.pos;
      x.pressedPart = -1;
    });
    s_.send(SB_ENDSCROLL, 0);
  }

 private:
  int Along(POINT p, const ScrollLayout& l) const { return s_.vertical ? p.y - l.bar.top : p.x - l.bar.left; }

  template <class F>
  void Update(F change) {
    ScrollData d = s_.read();
    change(d);
    s_.write(d);
  }

  const ScrollTrackSite& s_;
  int part_;
  bool over_ = false;
  bool moved_ = false;
  int grab_ = 0;
  int startThumb_ = 0;
  int last_ = 0;
  POINT pressedAt_{};
};

}  // namespace

bool TrackScrollBar(const ScrollTrackSite& site, POINT pressedAt) {
  const ScrollData d = site.read();
  const ScrollLayout l = LayoutScrollBar(site.barRect(), site.vertical, d);
  const int part = ScrollPartAt(l, pressedAt);
  // With both arrows disabled the whole bar is dead, thumb and page areas included; one disabled
  // arrow blocks only itself.
  if (part < 0 || !ScrollNeeded(d) || d.arrows == ESB_DISABLE_BOTH || ArrowDisabled(d, part)) return false;
  Tracker t(site, part);
  SetCapture(site.owner);
  t.Begin(pressedAt);
  for (;;) {
    if (GetCapture() != site.owner) break;
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (GetAsyncKeyState(VK_LBUTTON) >= 0) break;  // its release went elsewhere
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      // Posted again so that the outer message loop sees the quit too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_TIMER && msg.hwnd == site.owner && msg.wParam == kRepeatTimer) {
      t.Repeat();
      continue;
    }
    if (IsMouse(msg.message)) {
      // msg.pt is in screen coordinates, as barRect is. The release also counts as a last move
      // before the loop ends.
      t.Mouse(msg.pt);
      if (IsRelease(msg.message)) break;
      continue;
    }
    if (IsKey(msg.message)) continue;  // the keyboard waits for the release
    // Painting and other work go on during the press, so handlers run here may change the bar or
    // take the capture away.
    DispatchMessageW(&msg);
  }
  t.End();
  if (GetCapture() == site.owner) ReleaseCapture();
  return true;
}

}  // namespace ui::internal
