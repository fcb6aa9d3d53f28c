// "tooltips_class32": a top-level popup that shows a tool's text after the
// mouse rests on the tool for the initial delay, and goes when the mouse
// leaves it, a button is pressed, or the automatic pop delay passes. Mouse
// messages reach it through TTM_RELAYEVENT or by subclassing the tool's
// window (TTF_SUBCLASS); TTF_TRACK tools show where the program says.
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/controls/commctrl.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/timer.h"

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// Runs while an untracked tip is up and polls the cursor, since no relayed message need come once
// the mouse is over some other window.
constexpr UINT_PTR kLeaveTimer = 3;
constexpr UINT kLeaveCheckMs = 100;
constexpr UINT kDefaultInitial = 500;
constexpr int kPadding = 3;
constexpr int kCursorGap = 20;  // the tip sits this far below the mouse

// One registered tool, identified by hwnd and id together. With TTF_IDISHWND the id is itself a
// window handle and that whole window is the tool; otherwise the tool is rect, in client
// coordinates of hwnd. Notifications go to hwnd in both cases.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  std::wstring text;
  // The text is not stored: TextOf asks hwnd for it each time it is needed.
  bool callback = false;
  LPARAM lParam = 0;
};

// State of one tooltip window, from WM_NCCREATE to WM_NCDESTROY. current is an index into tools or
// -1, so code that removes a tool must adjust it.
struct TipState {
  std::vector<Tool> tools;
  bool active = true;
  UINT initial = kDefaultInitial;
  UINT autopop = kDefaultInitial * 10;
  UINT reshow = kDefaultInitial / 5;
  // -1 keeps the tip on a single line; zero or more is the width at which the text wraps.
  int maxWidth = -1;
  // It stays set after a click or the pop delay hides the tip, which keeps the tip from coming
  // back until the mouse has left. During tracking it is the tracked tool.
  int current = -1;  // the tool under the mouse
  bool shown = false;
  bool tracking = false;
  POINT trackAt{};
  // Fetched when the tip is shown or its text updated, so that painting never has to send a
  // message to the tool's owner.
  std::wstring shownText;
  HFONT font = nullptr;
};

TipState* StateOf(HWND h) { return ui::controls::GetState<TipState>(h); }

HWND ToolWindow(const Tool& t) {
  return (t.flags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(t.id) : t.hwnd;
}

bool SameTool(const Tool& t, const TTTOOLINFOW& ti) { return t.hwnd == ti.hwnd && t.id == ti.uId; }

// Gives the index of the first match, or -1 for a null pointer or an unknown tool.
int FindTool(const TipState& s, const TTTOOLINFOW* ti) {
  if (ti == nullptr) return -1;
  for (size_t i = 0; i < s.tools.size(); ++i) {
    if (SameTool(s.tools[i], *ti)) return static_cast<int>(i);
  }
  return -1;
}

// The subclassed tool windows: their original procedures and their tooltip.
struct Subclassed {
  WNDPROC original = nullptr;
  // Null once the tooltip has let go of a window whose procedure could not be put back.
  HWND tip = nullptr;
};
// Guards SubclassMap. It is not recursive, so it must not be held while sending a message that
// could lead back into these functions.
std::mutex& SubclassLock() {
  static auto* m = new std::mutex;
  return *m;
}
// Holds one entry per window, so a window relays to one tooltip at a time: the last one that
// subclassed it.
std::map<HWND, Subclassed>& SubclassMap() {
  static auto* m = new std::map<HWND, Subclassed>;
  return *m;
}

void Notify(HWND tip, const Tool& t, UINT code) {
  NMHDR hdr{tip, t.id, code};
  SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&hdr));
}

// For a callback tool the owner answers during the send, either by pointing lpszText at its own
// string or by filling szText. info starts zeroed, so an owner that does not answer yields an
// empty text, and Show then shows nothing.
std::wstring TextOf(HWND tip, const Tool& t) {
  if (!t.callback) return t.text;
  NMTTDISPINFOW info{};
  info.hdr = NMHDR{tip, t.id, TTN_GETDISPINFOW};
  info.uFlags = t.flags;
  info.lParam = t.lParam;
  SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
  if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(info.lpszText)) {
    return info.lpszText;
  }
  return info.szText;
}

