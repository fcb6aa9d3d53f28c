// The screen, the screen thread, the layer clock, screenshots and the modal
// loop: the layer's own calls (namespace ui) beside the Windows functions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace ui {

// Opens the named screen ("headless[:WxH]", "sdl", "sdl-screen"; empty:
// $PELK_SCREEN, else "headless") on the calling thread, which becomes the
// screen thread. Fails (false, *error) when a screen is open already or the
// back end cannot start. Without this call the first thread to show a window
// opens the screen from $PELK_SCREEN.
bool OpenScreen(const std::string& name, std::string* error = nullptr);
// Closes the back end (on the screen thread only; elsewhere it does nothing).
// Windows stay as they are; the next show opens a screen again. A screen
// thread that ends closes its screen.
void CloseScreen();
bool IsScreenOpen();
// 0 until a screen is open.
DWORD GetScreenThreadId();
// The back end's name ("headless", "sdl", "sdl-screen"), empty when closed.
std::string GetScreenName();

// Runs fn on the screen thread and returns its answer (at once when called
// there). The caller keeps handling messages sent to it while it waits.
// Without a screen, fn runs on the calling thread.
LRESULT RunOnScreenThread(const std::function<LRESULT()>& fn);

// The layer clock in milliseconds: monotonic, or virtual (headless screens
// by default) so that tests move time themselves.
DWORD ClockNow();
bool IsClockVirtual();
// Switches the clock; virtual time starts at the current real value.
void UseVirtualClock(bool on);
// Moves virtual time forward (no-op on the real clock). Timers that fall due
// are produced by the queue as time passes; the testing helpers pump them in order.
void AdvanceClock(DWORD ms);

// Called when the screen thread would sleep waiting for messages; returns
// true when it did something (the loop then looks again instead of sleeping).
// Tests use it to drive modal loops from the same thread. Null removes it.
void SetIdleStep(std::function<bool()> step);

// An input event the layer has routed: taken from the screen thread's input
// stream (the screen's events and SendInput's, in the order they came) and
// turned into window messages. Positions are screen coordinates.
struct RoutedInput {
  enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Text };
  Kind kind = Kind::MouseMove;
  POINT pt{0, 0};
  int button = 0;         // 1 left, 2 middle, 3 right
  UINT vk = 0;            // VK_ code of a key
  bool injected = false;  // from SendInput
};
// Called on the screen thread after each input event is routed, so tests
// wait for the input they gave instead of sleeping. Null removes it.
void SetInputRoutedNotice(std::function<void(const RoutedInput&)> notice);

// ARGB32 pixels (0xAARRGGBB), rows of width.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// The composed screen (headless and composed back ends) or one top-level
// window's backing surface with its children. False without a screen / window.
bool CaptureScreen(Image* out);
bool CaptureWindow(HWND hwnd, Image* out);

// A modal loop as MessageBox, dialogs and menus run it: disables owner (if any
// and enabled), pumps every message of the thread until done() answers true
// or WM_QUIT arrives, re-enables the owner. WM_QUIT is posted again so the
// outer loop ends too; the return value says whether WM_QUIT ended the loop.
// idle runs when the queue is empty (WM_ENTERIDLE, WM_KICKIDLE); may be null.
bool RunModalLoop(HWND owner, const std::function<bool()>& done, const std::function<void()>& idle = nullptr);

}  // namespace ui
