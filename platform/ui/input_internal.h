// Internal: the input router. Every input event, from the screen's back end
// or from SendInput, passes RouteInput on the screen thread, which turns it
// into window messages in the input stage of the receiving thread's queue.
//
// Input rules:
// - Events are routed in the order they came, each once the messages routed
//   before it are taken, so what a window did with them holds for the next.
// - A window whose top-level window is disabled gets no mouse or key input;
//   keys that come while its modal dialog is about to show wait for it.
// - A press goes to the window that was on screen under it when it happened,
//   not to the one there when it is routed: a press that happened before a
//   window (or one of its ancestors) was shown never reaches that window. It
//   is dropped, not moved, and so is its release (the second tap of a double
//   tap does not press a button of the dialog the first tap opened). For the
//   user's input a window is on screen once the screen was presented with it.
// - Nor does a press within the double-click time and rectangle of the press
//   before it reach a window (or a child of one) shown after that earlier
//   press began, however fast it was shown: the second tap of a double tap
//   lands nowhere, with its release. A press later or farther away reaches it.
//   A press's time is its own time stamp, else when it joined the stream.
#pragma once

#include <utility>
#include <vector>

#include "platform/ui/key_state.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen/backend.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {

struct InputEvent {
  screen::BackendEvent event;
  uint64_t serial = 0;    // its place in the stream, from 1, given as it joins
  bool injected = false;  // from SendInput (TranslateMessage gives its character) or text a program gave
  WCHAR unicode = 0;      // KEYEVENTF_UNICODE: the character itself (vk is VK_PACKET)
  DWORD arrivedAt = 0;    // the layer clock as it joined
};

// When the event happened: its own time stamp, else when it joined the stream.
inline DWORD EventTime(const InputEvent& input) {
  return input.event.timeMs != 0 ? input.event.timeMs : input.arrivedAt;
}

// Screen thread only. QueueInput adds an event to the input stream;
// RouteQueuedInput routes what waits there while the messages routed before
// are all taken (true when it routed any).
void QueueInput(const InputEvent& input);
bool RouteQueuedInput();
// A key or text event that comes while the window taking keys lies in a
// disabled top-level window whose enabled owned window (a modal dialog about
// to show) is not shown yet: it waits for the dialog, a bounded while.
bool KeysWaitForDialog(const screen::BackendEvent& event);
// How many events have joined the stream so far (any thread).
uint64_t InputArrivedCount();
// How long the stream may still hold input so (ms), -1 when it holds none.
int InputHoldLeftMs();
// Where the cursor is once the stream's mouse events are routed.
POINT StreamCursorPosition();
void RouteInput(const InputEvent& input);
void RouteMouse(const InputEvent& input);
void RouteKey(const InputEvent& input);
void RouteText(const InputEvent& input);

// The key state as of the input routed so far (the MK_ flags and key bits of
// the messages made from it), guarded by StateLock.
KeyState& LiveKeysLocked();
// GetAsyncKeyState's state follows the input as it comes, before routing.
void KeysOnArrival(const screen::BackendEvent& event);
// The VK_ code of a key event, VK_RSHIFT for the right Shift; of a mouse button (1, 2, 3).
UINT SidedKey(const screen::BackendEvent& event);
UINT ButtonKey(int button);
// MK_ flags from the live state.
WPARAM MouseKeyFlags();

// Marks a key message as injected (a bit Windows reserves), so that
// TranslateMessage gives its character from the keyboard table.
constexpr LPARAM kInjectedKeyBit = LPARAM{1} << 25;

// A window going from hidden to shown notes when (press_age.cpp): the
// window layer calls NoteShownLocked as WS_VISIBLE goes on, and
// NoteWindowsSeenLocked as it presents the screen, once the window
// system's events have been taken.
void NoteShownLocked(Window& w);
bool AnyWindowUnseen();
void NoteWindowsSeenLocked();
// Whether the press happened before hwnd or one of its ancestors came on
// screen: by its place in the stream (the window system's input: before the
// window was presented), or by its own time stamp.
bool ShownSincePress(HWND hwnd, const InputEvent& press);

// TranslateMessage's work.
BOOL Translate(const MSG* msg);

// The calling thread's key state as of its last retrieved key message.
KeyState& ThreadKeys();
// Keeps the thread's key state up to date (the queue calls it for every
// message it hands out).
void OnMessageRetrieved(const MSG& msg);

// Input messages to post once the state lock is let go (posting takes it).
using PendingInput = std::vector<std::pair<DWORD, MSG>>;
void PostPendingInput(const PendingInput& pending);

// Mouse tracking: re-checked whenever the mouse moves or windows change
// under it; gathers WM_MOUSELEAVE / WM_NCMOUSELEAVE as the mouse leaves.
void CheckMouseTrackingLocked(HWND under, int hit, PendingInput* out);

// The caret to draw inverted over the top-level window when it is presented
// (top-level coordinates); false when none shows there now.
bool VisibleCaretLocked(HWND top, RECT* rectInTop);

}  // namespace ui::internal