SIZE MeasureText(HWND tip, const TipState& s, const std::wstring& text) {
  HDC dc = GetDC(tip);
  HGDIOBJ old = SelectObject(dc, s.font != nullptr ? s.font : ui::controls::DefaultControlFont());
  RECT r{0, 0, s.maxWidth >= 0 ? s.maxWidth : 4096, 0};
  const UINT wrap = s.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX | wrap);
  SelectObject(dc, old);
  ReleaseDC(tip, dc);
  // Adds the padding and a one-pixel frame on both sides: a text of 100 by 16 gives a window of
  // 108 by 24. Paint insets by the same 4 pixels a side, so the two must change together.
  return SIZE{r.right - r.left + 2 * kPadding + 2, r.bottom - r.top + 2 * kPadding + 2};
}

// Hides the tip and stops the timers that run while it is up. The show timer and current are left
// to the caller, and current must still name the old tool here because TTN_POP is sent for it.
void Pop(HWND tip, TipState& s) {
  KillTimer(tip, kPopTimer);
  KillTimer(tip, kLeaveTimer);
  if (!s.shown) return;
  s.shown = false;
  ShowWindow(tip, SW_HIDE);
  if (s.current >= 0 && s.current < static_cast<int>(s.tools.size()))
    Notify(tip, s.tools[s.current], TTN_POP);
}

