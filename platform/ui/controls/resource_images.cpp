// Icons, cursors and bitmaps from resources or files, and the resource
// look-up chain.
#include "platform/ui/controls/resource_images.h"

#include <cairo.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "platform/ui/cursor_file.h"
#include "platform/ui/windows_ui.h"

namespace ui {
namespace {

// Null until SetResourceHandleHook stores a function. It is atomic because a look-up on one thread
// may load it while another thread replaces it.
std::atomic<ResourceHandleHook> resourceHook{nullptr};

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // premultiplied, top row first
};

bool IsPng(const std::vector<BYTE>& bytes) {
  static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// The PNG is painted onto a fresh ARGB32 surface because cairo picks the format of a loaded PNG
// from its content, while Pixels needs premultiplied 32-bit values. On failure out is left
// untouched.
bool DecodePng(const std::vector<BYTE>& bytes, Pixels* out) {
  struct Source {
    const std::vector<BYTE>* bytes;
    size_t at;
  } source{&bytes, 0};
  auto read = [](void* closure, unsigned char* data, unsigned int length) -> cairo_status_t {
    auto* s = static_cast<Source*>(closure);
    // A truncated file ends up here: the read error becomes the status of the surface, and
    // DecodePng then returns false.
    if (s->at + length > s->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, s->bytes->data() + s->at, length);
    s->at += length;
    return CAIRO_STATUS_SUCCESS;
  };
  // On failure cairo still returns a surface object, one that carries the error, so the status
  // decides and the destroy at the end runs in both cases.
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read, &source);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_surface_t* argb = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly, or pending drawing could be
    // missed.
    cairo_surface_flush(argb);
    out->width = cairo_image_surface_get_width(argb);
    out->height = cairo_image_surface_get_height(argb);
    out->argb.resize(static_cast<size_t>(out->width) * out->height);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    // Rows are copied one at a time because cairo sets the stride, while out->argb is packed
    // without padding.
    for (int y = 0; y < out->height; ++y)
      std::memcpy(&out->argb[static_cast<size_t>(y) * out->width], data + static_cast<size_t>(y) * stride,
                  static_cast<size_t>(out->width) * 4);
    cairo_surface_destroy(argb);
  }
  cairo_surface_destroy(surface);
  return ok;
}

uint32_t Le32(const BYTE* p) {
  // The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted by
  // 24 would not fit in an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Uncompressed 24- and 32-bit DIBs, with or without the file header.
bool DecodeBmp(const std::vector<BYTE>& bytes, Pixels* out) {
  size_t at = 0;
  // BMP files start with a 14-byte file header marked BM; bitmaps stored as resources usually
  // start straight at the info header, so at stays 0 for them.
  if (bytes.size() >= 14 && bytes[0] == 'B' && bytes[1] == 'M') at = 14;
  if (bytes.size() < at + 40) return false;
  const BYTE* h = bytes.data() + at;
  const uint32_t headerSize = Le32(h);
  const auto width = static_cast<int32_t>(Le32(h + 4));
  const auto height = static_cast<int32_t>(Le32(h + 8));
  const uint16_t bits = Le16(h + 14);
  const uint32_t compression = Le32(h + 16);
  // The lower bound on height also makes the negation below safe. With both sides capped at 16384,
  // stride * rows is at most 1 GiB.
  if (headerSize < 40 || width <= 0 || height == 0 || width > 16384 || height > 16384 || height < -16384)
    return false;
  if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3)) return false;
  const int rows = height < 0 ? -height : height;
  // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 is 4, so the
  // stride is 16 bytes for 15 bytes of colour.
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // With a 40-byte header and compression 3, three 4-byte colour masks sit between the header and
  // the pixels.
  size_t pixelsAt = at + headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
  // A file header gives the pixel offset itself, counted from the start of the file, and this
  // replaces the computed one.
  if (at == 14) pixelsAt = Le32(bytes.data() + 10);
  // The first test has to come first: it keeps the subtraction in the second from wrapping around.
  if (pixelsAt > bytes.size() || stride * rows > bytes.size() - pixelsAt) return false;
  out->width = width;
  out->height = rows;
  out->argb.resize(static_cast<size_t>(width) * rows);
  for (int y = 0; y < rows; ++y) {
    // A positive height means the bottom row is stored first: with 3 rows, output row 0 reads
    // stored row 2. A negative height is already top row first.
    const int srcRow = height < 0 ? y : rows - 1 - y;
    const BYTE* in = bytes.data() + pixelsAt + stride * srcRow;
    for (int x = 0; x < width; ++x) {
      const BYTE* p = in + static_cast<size_t>(x) * (bits / 8);
      // The stored order is blue, green, red. Alpha is forced to opaque, so a fourth byte is
      // ignored and the colours need no premultiplying.
      out->argb[static_cast<size_t>(y) * width + x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
    }
  }
  return true;
}

