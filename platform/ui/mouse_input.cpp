// Mouse routing: the capture window, else the deepest visible, enabled window
// under the point by WM_NCHITTEST; client or non-client messages by the hit
// code; activation on a click unless the window declines it; double clicks
// for CS_DBLCLKS classes (non-client ones for all) by the layer's own time
// and distance rules; the wheel to the focus window; clicks on the desktop
// to minimised windows' caption bars. A press that happened before the
// window it would reach (or an ancestor) came on screen is dropped, and so
// is its release; so is the release of a press made before the window the
// release would reach came on screen, unless that window took the capture;
// and so is a press within the double-click time and rectangle of the press
// before it at a window shown after that one began: the second tap of a
// double tap never presses a button of the dialog the first tap opened.
#include <cstdlib>

#include "platform/ui/input_internal.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

struct LastClick {
  HWND hwnd = nullptr;
  int button = 0;
  bool nonClient = false;
  DWORD time = 0;
  POINT pt{0, 0};
  bool wasDouble = false;  // a third click starts over
};

struct MouseState {
  HWND capture = nullptr;
  LastClick click;
  InputEvent presses[4];        // the last press of each button (1 left, 2 middle, 3 right)
  InputEvent lastPress;         // of any button
  unsigned droppedButtons = 0;  // bit per button whose press was dropped: its release goes too
  UINT doubleClickTime = 500;
};

MouseState& Mouse() {
  static MouseState state;
  return state;
}

