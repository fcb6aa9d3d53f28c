/*
 * Turns pointer and key requests into XTest events on a borrowed X connection. Keysyms and
 * characters pass through StrokeFor, which asks the server's keyboard map for a keycode, and the
 * public calls end in Sync.
 */
#include "testing/xvfb/xtest_input.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>
#include <string>

namespace pelk::testing {

XTestInput::XTestInput(_XDisplay* display) : display_(display) {
  int event_base, error_base, major, minor;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor))
    throw std::runtime_error("the X server has no XTest extension");
}

void XTestInput::Sync() { XSync(display_, False); }

void XTestInput::MoveTo(int x, int y) {
  // Screen -1 means the screen the pointer is on now.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  Sync();
}

// XGetPointerMapping returns the number of buttons even when given no room for the map.
void XTestInput::CheckButton(int button) const {
  // A button the pointer lacks is an X error, which by default ends the program.
  const int buttons = XGetPointerMapping(display_, nullptr, 0);
  if (button < 1 || button > buttons)
    throw std::invalid_argument("the pointer has no button " + std::to_string(button));
}

void XTestInput::Press(int button) {
  CheckButton(button);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  Sync();
  // Taken after Sync, so the time is not earlier than the server's handling of the press.
  lastPress_ = std::chrono::steady_clock::now();
}

void XTestInput::Release(int button) {
  CheckButton(button);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  Sync();
}

void XTestInput::Click(int x, int y, int button) {
  // Checked before the move, so a bad button leaves the pointer where it was.
  CheckButton(button);
  MoveTo(x, y);
  Press(button);
  Release(button);
}

// On a layout where one key gives a and A, 'a' matches level 0 and needs no Shift, while 'A'
// matches level 1 and does.
XTestInput::Stroke XTestInput::StrokeFor(uint32_t keysym) const {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) throw std::invalid_argument("no key produces keysym " + std::to_string(keysym));
  // Ask the keyboard map rather than assume a layout: level 0 is unshifted.
  const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym &&
                     XkbKeycodeToKeysym(display_, code, 0, 1) == keysym;
  return {code, shift};
}

// Does not sync, so Key can send a whole stroke and wait once.
void XTestInput::SendKey(unsigned keycode, bool down) {
  XTestFakeKeyEvent(display_, keycode, down ? True : False, CurrentTime);
}

void XTestInput::KeyDown(uint32_t keysym) {
  SendKey(StrokeFor(keysym).keycode, true);
  Sync();
}

void XTestInput::KeyUp(uint32_t keysym) {
  SendKey(StrokeFor(keysym).keycode, false);
  Sync();
}

void XTestInput::Key(uint32_t keysym) {
  const Stroke stroke = StrokeFor(keysym);
  // Both keycodes are looked up before anything is sent, so a failed lookup leaves no key held.
  // Zero is no valid keycode and stands for no Shift.
  const unsigned shift = stroke.shift ? StrokeFor(XK_Shift_L).keycode : 0;
  if (shift) SendKey(shift, true);
  SendKey(stroke.keycode, true);
  SendKey(stroke.keycode, false);
  if (shift) SendKey(shift, false);
  Sync();
}

namespace {

// Printable ASCII keysyms are the characters themselves.
uint32_t KeysymForChar(char c) {
  // Without the cast, a byte above 0x7F could be negative; 0xE9 is reported as 233.
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\n') return XK_Return;
  if (c == '\t') return XK_Tab;
  if (byte >= 0x20 && byte <= 0x7E) return byte;
  throw std::invalid_argument("cannot type character " + std::to_string(byte));
}

}  // namespace

void XTestInput::TypeText(std::string_view text) {
  // Check all first so bad text types nothing.
  for (char c : text) StrokeFor(KeysymForChar(c));
  for (char c : text) Key(KeysymForChar(c));
}

}  // namespace pelk::testing
