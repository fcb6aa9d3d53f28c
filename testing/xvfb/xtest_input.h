// Real pointer and keyboard input for a test X server, injected with XTest so
// it reaches clients exactly as a device's would.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

struct _XDisplay;

namespace pelk::testing {

// Every call waits (XSync) until the server has taken the event, so it is on
// its way to the client when the call returns. Keysyms are X keysyms
// (0x20..0x7e are the ASCII characters). Throws std::invalid_argument for a
// button the pointer lacks or a keysym or character the server's keyboard map
// cannot produce.
class XTestInput {
 public:
  // display stays owned by the caller and must outlive this object.
  explicit XTestInput(_XDisplay* display);

  void MoveTo(int x, int y);
  void Press(int button = 1);
  void Release(int button = 1);
  void Click(int x, int y, int button = 1);
  // When the last press was made (the epoch before any).
  std::chrono::steady_clock::time_point LastPress() const { return lastPress_; }

  // Press and release, holding Shift when the keysym sits on the shifted level.
  void Key(uint32_t keysym);
  // For chords (Control+C): the key alone, no Shift added.
  void KeyDown(uint32_t keysym);
  void KeyUp(uint32_t keysym);
  // Printable ASCII, '\n' (Return) and '\t' (Tab).
  void TypeText(std::string_view text);

 private:
  struct Stroke {
    unsigned keycode;
    bool shift;
  };
  Stroke StrokeFor(uint32_t keysym) const;
  void CheckButton(int button) const;
  void SendKey(unsigned keycode, bool down);
  void Sync();

  _XDisplay* display_;
  std::chrono::steady_clock::time_point lastPress_{};
};

}  // namespace pelk::testing
