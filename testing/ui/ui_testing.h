// Test helpers for the window layer: run the thread until idle, move the
// virtual clock, drive modal loops, and take screenshots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/windows_ui.h"
#include "testing/ink_bounds.h"
#include "testing/screen_image.h"

namespace pelk::testing {

// Opens the screen (default the headless one) on the calling thread unless
// one is open; the clock is virtual there.
bool OpenTestScreen(const std::string& name = "headless");

// Runs the calling thread's messages until nothing is left: sent, posted,
// paint and due timer messages, each dispatched; then presents the screen.
// Returns the number of messages dispatched.
int Pump();

// Moves the virtual clock by ms, stopping at each timer that falls due on
// the way so timers fire in time order, pumping after each step.
void Advance(DWORD ms);

// The step a modal loop on the screen thread runs when it would sleep;
// true when it did something. Null removes it.
void SetIdleStep(std::function<bool()> step);

// The texts a window draws (a message box's text and buttons), read by
// painting it again with the draw journal on; the journal is left on and empty.
std::vector<std::wstring> DrawnTexts(HWND hwnd);
// Reads a message box's texts as DrawnTexts does, then answers it with the key.
std::vector<std::wstring> AnswerMessageBox(HWND box, WORD key = VK_RETURN);

// Screenshots as RGB images (ARGB pixels with alpha dropped).
ScreenImage CaptureScreenImage();
ScreenImage CaptureWindowImage(HWND hwnd);

}  // namespace pelk::testing
