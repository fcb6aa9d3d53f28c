// Bitmaps and 32-bit DIB sections: ARGB32 cairo image surfaces.
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/unset_surface.h"

namespace gdi {

// The surface goes first because, for a DIB section, it draws on dibBits without owning it.
// Bitmaps from NewBitmap have no such block, and free ignores a null pointer.
Bitmap::~Bitmap() {
  if (surface) cairo_surface_destroy(surface);
  std::free(dibBits);
}

}  // namespace gdi

using namespace gdi;

namespace {

constexpr int kMaxSide = 1 << 15;

// The table hands out a number, and 0 means the bitmap got no entry, which callers see as a null
// handle.
HBITMAP Register(std::shared_ptr<Bitmap> bmp) {
  DWORD number = ObjectTable::Get().Add(std::move(bmp));
  return number ? ToHandle<HBITMAP>(number) : nullptr;
}

// Accepts sides from 1 to 32768. The limit also keeps width * 32 and width * 4, used for row
// sizes, well inside int.
bool ValidSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// A new bitmap filled with one opaque colour.
std::shared_ptr<Bitmap> NewBitmap(int width, int height, int bitsPixel, uint32_t fill) {
  // An early return drops this last reference, so the destructor releases whatever surface was
  // made.
  auto bmp = std::make_shared<Bitmap>();
  bmp->surface = NewUnsetImageSurface(width, height);  // every pixel is filled below
  if (cairo_surface_status(bmp->surface) != CAIRO_STATUS_SUCCESS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Only a label: the pixels are held as ARGB32 whatever the depth, and the label tells blits and
  // compatible bitmaps that the bitmap counts as monochrome.
  bmp->bitsPixel = bitsPixel;
  unsigned char* data = cairo_image_surface_get_data(bmp->surface);
  int stride = cairo_image_surface_get_stride(bmp->surface);
  for (int y = 0; y < height; ++y) {
    // The stride counts bytes, so the row address is worked out on the byte pointer before the
    // cast.
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) row[x] = fill;
  }
  // Cairo must be told about pixels written behind its back, or it may go on using what it knew of
  // the surface before.
  cairo_surface_mark_dirty(bmp->surface);
  return bmp;
}

// Replaces the top byte with full alpha: 0x12345678 becomes 0xFF345678.
uint32_t Opaque(uint32_t bgr) { return 0xFF000000u | (bgr & 0xFFFFFFu); }

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (!ValidSize(width, height)) return nullptr;
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Opaque black is also the final content when the caller passes no bits.
  auto bmp = NewBitmap(width, height, static_cast<int>(bitsPerPixel), 0xFF000000u);
  if (!bmp) return nullptr;
  if (bits != nullptr) {
    // Source rows are padded to 16 bits, top row first.
    auto* src = static_cast<const unsigned char*>(bits);
    // Bits are rounded up to whole 16-bit words. A 1-bit row of width 10 takes (10 + 15) / 16 = 1
    // word, 2 bytes; a 24-bit row of width 3 takes 87 / 16 = 5 words, 10 bytes.
    int srcStride = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
    unsigned char* data = cairo_image_surface_get_data(bmp->surface);
    int stride = cairo_image_surface_get_stride(bmp->surface);
    for (int y = 0; y < height; ++y) {
      const unsigned char* in = src + y * srcStride;
      auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
      for (int x = 0; x < width; ++x) {
        if (bitsPerPixel == 1) {
          // The leftmost pixel is the highest bit: x = 10 tests mask 0x20 of byte 1. A set bit is
          // white, a clear one black.
          out[x] = (in[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
        } else if (bitsPerPixel == 24) {
          // Source bytes run blue, green, red, so 10 20 30 (hex) gives 0xFF302010.
          out[x] = Opaque(in[x * 3] | (in[x * 3 + 1] << 8) | (in[x * 3 + 2] << 16));
        } else {
          // 32-bit pixels keep the alpha byte they came with, unlike the other two depths. memcpy
          // also copes with a source that is not aligned for uint32_t.
          std::memcpy(&out[x], in + x * 4, 4);
        }
      }
    }
    cairo_surface_mark_dirty(bmp->surface);
  }
  return Register(bmp);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  auto dc = FindDc(hdc);
  if (!dc) return nullptr;
  // A memory DC makes bitmaps like its selected one: monochrome on the default bitmap.
  int bits = dc->memory ? dc->bitmap()->bitsPixel : 32;
  // A zero size gives the stock 1x1 monochrome bitmap, as Windows does.
  if (width == 0 || height == 0) return ToHandle<HBITMAP>(StockBitmap()->handle());
  // Zero sizes were answered above, so this turns away negative sides and those over the limit.
  if (!ValidSize(width, height)) return nullptr;
  auto bmp = NewBitmap(width, height, bits, 0xFF000000u);
  return bmp ? Register(bmp) : nullptr;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
  (void)offset;
  // Cleared before any check, so each later failure leaves the caller with a null pointer.
  if (bits) *bits = nullptr;
  // A null DC is accepted; a handle that is given must be valid, though nothing else is taken from
  // it.
  if (hdc != nullptr && !FindDc(hdc)) return nullptr;
  if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  int width = h.biWidth;
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (!ValidSize(width, height)) return nullptr;
  if (h.biBitCount != 32 || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto bmp = std::make_shared<Bitmap>();
  int stride = width * 4;
  // Widened before multiplying, as the product can exceed int: 30000 x 30000 pixels need
  // 3600000000 bytes.
  size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  // The section starts zeroed, so its alpha is 0 too, unlike the opaque black of NewBitmap. The
  // destructor's free is the counterpart of this calloc.
  bmp->dibBits = static_cast<unsigned char*>(std::calloc(bytes, 1));
  if (bmp->dibBits == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Bottom-up sections keep their first row last: cairo reads them with a negative stride.
  bool bottomUp = h.biHeight > 0;
  // For 2 x 3 pixels bottom-up, the stride is 8 and the block 24 bytes: the surface starts at byte
  // 16 and steps by -8 through 8 to 0.
  unsigned char* top = bottomUp ? bmp->dibBits + bytes - stride : bmp->dibBits;
  bmp->surface = cairo_image_surface_create_for_data(top, CAIRO_FORMAT_ARGB32, width, height,
                                                     bottomUp ? -stride : stride);
  if (cairo_surface_status(bmp->surface) != CAIRO_STATUS_SUCCESS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bmp->dib = true;
  // The caller's header is kept with the sign of biHeight, which still tells the row order; the
  // two size fields are filled in here.
  bmp->header = h;
  bmp->header.biSize = sizeof(BITMAPINFOHEADER);
  bmp->header.biSizeImage = static_cast<DWORD>(bytes);
  HBITMAP handle = Register(bmp);
  // The caller gets the start of the block, which is the bottom row of a bottom-up section. The
  // memory belongs to the bitmap and ends with it.
  if (handle && bits) *bits = bmp->dibBits;
  return handle;
}

namespace {

// Checks the DIB arguments GetDIBits and SetDIBits share; returns the bitmap.
std::shared_ptr<Bitmap> DibTarget(HDC hdc, HBITMAP bitmap, const BITMAPINFO* info) {
  // The DC is only checked for validity; the pixels come from the bitmap handle.
  if (!FindDc(hdc)) return nullptr;
  auto bmp = Find<Bitmap>(bitmap, OBJ_BITMAP);
  if (!bmp) return nullptr;
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return bmp;
}

// Row `line` of a DIB of the given height in surface row order.
int SurfaceRow(const BITMAPINFOHEADER& h, int line, int height) {
  return h.biHeight < 0 ? line : height - 1 - line;
}

}  // namespace

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  auto bmp = DibTarget(hdc, bitmap, info);
  if (!bmp) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  int width = bmp->width(), height = bmp->height();
  if (bits == nullptr) {
    // Describes the bitmap, as callers ask before they allocate.
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    // A positive height announces bottom-up rows, so a caller that reuses this header gets its
    // rows in that order.
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(width * height * 4);
    return height;
  }
  // There is no conversion or scaling here: the request must be 32-bit and exactly as wide as the
  // bitmap.
  if (h.biBitCount != 32 || h.biWidth != width || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int dibHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // Drawing that cairo still holds back must reach the memory before it is read directly.
  cairo_surface_flush(bmp->surface);
  const unsigned char* data = cairo_image_surface_get_data(bmp->surface);
  int stride = cairo_image_surface_get_stride(bmp->surface);
  int copied = 0;
  for (UINT i = 0; i < lines; ++i) {
    int line = static_cast<int>(start + i);  // counted from the DIB's first row
    if (line >= dibHeight || line >= height) break;
    int srcRow = SurfaceRow(h, line, height);
    // The buffer is indexed by i, not by line, so its first row receives line `start`. Rows of
    // 32-bit pixels need no padding.
    std::memcpy(static_cast<unsigned char*>(bits) + static_cast<size_t>(i) * width * 4,
                data + static_cast<ptrdiff_t>(srcRow) * stride, static_cast<size_t>(width) * 4);
    ++copied;
  }
  return copied;
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  auto bmp = DibTarget(hdc, bitmap, info);
  if (!bmp) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  int width = bmp->width(), height = bmp->height();
  if (bits == nullptr || h.biBitCount != 32 || h.biWidth != width || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int dibHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // Flushing before the write keeps pending drawing from landing on top of the new rows.
  cairo_surface_flush(bmp->surface);
  unsigned char* data = cairo_image_surface_get_data(bmp->surface);
  int stride = cairo_image_surface_get_stride(bmp->surface);
  int copied = 0;
  for (UINT i = 0; i < lines; ++i) {
    int line = static_cast<int>(start + i);
    if (line >= dibHeight || line >= height) break;
    int dstRow = SurfaceRow(h, line, height);
    // The mirror of GetDIBits: buffer row i goes to the surface row that holds line start + i.
    std::memcpy(data + static_cast<ptrdiff_t>(dstRow) * stride,
                static_cast<const unsigned char*>(bits) + static_cast<size_t>(i) * width * 4,
                static_cast<size_t>(width) * 4);
    ++copied;
  }
  cairo_surface_mark_dirty(bmp->surface);
  return copied;
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size) {
  auto bmp = Find<Bitmap>(bitmap, OBJ_BITMAP);
  if (!bmp || size == nullptr) return FALSE;
  *size = SIZE{0, 0};  // nobody sets a physical dimension
  return TRUE;
}
