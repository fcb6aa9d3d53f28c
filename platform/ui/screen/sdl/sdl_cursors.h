// The pointer's shape: SDL's system cursors for the layer's system cursors,
// colour cursors for images. Screen thread only.
#pragma once

#include <SDL2/SDL_mouse.h>

#include <cstdint>
#include <vector>

#include "platform/ui/screen/backend.h"

namespace ui::screen {

class SdlCursors {
 public:
  SdlCursors() = default;
  ~SdlCursors();
  SdlCursors(const SdlCursors&) = delete;
  SdlCursors& operator=(const SdlCursors&) = delete;

  // False, with SDL's error, when SDL cannot make the cursor; the pointer then
  // keeps its shape.
  bool SetSystem(SystemCursor cursor);
  bool SetImage(const CursorImage& image);
  void Hide();

 private:
  void Show(SDL_Cursor* cursor);

  static constexpr int kSystemCount = static_cast<int>(SystemCursor::Hand) + 1;
  SDL_Cursor* system_[kSystemCount] = {};
  // The last image cursor, kept while it may be shown. The layer sets the
  // cursor on every move, so the same image is not made again.
  SDL_Cursor* image_ = nullptr;
  std::vector<uint32_t> imagePixels_;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  POINT imageHotSpot_{0, 0};

  SDL_Cursor* current_ = nullptr;
  bool hidden_ = false;
};

}  // namespace ui::screen