void Show(HWND tip, TipState& s, POINT at) {
  if (s.current < 0 || s.current >= static_cast<int>(s.tools.size())) return;
  // A copy, because the owner's handlers run inside TextOf and Notify and may send messages that
  // change s.tools.
  const Tool tool = s.tools[s.current];
  s.shownText = TextOf(tip, tool);
  if (s.shownText.empty()) return;
  const SIZE size = MeasureText(tip, s, s.shownText);
  SetWindowPos(tip, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
  s.shown = true;
  // Sent when the window has its size and place but is not yet visible. The next call keeps both,
  // so a handler may move the tip first.
  Notify(tip, tool, TTN_SHOW);
  SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(tip, nullptr, TRUE);
  // A tracked tip has no timers; it stays until the program ends the tracking.
  if (!s.tracking) {
    SetTimer(tip, kPopTimer, s.autopop, nullptr);
    SetTimer(tip, kLeaveTimer, kLeaveCheckMs, nullptr);
  }
}

// Returns the first tool, in the order added, that the point lies on. Tracked tools are skipped,
// as the mouse does not bring them up.
int ToolAt(const TipState& s, HWND window, POINT client) {
  for (size_t i = 0; i < s.tools.size(); ++i) {
    const Tool& t = s.tools[i];
    if ((t.flags & TTF_TRACK) != 0) continue;
    if ((t.flags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(t.id) == window
                                      : t.hwnd == window && PtInRect(&t.rect, client)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Whether the mouse is still on the current tool.
bool StillOnTool(const TipState& s) {
  // With no valid current tool the answer is no, so a show timer that fires late does nothing.
  if (s.current < 0 || s.current >= static_cast<int>(s.tools.size())) return false;
  const Tool& t = s.tools[s.current];
  POINT p;
  GetCursorPos(&p);
  HWND window = ToolWindow(t);
  // Also fails when another window covers the tool at the cursor.
  if (WindowFromPoint(p) != window) return false;
  ScreenToClient(window, &p);
  return (t.flags & TTF_IDISHWND) != 0 || PtInRect(&t.rect, p);
}

// Turns the mouse messages of tool windows into tip state: entering a tool starts the show timer,
// changing tools or leaving hides the tip, and a press hides it. Nothing happens while the tip is
// inactive or tracking.
void Relay(HWND tip, TipState& s, const MSG& msg) {
  if (!s.active || s.tracking) return;
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
      POINT client{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      // Non-client messages carry screen coordinates, while tool rectangles are in client ones.
      if (msg.message == WM_NCMOUSEMOVE) ScreenToClient(msg.hwnd, &client);
      const int tool = ToolAt(s, msg.hwnd, client);
      // Moves within the same tool neither restart the delay nor bring back a tip that was hidden
      // by a press or by the pop delay.
      if (tool == s.current) return;
      // Read before Pop clears it: going straight from a visible tip to another tool waits the
      // shorter reshow time, by default 100 ms instead of 500.
      const bool wasShown = s.shown;
      Pop(tip, s);
      s.current = tool;
      KillTimer(tip, kShowTimer);
      if (tool >= 0) SetTimer(tip, kShowTimer, wasShown ? s.reshow : s.initial, nullptr);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_MOUSELEAVE:
      KillTimer(tip, kShowTimer);
      Pop(tip, s);
      // A press keeps current, so the tip stays away while the mouse rests there; leaving clears
      // it, so the next entry starts the delay again.
      if (msg.message == WM_MOUSELEAVE) s.current = -1;
      return;
    default: return;
  }
}

// Stands in as the procedure of a TTF_SUBCLASS tool window: passes mouse messages to the tooltip
// first, then everything to the original procedure.
LRESULT CALLBACK ToolSubclass(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The entry is copied out and the lock released before any message is sent, since the handlers
  // may come back to add or delete tools.
  Subclassed sub;
  {
    std::lock_guard<std::mutex> guard(SubclassLock());
    const auto found = SubclassMap().find(h);
    if (found != SubclassMap().end()) sub = found->second;
  }
  if (sub.original == nullptr) return DefWindowProcW(h, m, w, l);
  if ((m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || m == WM_NCMOUSEMOVE || m == WM_MOUSELEAVE) {
    // Time and point are left zero; Relay reads only the window, the message and lParam.
    MSG msg{h, m, w, l, 0, {}};
    if (IsWindow(sub.tip)) SendMessageW(sub.tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  // The last message a window gets. Without the erase, a new window given the same handle would be
  // taken for one already subclassed. The copy in sub still serves the call below.
  if (m == WM_NCDESTROY) {
    std::lock_guard<std::mutex> guard(SubclassLock());
    SubclassMap().erase(h);
  }
  return CallWindowProcW(sub.original, h, m, w, l);
}

void Subclass(HWND tip, HWND window) {
  if (!IsWindow(window)) return;
  std::lock_guard<std::mutex> guard(SubclassLock());
  auto& map = SubclassMap();
  // Already subclassed, so only the target changes. Swapping again could record ToolSubclass as
  // its own original and make it call itself without end.
  if (map.count(window) != 0) {
    map[window].tip = tip;
    return;
  }
  // The lock is held from the swap until the entry is stored, so a message on another thread
  // cannot reach ToolSubclass and find no original.
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ToolSubclass)));
  map[window] = Subclassed{original, tip};
}

// Does nothing when another tooltip has taken the window over since.
void Unsubclass(HWND tip, HWND window) {
  std::lock_guard<std::mutex> guard(SubclassLock());
  auto& map = SubclassMap();
  const auto found = map.find(window);
  if (found == map.end() || found->second.tip != tip) return;
  // Only put the procedure back when nobody subclassed the window after us.
  if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ToolSubclass)) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
    map.erase(found);
  } else {
    // The procedure above still calls ToolSubclass, which needs the original to pass messages on.
    // So the entry stays, and the null tip just ends the relaying.
    found->second.tip = nullptr;
  }
}

bool ToolFrom(const TTTOOLINFOW* ti, Tool* out) {
  // Callers may pass a shorter structure without the trailing fields; it must at least reach up to
  // lParam.
  if (ti == nullptr || ti->cbSize < offsetof(TTTOOLINFOW, lParam)) return false;
  out->flags = ti->uFlags;
  out->hwnd = ti->hwnd;
  out->id = ti->uId;
  out->rect = ti->rect;
  out->callback = ti->lpszText == LPSTR_TEXTCALLBACKW;
  if (!out->callback && ti->lpszText != nullptr) {
    // A pointer in the resource range is a string number in hinst. At most 255 characters are
    // loaded, and a string that is not found leaves the text empty.
    if (IS_INTRESOURCE(ti->lpszText)) {
      wchar_t buf[256] = {};
      LoadStringW(ti->hinst, static_cast<UINT>(reinterpret_cast<uintptr_t>(ti->lpszText)), buf, 256);
      out->text = buf;
    } else {
      out->text = ti->lpszText;
    }
  }
  // Read only when the caller's structure is long enough to hold the whole field.
  if (ti->cbSize >= offsetof(TTTOOLINFOW, lpReserved)) out->lParam = ti->lParam;
  return true;
}

void Paint(HWND h, TipState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc == nullptr) return;
  RECT r{};
  GetClientRect(h, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  InflateRect(&r, -(kPadding + 1), -(kPadding + 1));
  HGDIOBJ old = SelectObject(dc, s.font != nullptr ? s.font : ui::controls::DefaultControlFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  // The wrapping flags must match those in MeasureText, or the lines would break differently from
  // the size measured.
  DrawTextW(dc, s.shownText.c_str(), static_cast<int>(s.shownText.size()), &r,
            DT_NOPREFIX | (s.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  EndPaint(h, &ps);
}

// A negative time restores the default. TTDT_AUTOMATIC derives all three: 1000 gives 1000 initial,
// 10000 pop and 200 reshow. The other choices set one delay and leave the rest.
void SetDelay(TipState& s, WPARAM which, int ms) {
  if (which == TTDT_AUTOMATIC) {
    const UINT base = ms < 0 ? kDefaultInitial : static_cast<UINT>(ms);
    s.initial = base;
    s.autopop = base * 10;
    s.reshow = base / 5;
    return;
  }
  const UINT value = ms < 0 ? (which == TTDT_AUTOPOP  ? kDefaultInitial * 10
                               : which == TTDT_RESHOW ? kDefaultInitial / 5
                                                      : kDefaultInitial)
                            : static_cast<UINT>(ms);
  (which == TTDT_INITIAL ? s.initial : which == TTDT_AUTOPOP ? s.autopop : s.reshow) = value;
}

LRESULT TipMessage(HWND h, TipState& s, UINT m, WPARAM w, LPARAM l) {
  // Meaningful only for the messages that carry a tool; others put a number or another structure
  // in lParam, so it must not be read before the switch.
  const auto* ti = reinterpret_cast<const TTTOOLINFOW*>(l);
  switch (m) {
    case TTM_ADDTOOLW: {
      Tool t;
      if (!ToolFrom(ti, &t)) return FALSE;
      s.tools.push_back(t);
      if ((t.flags & TTF_SUBCLASS) != 0) Subclass(h, ToolWindow(t));
      return TRUE;
    }
    case TTM_DELTOOLW: {
      const int i = FindTool(s, ti);
      if (i < 0) return 0;
      if (i == s.current) {
        // Must come before the erase, as Pop looks the tool up to send TTN_POP.
        Pop(h, s);
        KillTimer(h, kShowTimer);
        s.current = -1;
      } else if (i < s.current) {
        // Keeps current on the same tool after the later ones shift down: deleting tool 1 while 3
        // is current makes it 2.
        --s.current;
      }
      const Tool gone = s.tools[i];
      s.tools.erase(s.tools.begin() + i);
      // Several tools can be rectangles of one window, so the window is released only with its
      // last subclassing tool.
      const bool windowStillUsed = std::any_of(s.tools.begin(), s.tools.end(), [&](const Tool& t) {
        return (t.flags & TTF_SUBCLASS) != 0 && ToolWindow(t) == ToolWindow(gone);
      });
      if ((gone.flags & TTF_SUBCLASS) != 0 && !windowStillUsed) Unsubclass(h, ToolWindow(gone));
      return 0;
    }
    case TTM_UPDATETIPTEXTW:
    case TTM_NEWTOOLRECTW: {
      const int i = FindTool(s, ti);
      Tool t;
      if (i < 0 || !ToolFrom(ti, &t)) return 0;
      if (m == TTM_NEWTOOLRECTW) {
        s.tools[i].rect = t.rect;
        return 0;
      }
      // Only the text is taken over; the flags and rectangle stay as they were added.
      s.tools[i].text = t.text;
      s.tools[i].callback = t.callback;
      // A visible tip is refetched, measured and resized where it stands.
      if (s.shown && i == s.current) {
        s.shownText = TextOf(h, s.tools[i]);
        const SIZE size = MeasureText(h, s, s.shownText);
        SetWindowPos(h, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    }
    case TTM_GETTEXTW: {
      auto* out = reinterpret_cast<TTTOOLINFOW*>(l);
      const int i = FindTool(s, out);
      if (i < 0 || out->lpszText == nullptr) return 0;
      const std::wstring text = TextOf(h, s.tools[i]);
      // wParam is the room in characters including the terminator, with 0 taken as 80. With room
      // for 10, a text of 12 gives 9 characters and the terminator, and 9 is returned.
      const size_t room = w != 0 ? static_cast<size_t>(w) : 80;
      const size_t n = std::min(text.size(), room - 1);
      std::copy_n(text.begin(), n, out->lpszText);
      out->lpszText[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s.tools.size());
    case TTM_ACTIVATE:
      s.active = w != FALSE;
      if (!s.active) {
        KillTimer(h, kShowTimer);
        Pop(h, s);
      }
      return 0;
    // The time is a signed 16-bit value, so 65535 arrives as -1 and restores the default.
    case TTM_SETDELAYTIME: SetDelay(s, w, static_cast<short>(LOWORD(l))); return 0;
    case TTM_GETDELAYTIME: return w == TTDT_AUTOPOP ? s.autopop : w == TTDT_RESHOW ? s.reshow : s.initial;
    case TTM_SETMAXTIPWIDTH: {
      const int previous = s.maxWidth;
      s.maxWidth = static_cast<int>(l);
      return previous;
    }
    case TTM_GETMAXTIPWIDTH: return s.maxWidth;
    case TTM_POP:
      KillTimer(h, kShowTimer);
      Pop(h, s);
      return 0;
    case TTM_RELAYEVENT:
      if (l != 0) Relay(h, s, *reinterpret_cast<const MSG*>(l));
      return 0;
    case TTM_TRACKACTIVATE: {
      const int i = FindTool(s, ti);
      if (w != FALSE && i >= 0) {
        // Pop comes before current changes, so that TTN_POP names the old tool, and tracking is
        // set before Show, so that Show starts no timers.
        Pop(h, s);
        s.current = i;
        s.tracking = true;
        Show(h, s, s.trackAt);
      } else if (w == FALSE) {
        Pop(h, s);
        s.tracking = false;
        s.current = -1;
      }
      return 0;
    }
    case TTM_TRACKPOSITION:
      s.trackAt = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      // While the tip is hidden the position is only remembered, for the next TTM_TRACKACTIVATE.
      if (s.tracking && s.shown) {
        SetWindowPos(h, nullptr, s.trackAt.x, s.trackAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    default: return DefWindowProcW(h, m, w, l);
  }
}

LRESULT CALLBACK TooltipProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE) ui::controls::AttachState(h, new TipState);
  if (m == WM_NCDESTROY) {
    if (TipState* s = StateOf(h)) {
      // The tool windows may outlive the tooltip, so they must be released while the tool list
      // still exists.
      for (const Tool& t : s->tools) {
        if ((t.flags & TTF_SUBCLASS) != 0) Unsubclass(h, ToolWindow(t));
      }
    }
    ui::controls::DetachState<TipState>(h);
    return DefWindowProcW(h, m, w, l);
  }
  TipState* s = StateOf(h);
  if (s == nullptr) return DefWindowProcW(h, m, w, l);
  switch (m) {
    case WM_PAINT: Paint(h, *s); return 0;
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // Lets the mouse through, so a tip lying over its tool does not take the mouse from it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // The font stays the sender's; nothing here deletes it.
    case WM_SETFONT: s->font = reinterpret_cast<HFONT>(w); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_TIMER:
      if (w == kShowTimer) {
        // Timers repeat until killed, and this one is meant to fire once.
        KillTimer(h, kShowTimer);
        POINT p;
        GetCursorPos(&p);
        // The mouse may have gone elsewhere during the delay without a relayed message, so its
        // place is checked again.
        if (StillOnTool(*s)) Show(h, *s, POINT{p.x, p.y + kCursorGap});
      } else if (w == kPopTimer) {
        Pop(h, *s);
      } else if (w == kLeaveTimer && !StillOnTool(*s)) {
        Pop(h, *s);
        // Cleared so that coming back to the same tool counts as entering it and starts the delay.
        s->current = -1;
      }
      return 0;
    default: return TipMessage(h, *s, m, w, l);
  }
}

WNDCLASSEXW TooltipClass() {
  WNDCLASSEXW wc{};
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = TooltipProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = TOOLTIPS_CLASSW;
  return wc;
}

}  // namespace

PELK_SYSTEM_CLASS(tooltip, TooltipClass)
