// Reading GIF frames with giflib, record by record, so that every size is
// checked before anything is allocated for it.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/plus/gif_frames.h"
#include "platform/gdi/plus/image_limits.h"
#include "platform/gdi/plus/pixels.h"

using Gdiplus::Status;

namespace gdiplus_internal {
namespace {

// Turns the bytes of a GIF into a GifAnimation. ReadGif takes one record at a time from giflib,
// which pulls its data through ReadInput from the cursor kept in Input. Extension records fill a
// Control that the next image record uses up, while the loop count goes straight to the animation.
// Image records become frames with a full palette and rows in top-down order, charged against one
// byte budget that the frames share. The caller's pointer is set only on Ok, because the animation
// is built privately and moved out last.
struct Input {
  const unsigned char* bytes;
  size_t size;
  size_t at = 0;
};

// Copies at most what is left, so a request past the end returns a short count, which giflib
// treats as a failed read. With 10 bytes left and 16 wanted, it copies 10 and returns 10. Since at
// never passes size, the subtraction cannot wrap.
int ReadInput(GifFileType* gif, GifByteType* out, int wanted) {
  auto* in = static_cast<Input*>(gif->UserData);
  const size_t n = std::min(in->size - in->at, static_cast<size_t>(std::max(wanted, 0)));
  std::memcpy(out, in->bytes + in->at, n);
  in->at += n;
  return static_cast<int>(n);
}

// Lets unique_ptr close the decoder on each return path of ReadGif.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// What a graphics control block says about the frame after it.
struct Control {
  int disposal = 0;
  // -1 matches no palette index, so a frame without a control block keeps all its colours.
  int transparent = -1;
  UINT delay = 0;
};

// The table has 256 entries whatever the map's size, so any index byte is in range. The
// transparent entry and those past ColorCount stay 0, which GifPlayer::Step skips; opaque black is
// 0xFF000000 and so still gets drawn.
std::vector<uint32_t> Palette(const ColorMapObject* map, int transparent) {
  std::vector<uint32_t> palette(256, 0);
  for (int i = 0; i < map->ColorCount && i < 256; ++i) {
    const GifColorType& c = map->Colors[i];
    if (i != transparent) palette[static_cast<size_t>(i)] = Premultiply(255, c.Red, c.Green, c.Blue);
  }
  return palette;
}

bool ReadIndices(GifFileType* gif, GifFrame* frame) {
  const int w = frame->width, h = frame->height;
  frame->indices.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  auto line = [&](int y) { return DGifGetLine(gif, frame->indices.data() + static_cast<size_t>(y) * w, w); };
  if (!gif->Image.Interlace) {
    for (int y = 0; y < h; ++y)
      if (line(y) == GIF_ERROR) return false;
    return true;
  }
  // Interlaced rows come in four passes.
  static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  // Rows arrive in pass order but are stored at their real y. For h = 10 the passes fill rows 0
  // and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < h; y += kStep[pass])
      if (line(y) == GIF_ERROR) return false;
  }
  return true;
}

// The extension's sub-blocks: the control block and the loop count are kept.
bool ReadExtension(GifFileType* gif, Control* control, GifAnimation* animation) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  bool netscape = false;
  // giflib puts the sub-block's length in block[0] and its data from block[1] on; block is null
  // when the extension has no data.
  if (block && code == GRAPHICS_EXT_FUNC_CODE) {
    GraphicsControlBlock gcb{};
    if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
      control->disposal = gcb.DisposalMode;
      control->transparent = gcb.TransparentColor;
      control->delay = static_cast<UINT>(std::max(gcb.DelayTime, 0));
    }
  } else if (block && code == APPLICATION_EXT_FUNC_CODE && block[0] == 11) {
    netscape = std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
  }
  // The sub-blocks must be read up to the null that ends them, even when their content is ignored,
  // or the next record type would be read from the middle of this extension.
  for (;;) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    if (!block) return true;
    // Length 3 guarantees that block[2] and block[3] exist. The count is little-endian: bytes 5
    // and 1 give 5 + 256 = 261.
    if (netscape && block[0] >= 3 && block[1] == 1) {
      animation->hasLoopCount = true;
      animation->loopCount = static_cast<UINT>(block[2] | (block[3] << 8));
    }
  }
}

Status ReadFrame(GifFileType* gif, const Control& control, size_t* budget, GifAnimation* animation) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return Gdiplus::OutOfMemory;
  const GifImageDesc& desc = gif->Image;
  if (desc.Width <= 0 || desc.Height <= 0) return Gdiplus::OutOfMemory;
  if (desc.Width > kMaxSide || desc.Height > kMaxSide) return Gdiplus::ValueOverflow;
  const size_t bytes = static_cast<size_t>(desc.Width) * static_cast<size_t>(desc.Height);
  // Compared before the subtraction, so the unsigned budget cannot wrap below zero, and before
  // ReadIndices allocates this many bytes.
  if (bytes > *budget) return Gdiplus::ValueOverflow;
  *budget -= bytes;
  // A frame's own colour map takes precedence over the one shared by the whole file.
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map) return Gdiplus::OutOfMemory;
  GifFrame frame;
  frame.left = desc.Left;
  frame.top = desc.Top;
  frame.width = desc.Width;
  frame.height = desc.Height;
  frame.disposal = control.disposal;
  frame.delay = control.delay;
  frame.palette = Palette(map, control.transparent);
  if (!ReadIndices(gif, &frame)) return Gdiplus::OutOfMemory;
  animation->frames.push_back(std::move(frame));
  return Gdiplus::Ok;
}

}  // namespace

Status ReadGif(const unsigned char* bytes, size_t size, std::shared_ptr<const GifAnimation>* out) {
  Input input{bytes, size};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, ReadInput, &error));
  if (!gif) return Gdiplus::OutOfMemory;
  if (gif->SWidth > kMaxSide || gif->SHeight > kMaxSide) return Gdiplus::ValueOverflow;
  auto animation = std::make_shared<GifAnimation>();
  size_t budget = kMaxGifBytes;
  Control control;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      // Files cut after their last frame's data are common: what was read stands.
      if (animation->frames.empty()) return Gdiplus::OutOfMemory;
      break;
    }
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      if (!ReadExtension(gif.get(), &control, animation.get())) return Gdiplus::OutOfMemory;
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      const Status s = ReadFrame(gif.get(), control, &budget, animation.get());
      if (s != Gdiplus::Ok) return s;
      // A control block applies to one frame only; without the reset, its delay, disposal and
      // transparent index would carry over to later frames.
      control = Control{};
    } else {
      return Gdiplus::OutOfMemory;
    }
  }
  if (animation->frames.empty()) return Gdiplus::OutOfMemory;
  animation->width = gif->SWidth;
  animation->height = gif->SHeight;
  if (animation->width <= 0 || animation->height <= 0) {
    // No logical screen: the frames' extent.
    for (const GifFrame& f : animation->frames) {
      // The extent is the furthest right edge: frames at left 10 with width 20 and at left 0 with
      // width 25 give a width of 30. The sums can pass the side limit although each frame is
      // within it, hence the second check.
      animation->width = std::max(animation->width, f.left + f.width);
      animation->height = std::max(animation->height, f.top + f.height);
    }
    if (animation->width > kMaxSide || animation->height > kMaxSide) return Gdiplus::ValueOverflow;
  }
  *out = std::move(animation);
  return Gdiplus::Ok;
}

}  // namespace gdiplus_internal
