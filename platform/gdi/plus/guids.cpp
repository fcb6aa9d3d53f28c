// The GUIDs that name frame dimensions and image formats: one family of our
// own, told apart by the first field. Callers compare them, never spell them.
#include "platform/gdi/plus/gdiplus_types.h"

namespace Gdiplus {
namespace {

constexpr GUID Named(DWORD id) {
  return GUID{id, 0x7E3B, 0x4C1D, {0x9B, 0x52, 0x50, 0x45, 0x4C, 0x4B, 0x49, 0x4D}};
}

}  // namespace

const GUID FrameDimensionTime = Named(0x50460001);
const GUID FrameDimensionPage = Named(0x50460002);
const GUID ImageFormatMemoryBMP = Named(0x50440000);
const GUID ImageFormatBMP = Named(0x50440001);
const GUID ImageFormatJPEG = Named(0x50440002);
const GUID ImageFormatGIF = Named(0x50440003);
const GUID ImageFormatTIFF = Named(0x50440004);
const GUID ImageFormatPNG = Named(0x50440005);
const GUID ImageFormatIcon = Named(0x50440006);

}  // namespace Gdiplus