bool DecodeImage(const std::vector<BYTE>& bytes, Pixels* out) {
  return IsPng(bytes) ? DecodePng(bytes, out) : DecodeBmp(bytes, out);
}

HBITMAP BitmapFrom(const Pixels& pixels) {
  return ::CreateBitmap(pixels.width, pixels.height, 1, 32, pixels.argb.data());
}

HICON IconFrom(int width, int height, const std::vector<uint32_t>& argb, bool isIcon, POINT hotSpot) {
  std::vector<uint32_t> mask(argb.size());
  // Only pixels with alpha 0 are masked out (white); partly transparent ones get black, like
  // opaque ones.
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = (argb[i] >> 24) == 0 ? 0xFFFFFFFFu : 0xFF000000u;
  HBITMAP color = ::CreateBitmap(width, height, 1, 32, argb.data());
  HBITMAP maskBitmap = ::CreateBitmap(width, height, 1, 32, mask.data());
  ICONINFO info{};
  info.fIcon = isIcon ? TRUE : FALSE;
  info.xHotspot = static_cast<DWORD>(hotSpot.x);
  info.yHotspot = static_cast<DWORD>(hotSpot.y);
  info.hbmMask = maskBitmap;
  info.hbmColor = color;
  // Both bitmaps are deleted right after this call, whether or not it succeeds, so the caller owns
  // just the returned icon.
  HICON icon = (color != nullptr && maskBitmap != nullptr) ? ::CreateIconIndirect(&info) : nullptr;
  ::DeleteObject(color);
  ::DeleteObject(maskBitmap);
  return icon;
}

// A PNG keeps its own dimensions and size is ignored. Other bytes go to the cursor parser, which
// receives size, or kDefaultCursorSize when size is not positive.
HICON IconFromBytes(const std::vector<BYTE>& bytes, int size) {
  if (IsPng(bytes)) {
    Pixels pixels;
    if (!DecodePng(bytes, &pixels)) return nullptr;
    return IconFrom(pixels.width, pixels.height, pixels.argb, true, POINT{0, 0});
  }
  CursorFile file;
  DWORD error = 0;
  if (!ParseCursorData(bytes.data(), bytes.size(), &file, &error, size > 0 ? size : kDefaultCursorSize) ||
      file.frames.empty())
    return nullptr;
  // Just the first frame is used, and its hot spot is dropped because the result is an icon.
  const CursorFrame& frame = file.frames.front();
  return IconFrom(frame.width, frame.height, frame.pixels, true, POINT{0, 0});
}

// An unreadable file and an empty one both give an empty vector, which LoadImageW reports as file
// not found.
std::vector<BYTE> ReadFileBytes(LPCWSTR path) {
  std::ifstream in(win::ToUtf8(path), std::ios::binary);
  if (!in) return {};
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The standard icons: a plain disc in the colour of the message box's glyphs.
HICON StandardIcon(WORD id) {
  static std::mutex lock;
  // Guarded by lock. A standard icon is made on first use and the same handle is returned
  // afterwards, so callers share it and must not destroy it.
  static std::unordered_map<WORD, HICON> made;
  uint32_t colour;
  switch (id) {
    case 32512: colour = 0xFF808080u; break;  // IDI_APPLICATION
    case 32513: colour = 0xFFD02020u; break;  // IDI_HAND
    case 32514: colour = 0xFF2060C0u; break;  // IDI_QUESTION
    case 32515: colour = 0xFFE8B000u; break;  // IDI_EXCLAMATION
    case 32516: colour = 0xFF2060C0u; break;  // IDI_ASTERISK
    // An unknown id returns null, which lets LoadImageW go on to the resource search.
    default: return nullptr;
  }
  std::lock_guard<std::mutex> guard(lock);
  if (auto it = made.find(id); it != made.end()) return it->second;
  constexpr int kSize = 32;
  std::vector<uint32_t> argb(kSize * kSize, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Doubled coordinates put the centre between pixels 15 and 16: x = 0 gives -31 and x = 31
      // gives 31. The limit of 30 leaves the outermost pixels transparent, since 31 * 31 = 961
      // exceeds 900.
      const int dx = 2 * x - kSize + 1;
      const int dy = 2 * y - kSize + 1;
      if (dx * dx + dy * dy <= (kSize - 2) * (kSize - 2)) argb[y * kSize + x] = colour;
    }
  HICON icon = IconFrom(kSize, kSize, argb, true, POINT{0, 0});
  made.emplace(id, icon);
  return icon;
}

}  // namespace

