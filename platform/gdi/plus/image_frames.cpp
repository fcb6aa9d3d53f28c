// Frames and properties: GIF frames in the time dimension with their delays
// (0x5100) and loop count (0x5101); one page for every other image.
#include <cstring>
#include <vector>

#include "platform/gdi/plus/gdiplus_image.h"
#include "platform/gdi/plus/image_data.h"

namespace Gdiplus {
namespace {

// A GIF with a single frame still answers with the time dimension. The choice depends on whether a
// player exists, not on the number of frames.
const GUID& DimensionOf(const gdiplus_internal::ImageData& data) {
  return data.gif ? FrameDimensionTime : FrameDimensionPage;
}

UINT FramesOf(const gdiplus_internal::ImageData& data) {
  return data.gif ? static_cast<UINT>(data.gif->animation().frames.size()) : 1;
}

// A property's type and value bytes; false when the image has none of that id.
bool Property(const gdiplus_internal::ImageData& data, PROPID id, WORD* type, std::vector<BYTE>* value) {
  if (!data.gif) return false;
  const gdiplus_internal::GifAnimation& gif = data.gif->animation();
  if (id == PropertyTagFrameDelay) {
    *type = PropertyTagTypeLong;
    for (const auto& frame : gif.frames) {
      // Going through a LONG fixes the size of each entry: three frames give 12 bytes, in the
      // machine's byte order. Entries are appended, so value must be empty on entry.
      const LONG delay = static_cast<LONG>(frame.delay);
      const auto* bytes = reinterpret_cast<const BYTE*>(&delay);
      value->insert(value->end(), bytes, bytes + sizeof delay);
    }
    return true;
  }
  // A GIF without a loop count falls through to false, which callers report as PropertyNotFound
  // rather than as a count of zero.
  if (id == PropertyTagLoopCount && gif.hasLoopCount) {
    *type = PropertyTagTypeShort;
    const auto count = static_cast<WORD>(gif.loopCount);
    const auto* bytes = reinterpret_cast<const BYTE*>(&count);
    value->assign(bytes, bytes + sizeof count);
    return true;
  }
  return false;
}

}  // namespace

UINT Image::GetFrameDimensionsCount() { return data_ ? 1 : 0; }

// Each image has exactly one dimension, so any count but 1 is refused, larger ones included.
Status Image::GetFrameDimensionsList(GUID* dimensionIDs, UINT count) {
  if (!dimensionIDs || !data_ || count != 1) return SetStatus(InvalidParameter);
  dimensionIDs[0] = DimensionOf(*data_);
  return Ok;
}

// The GUID must be the image's own dimension: asking a GIF for pages fails and returns 0, not 1.
UINT Image::GetFrameCount(const GUID* dimensionID) {
  if (!dimensionID || !data_ || *dimensionID != DimensionOf(*data_)) {
    SetStatus(InvalidParameter);
    return 0;
  }
  return FramesOf(*data_);
}

Status Image::SelectActiveFrame(const GUID* dimensionID, UINT frameIndex) {
  if (!dimensionID || !data_ || *dimensionID != DimensionOf(*data_) || frameIndex >= FramesOf(*data_))
    return SetStatus(InvalidParameter);
  // Show gets the existing surface to draw the frame into, so data_->surface remains the same
  // pointer. An image without a player has only frame 0, which is already there, so nothing is
  // done.
  if (data_->gif) {
    std::lock_guard<std::mutex> hold(data_->lock);
    data_->gif->Show(frameIndex, data_->surface);
  }
  return Ok;
}

// Call this first to learn how much to allocate for GetPropertyItem. It counts the struct and the
// value behind it: sizeof(PropertyItem) + 12 for the delays of three frames.
UINT Image::GetPropertyItemSize(PROPID propId) {
  WORD type = 0;
  std::vector<BYTE> value;
  if (!data_ || !Property(*data_, propId, &type, &value)) {
    SetStatus(PropertyNotFound);
    return 0;
  }
  return static_cast<UINT>(sizeof(PropertyItem) + value.size());
}

Status Image::GetPropertyItem(PROPID propId, UINT propSize, PropertyItem* buffer) {
  if (!buffer) return SetStatus(InvalidParameter);
  WORD type = 0;
  std::vector<BYTE> value;
  if (!data_ || !Property(*data_, propId, &type, &value)) return SetStatus(PropertyNotFound);
  // The size must match exactly; a larger buffer is refused as well.
  if (propSize != sizeof(PropertyItem) + value.size()) return SetStatus(InvalidParameter);
  // The value sits straight after the struct in the caller's block, and buffer->value points
  // there. It is valid as long as that block is, and a byte copy of the block would still point
  // into the old one.
  auto* bytes = reinterpret_cast<BYTE*>(buffer + 1);
  std::memcpy(bytes, value.data(), value.size());
  buffer->id = propId;
  buffer->length = static_cast<ULONG>(value.size());
  buffer->type = type;
  buffer->value = bytes;
  return Ok;
}

}  // namespace Gdiplus
