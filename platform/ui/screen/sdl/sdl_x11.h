// What the desktop screen needs of X11 beyond SDL: cutting a window to a mask,
// raising without asking for activation, showing without taking the focus,
// and where the focus is now; for both SDL screens, where the pointer was at
// each X event.
// Every call does nothing (and answers false) for a window on another driver.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>

struct SDL_SysWMmsg;

namespace ui::screen::x11 {

// A window manager runs on the window's display (it announces itself on the root window).
bool HasWindowManager(SDL_Window* window);

// Cuts the window to the non-zero bytes of mask (width x height, row after
// row); null gives the full rectangle back. False without the SHAPE extension.
bool SetShape(SDL_Window* window, const uint8_t* mask, int width, int height);

// Puts the window on top of its siblings; unlike SDL_RaiseWindow it does not
// ask the window manager to activate it.
bool Raise(SDL_Window* window);

// The X window that has the input focus now, once the server carried out
// every request sent before (a round trip); 0 when none has it.
bool FocusedXWindow(SDL_Window* any, unsigned long* focus);
// The window's X window, or 0.
unsigned long XWindowOf(SDL_Window* window);

// Maps the window without giving it the focus. SDL's own show hands the focus
// to the window when no window manager runs.
bool ShowWithoutActivation(SDL_Window* window);

// SDL wakes a waiting thread by sending an event to one of its windows over a
// second connection to the server, so the send can reach the server after
// that window is gone: a BadWindow on X_SendEvent, which Xlib's default
// handler answers by ending the process. This filter drops exactly that error
// and hands every other one to the handler it replaced. Called on every opening of the video subsystem.
void IgnoreLostWakeUps();

// Losing the display (its X server ended, the connection broke) must not end
// the process at once, as Xlib does by default, under running threads and
// half-written files: from then on the window's connection fails quietly and
// DisplayLost says so, and the program ends in its own order. Called for every
// window made (the connection is the window's display).
void KeepRunningOnDisplayLoss(SDL_Window* window);
// Also true once the server has closed the connection, before Xlib reads the
// end: SDL waits for a window's map or unmap in a loop that never ends on a
// connection Xlib has marked dead, so the loss is best found before SDL is
// called.
bool DisplayLost();
// DisplayLost as found so far, without asking the connection: for any thread.
bool DisplayLossNoted();
// SDL is about to close the display: it is no longer watched.
void ForgetDisplay();

// SDL hands each X event it reads out as an SDL_SYSWMEVENT, just before the
// events it makes of it.
void ReceiveXEvents();

// Where the pointer was on the screen when the server sent the X event the
// message carries: true for the core pointer events (buttons, motion,
// crossings), false for any other event, XInput2's included.
bool PointerRootPosition(const SDL_SysWMmsg& message, int* x, int* y);

}  // namespace ui::screen::x11