void SetResourceHandleHook(ResourceHandleHook hook) { resourceHook.store(hook); }

HRSRC FindResourceInChain(HMODULE module, LPCWSTR name, LPCWSTR type, HMODULE* foundIn) {
  HMODULE candidates[3] = {module, nullptr, nullptr};
  // The hook is called at each look-up, so a change of the current handle takes effect at once.
  // Without a hook this entry stays null, like the last one, which stands for the program itself.
  if (ResourceHandleHook hook = resourceHook.load()) candidates[1] = hook();
  for (HMODULE candidate : candidates) {
    HRSRC found = ::FindResourceW(candidate, name, type);
    if (found != nullptr) {
      // Written only on success; callers must not read it after a null result.
      if (foundIn != nullptr) *foundIn = candidate;
      return found;
    }
  }
  return nullptr;
}

std::vector<BYTE> LoadResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, HMODULE* foundIn) {
  HMODULE where = nullptr;
  HRSRC found = FindResourceInChain(module, name, type, &where);
  if (found == nullptr) return {};
  if (foundIn != nullptr) *foundIn = where;
  // The handle is only meaningful together with the module it was found in, so where is passed on
  // and not module.
  const auto* data = static_cast<const BYTE*>(::LockResource(::LoadResource(where, found)));
  const DWORD size = ::SizeofResource(where, found);
  if (data == nullptr) return {};
  return std::vector<BYTE>(data, data + size);
}

// The bytes are stored as given, as a whole image file and not as a Windows icon directory,
// because IconFromBytes later parses them in that form.
void AddIconResource(HMODULE module, LPCWSTR name, std::vector<BYTE> bytes) {
  win::AddResource(module, RT_GROUP_ICON, name, std::move(bytes));
}
void AddCursorResource(HMODULE module, LPCWSTR name, std::vector<BYTE> bytes) {
  win::AddResource(module, RT_GROUP_CURSOR, name, std::move(bytes));
}
void AddBitmapResource(HMODULE module, LPCWSTR name, std::vector<BYTE> bytes) {
  win::AddResource(module, RT_BITMAP, name, std::move(bytes));
}

HCURSOR LoadCursorResource(HINSTANCE instance, LPCWSTR name) {
  const std::vector<BYTE> bytes = LoadResourceBytes(instance, name, RT_GROUP_CURSOR);
  // Absent and zero-length resources both end here; bytes that exist but cannot be parsed get
  // ERROR_INVALID_DATA below.
  if (bytes.empty()) {
    ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HCURSOR cursor = CreateCursorFromBytes(bytes.data(), bytes.size());
  if (cursor == nullptr) ::SetLastError(ERROR_INVALID_DATA);
  return cursor;
}

}  // namespace ui

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
  return static_cast<HICON>(LoadImageW(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_SHARED));
}

HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName) {
  return static_cast<HBITMAP>(LoadImageW(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, 0));
}

// Gets the bytes from a file or from the resource chain, then decodes them by type. Cursors leave
// through their own loaders in both branches, so the code after the branches deals with icons and
// bitmaps only.
HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (name == nullptr || type > IMAGE_CURSOR) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<BYTE> bytes;
  if (fuLoad & LR_LOADFROMFILE) {
    // An integer id packed into the pointer is not a string and must not be read as a path.
    if (IS_INTRESOURCE(name)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    if (type == IMAGE_CURSOR) return LoadCursorFromFileW(name);
    bytes = ui::ReadFileBytes(name);
    if (bytes.empty()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
  } else {
    if (type == IMAGE_CURSOR) return ui::LoadCursorResource(hInst, name);
    // With no instance, an integer id is tried as a standard icon first, and the resource chain is
    // searched if there is none.
    if (type == IMAGE_ICON && hInst == nullptr && IS_INTRESOURCE(name)) {
      if (HICON standard = ui::StandardIcon(LOWORD(reinterpret_cast<ULONG_PTR>(name)))) return standard;
    }
    bytes = ui::LoadResourceBytes(hInst, name, type == IMAGE_ICON ? RT_GROUP_ICON : RT_BITMAP);
    if (bytes.empty()) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
  }
  HANDLE made = nullptr;
  if (type == IMAGE_ICON) {
    // The icon is asked for by one number: the width, or the height when no width is given.
    // Bitmaps ignore both and keep their own size.
    made = ui::IconFromBytes(bytes, cx > 0 ? cx : cy);
  } else {
    ui::Pixels pixels;
    if (ui::DecodeImage(bytes, &pixels)) made = ui::BitmapFrom(pixels);
  }
  if (made == nullptr) SetLastError(ERROR_INVALID_DATA);
  return made;
}