UINT ClientMessage(int button, bool down, bool twice) {
  switch (button) {
    case 1: return down ? (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    case 2: return down ? (twice ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
    default: return down ? (twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
  }
}

UINT NonClientMessage(int button, bool down, bool twice) {
  return ClientMessage(button, down, twice) - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
}

struct Target {
  HWND hwnd = nullptr;
  DWORD tid = 0;
  int hit = HTNOWHERE;
  POINT clientOrigin{0, 0};
  UINT classStyle = 0;
  bool captured = false;  // the capture window, not the one under the point
};

// Resolves where the mouse event goes; hit testing runs window procedures,
// so it happens without the state lock.
Target FindTarget(POINT pt) {
  Target target;
  HWND capture;
  {
    Lock lock(StateLock());
    capture = Mouse().capture;
    WindowPtr c = FindLocked(capture);
    if (capture != nullptr && c == nullptr) Mouse().capture = capture = nullptr;
    // A window that took the capture before a modal dialog disabled its
    // top-level window gets no more input from it.
    if (c != nullptr && (TopLevelLocked(*c)->style & WS_DISABLED) != 0) capture = nullptr;
  }
  if (capture != nullptr) {
    target.hwnd = capture;
    target.hit = HTCLIENT;
    target.captured = true;
  } else {
    target.hwnd = HitTest(pt, &target.hit);
  }
  Lock lock(StateLock());
  WindowPtr w = FindLocked(target.hwnd);
  if (w == nullptr) return Target{};
  target.tid = w->tid;
  target.clientOrigin = ScreenOriginLocked(*w, true);
  target.classStyle = w->cls != nullptr ? w->cls->style : 0;
  return target;
}

void Post(const Target& target, UINT message, WPARAM wParam, LPARAM lParam, POINT pt, DWORD time) {
  MSG msg{target.hwnd, message, wParam, lParam, time, pt};
  PostInputMessage(target.tid, msg);
}

LPARAM ClientPoint(const Target& target, POINT pt) {
  return MAKELPARAM(static_cast<WORD>(pt.x - target.clientOrigin.x),
                    static_cast<WORD>(pt.y - target.clientOrigin.y));
}

// Whether a press at pt, time comes within the double-click time and the
// double-click rectangle (centred on it) of one at first, firstTime.
bool WithinDoubleClick(POINT first, DWORD firstTime, POINT pt, DWORD time) {
  if (time - firstTime > GetDoubleClickTime()) return false;
  const int dx = std::abs(static_cast<int>(pt.x - first.x));
  const int dy = std::abs(static_cast<int>(pt.y - first.y));
  return dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 && dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// The click record is the screen thread's own; the time setting is shared.
bool IsDoubleClick(const Target& target, int button, bool nonClient, POINT pt, DWORD time) {
  const LastClick& last = Mouse().click;
  // Non-client double clicks come whatever the class style.
  if (((target.classStyle & CS_DBLCLKS) == 0 && !nonClient) || last.wasDouble) return false;
  if (last.hwnd != target.hwnd || last.button != button || last.nonClient != nonClient) return false;
  return WithinDoubleClick(last.pt, last.time, pt, time);
}

// The second tap of a double tap: a press within the double-click time and
// rectangle of the one before it, at a window shown since that one began.
bool SecondTapOnNewWindow(HWND hwnd, const InputEvent& press, const InputEvent& before) {
  if (before.serial == 0) return false;
  const POINT first{before.event.x, before.event.y};
  const POINT pt{press.event.x, press.event.y};
  return WithinDoubleClick(first, EventTime(before), pt, EventTime(press)) && ShownSincePress(hwnd, before);
}

// A click activates the clicked window's top-level window unless the window
// answers MA_NOACTIVATE(ANDEAT); the ...EAT answers swallow the click.
bool ActivateOnClick(const Target& target, UINT mouseMessage) {
  HWND top = GetAncestor(target.hwnd, GA_ROOT);
  if (top == nullptr || top == GetActiveWindow()) return true;
  const LRESULT answer = SendMessageW(target.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                      MAKELPARAM(target.hit, mouseMessage));
  if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) SetActiveWindow(top);
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

void SendSetCursor(const Target& target, UINT mouseMessage) {
  SendMessageW(target.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(target.hwnd),
               MAKELPARAM(target.hit, mouseMessage));
}

// A press older than the window it would reach goes nowhere, nor does the
// second tap of a double tap at a window the first one opened, and so does
// its release: wherever it comes when the press was dropped, and at a window
// that came on screen after the press unless that window took the capture
// for it (screen thread only).
bool DropPress(const InputEvent& input, const Target& target) {
  using Kind = screen::BackendEvent::Kind;
  const int button = input.event.button;
  if (button < 1 || button > 3 ||
      (input.event.kind != Kind::MouseDown && input.event.kind != Kind::MouseUp)) {
    return false;
  }
  MouseState& m = Mouse();
  const unsigned bit = 1u << button;
  const bool pressDropped = (m.droppedButtons & bit) != 0;
  m.droppedButtons &= ~bit;
  if (input.event.kind == Kind::MouseUp) {
    return pressDropped ||
           (target.hwnd != nullptr && !target.captured && ShownSincePress(target.hwnd, m.presses[button]));
  }
  const InputEvent before = m.lastPress;
  m.presses[button] = m.lastPress = input;
  if (target.hwnd == nullptr ||
      (!ShownSincePress(target.hwnd, input) && !SecondTapOnNewWindow(target.hwnd, input, before))) {
    return false;
  }
  m.droppedButtons |= bit;
  return true;
}

}  // namespace

UINT ButtonKey(int button) { return button == 1 ? VK_LBUTTON : button == 2 ? VK_MBUTTON : VK_RBUTTON; }

WPARAM MouseKeyFlags() {
  Lock lock(StateLock());
  const KeyState& keys = LiveKeysLocked();
  WPARAM flags = 0;
  if (keys.GetKeyState(VK_LBUTTON) < 0) flags |= MK_LBUTTON;
  if (keys.GetKeyState(VK_RBUTTON) < 0) flags |= MK_RBUTTON;
  if (keys.GetKeyState(VK_MBUTTON) < 0) flags |= MK_MBUTTON;
  if (keys.GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
  if (keys.GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
  return flags;
}

void RouteMouse(const InputEvent& input) {
  const screen::BackendEvent& event = input.event;
  const POINT pt{event.x, event.y};
  const DWORD time = event.timeMs != 0 ? event.timeMs : Now();
  SetCursorPosition(pt);
  using Kind = screen::BackendEvent::Kind;
  if (event.kind == Kind::MouseDown || event.kind == Kind::MouseUp) {
    Lock lock(StateLock());
    LiveKeysLocked().Apply(ButtonKey(event.button), event.kind == Kind::MouseDown, false);
  }
  if (event.kind == Kind::Wheel) {
    HWND focus = GetFocus() != nullptr ? GetFocus() : GetActiveWindow();
    if (focus == nullptr) return;
    Target target;
    target.hwnd = focus;
    {
      Lock lock(StateLock());
      WindowPtr w = FindLocked(focus);
      // A disabled window (a modal dialog's owner, which keeps its focus) takes no wheel.
      if (w == nullptr || (TopLevelLocked(*w)->style & WS_DISABLED) != 0) return;
      target.tid = w->tid;
    }
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(event.wheelDelta));
    Post(target, WM_MOUSEWHEEL, wParam, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)), pt,
         time);
    return;
  }

  const Target target = FindTarget(pt);
  PendingInput leave;
  {
    Lock lock(StateLock());
    CheckMouseTrackingLocked(target.hwnd, target.hit, &leave);
  }
  PostPendingInput(leave);
  if (DropPress(input, target)) return;
  if (event.kind == Kind::MouseDown || event.kind == Kind::MouseUp) {
    MinimizedBarMouse(event.kind == Kind::MouseDown, event.button, pt, target.hwnd == nullptr);
  }
  if (target.hwnd == nullptr) return;
  if (target.hit == HTERROR) {
    // A disabled top-level window (a modal dialog's owner) takes no mouse
    // input; a press brings up the dialog instead.
    const bool down = event.kind == Kind::MouseDown;
    SendSetCursor(target, down ? NonClientMessage(event.button, true, false) : WM_MOUSEMOVE);
    if (down) BringUpEnabledPopup(GetAncestor(target.hwnd, GA_ROOT));
    return;
  }
  const bool client = target.hit == HTCLIENT;
  const LPARAM screenPoint = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));

  if (event.kind == Kind::MouseMove) {
    SendSetCursor(target, WM_MOUSEMOVE);
    if (client) {
      Post(target, WM_MOUSEMOVE, MouseKeyFlags(), ClientPoint(target, pt), pt, time);
    } else {
      Post(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(target.hit), screenPoint, pt, time);
    }
    return;
  }

  const bool down = event.kind == Kind::MouseDown;
  bool twice = false;
  if (down) {
    twice = IsDoubleClick(target, event.button, !client, pt, time);
    Mouse().click = LastClick{target.hwnd, event.button, !client, time, pt, twice};
    const UINT message =
        client ? ClientMessage(event.button, true, false) : NonClientMessage(event.button, true, false);
    const bool deliver = ActivateOnClick(target, message);
    SendSetCursor(target, message);
    if (!deliver) return;
  }
  if (client) {
    Post(target, ClientMessage(event.button, down, twice), MouseKeyFlags(), ClientPoint(target, pt), pt,
         time);
  } else {
    Post(target, NonClientMessage(event.button, down, twice), static_cast<WPARAM>(target.hit), screenPoint,
         pt, time);
  }
}

}  // namespace ui::internal

using namespace ui::internal;

HWND SetCapture(HWND hWnd) {
  HWND previous;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return nullptr;
    previous = Mouse().capture;
    Mouse().capture = hWnd;
  }
  if (previous != nullptr && previous != hWnd) {
    SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  }
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous;
  {
    Lock lock(StateLock());
    previous = Mouse().capture;
    Mouse().capture = nullptr;
  }
  if (previous != nullptr) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  Lock lock(StateLock());
  HWND capture = Mouse().capture;
  WindowPtr w = FindLocked(capture);
  if (w == nullptr) return nullptr;
  return w->tid == GetCurrentThreadId() ? capture : nullptr;
}

UINT GetDoubleClickTime() {
  Lock lock(StateLock());
  return Mouse().doubleClickTime;
}

BOOL SetDoubleClickTime(UINT uInterval) {
  Lock lock(StateLock());
  Mouse().doubleClickTime = uInterval == 0 ? 500 : uInterval;
  return TRUE;
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (lpPoint == nullptr) return FALSE;
  *lpPoint = CursorPosition();
  return TRUE;
}
