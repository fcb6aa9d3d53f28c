// Where things are on the X screen of a till running in another process:
// its top-level windows (one X window each on the SDL screen) and the
// positions of skin elements inside them, laid out by the skin engine in this
// process from the same packages.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/tests/skinned_window.h"
#include "platform/win/types.h"
#include "testing/screen_image.h"

struct _XDisplay;

namespace cashier::e2etest {

// The mapped top-level X windows, in stacking order (bottom first), in screen coordinates.
std::vector<RECT> ShownTopWindows(_XDisplay* display);
// The top-level window that holds the keyboard focus (screen coordinates); empty when none does.
std::optional<RECT> FocusedTopWindow(_XDisplay* display);
// The largest shown top-level window.
std::optional<RECT> LargestShownWindow(_XDisplay* display);
// The first shown top-level window of that size.
std::optional<RECT> ShownWindowOfSize(_XDisplay* display, int width, int height);

// The skin window `ids` made and placed in this process (the engine started
// on a headless screen of the X screen's size): its size and the rectangles
// of elements relative to its top-left corner. Elements of hidden panels are
// measured with their panel shown.
class SkinLayout {
 public:
  SkinLayout(void* skin, const skin_ids::SkinWindowIds& ids);
  ~SkinLayout();
  SkinLayout(const SkinLayout&) = delete;
  SkinLayout& operator=(const SkinLayout&) = delete;

  bool Made() const { return window_->hwnd() != nullptr; }
  HWND Hwnd() const { return window_->hwnd(); }
  SIZE Size() const;
  // Lays the window out again at that size (the size the till's own window has).
  void Resize(SIZE size);
  // Empty when the element is not there or has no area.
  std::optional<RECT> Element(const wchar_t* path, const wchar_t* panel = nullptr) const;
  // The window as drawn with `shown` visible and the `hidden` elements not
  // (each put back as it was afterwards): what that face of it looks like.
  pelk::testing::ScreenImage Face(const wchar_t* shown, const std::vector<const wchar_t*>& hidden) const;

 private:
  std::unique_ptr<skin_tests::SkinnedWindow> window_;
};

// The share (0 to 1) of pixels two pictures of one size have alike; 0 for
// pictures of different sizes. Text drawn with other fonts moves few pixels,
// a panel shown in place of another most of them.
double Likeness(const pelk::testing::ScreenImage& a, const pelk::testing::ScreenImage& b);
// The centre of rect moved by origin's top-left corner.
POINT CentreOn(const RECT& origin, const RECT& rect);
// Pixels of the area that differ from its most common colour.
int InkIn(const pelk::testing::ScreenImage& screen, const RECT& area);
// The part of the screen inside r.
pelk::testing::ScreenImage Crop(const pelk::testing::ScreenImage& screen, const RECT& r);

}  // namespace cashier::e2etest
