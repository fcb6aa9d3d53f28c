// SHGetFileInfoW: the content type of a name (GIO, from the shared MIME
// database), its icon from the icon themes loaded with gdk-pixbuf, or a plain
// document icon drawn here when no theme has one.
#include "platform/ui/shell_file_info.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/plus/gdiplus.h"
#include "platform/ui/icon_theme.h"
#include "platform/win/codepage.h"
#include "platform/win/path_encoding.h"

namespace {

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;

// The last part of a path, '\' or '/' separated.
std::wstring LastPart(const wchar_t* path) {
  // Starts at the whole path, so a name without separators is returned as it is. Each separator
  // moves the start behind it, and a path that ends in one gives an empty string.
  const wchar_t* name = path;
  for (const wchar_t* p = path; *p; ++p) {
    if (*p == L'\\' || *p == L'/') name = p + 1;
  }
  return name;
}

std::string ContentTypeOf(const std::wstring& name, bool folder) {
  if (folder) return "inode/directory";
  // Guesses from the name alone: no data is passed, so the file need not exist or be readable. The
  // returned string belongs to the caller, hence the copy and g_free.
  gchar* type = g_content_type_guess(win::ToUtf8(name).c_str(), nullptr, 0, nullptr);
  std::string out = type ? type : "application/octet-stream";
  g_free(type);
  return out;
}

// The type's themed icon names, then its generic icon name.
std::vector<std::string> IconNames(const std::string& type) {
  std::vector<std::string> names;
  auto add = [&names](const char* name) {
    // Skips null names and repeats but keeps the order, so the more specific themed names stay
    // ahead of the generic one.
    if (name && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  };
  if (GIcon* icon = g_content_type_get_icon(type.c_str())) {
    if (G_IS_THEMED_ICON(icon)) {
      // The array belongs to the icon, so the names are copied into the vector before the icon is
      // released.
      const gchar* const* themed = g_themed_icon_get_names(G_THEMED_ICON(icon));
      for (; themed && *themed; ++themed) add(*themed);
    }
    g_object_unref(icon);
  }
  gchar* generic = g_content_type_get_generic_icon_name(type.c_str());
  add(generic);
  g_free(generic);
  return names;
}

// An icon of size x size whose pixels (straight ARGB) the function gives.
HICON MakeIcon(int size, const std::function<uint32_t(int x, int y)>& pixel) {
  Gdiplus::Bitmap bitmap(size, size, Gdiplus::PixelFormat32bppARGB);
  Gdiplus::BitmapData data{};
  if (bitmap.LockBits(nullptr, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &data) !=
      Gdiplus::Ok)
    return nullptr;
  for (int y = 0; y < size; ++y) {
    // Stride counts bytes, so the row's address is worked out on a byte pointer before it is read
    // as 32-bit pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
    for (int x = 0; x < size; ++x) row[x] = pixel(x, y);
  }
  // The lock has to end before GetHICON, so that the icon is made from the pixels just written.
  bitmap.UnlockBits(&data);
  HICON icon = nullptr;
  return bitmap.GetHICON(&icon) == Gdiplus::Ok ? icon : nullptr;
}

// Returns null for a file that cannot be loaded or has an unexpected pixel layout, so that the
// caller can try the next one. FALSE lets the image be stretched to exactly size x size instead of
// keeping its proportions.
HICON LoadIconFile(const std::string& path, int size) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_scale(path.c_str(), size, size, FALSE, nullptr);
  if (!pixbuf) return nullptr;
  HICON icon = nullptr;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  // MakeIcon asks for every pixel of a size x size square, and the lambda reads three or four
  // bytes for each; these checks keep the reads inside the pixbuf.
  if (gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB &&
      gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && channels >= 3 && gdk_pixbuf_get_width(pixbuf) == size &&
      gdk_pixbuf_get_height(pixbuf) == size) {
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf) && channels == 4;
    icon = MakeIcon(size, [&](int x, int y) {
      // Rows may be padded, so they are stepped by the row stride and not by width times channels.
      const guchar* p = pixels + y * stride + x * channels;
      const uint32_t a = alpha ? p[3] : 0xFF;
      // Reorders the bytes R, G, B, A into ARGB. Both sides use straight alpha, so the colours
      // need no scaling; FF 80 00 without alpha becomes 0xFFFF8000.
      return a << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    });
  }
  g_object_unref(pixbuf);
  return icon;
}

// A white page with a grey outline and a few grey text lines.
HICON GenericDocumentIcon(int size) {
  // The margins scale from a 32-pixel design: size 32 gives columns 6 to 25 and rows 2 to 29, size
  // 16 gives columns 3 to 12 and rows 1 to 14.
  const int left = size * 6 / 32, right = size - 1 - size * 6 / 32;
  const int top = size * 2 / 32, bottom = size - 1 - size * 2 / 32;
  return MakeIcon(size, [=](int x, int y) -> uint32_t {
    if (x < left || x > right || y < top || y > bottom) return 0;
    if (x == left || x == right || y == top || y == bottom) return 0xFF808080u;
    // At size 32 a line falls on every fourth row inside the margins: 10, 14, 18 and 22, over
    // columns 11 to 20. The fallback step of 2 serves sizes below 16, where size / 8 would be 1,
    // making all rows lines, or 0, dividing by zero.
    const bool textLine = x > left + size / 8 && x < right - size / 8 && y > top + size / 6 &&
                          y < bottom - size / 8 && (y - top) % (size / 8 > 1 ? size / 8 : 2) == 0;
    return textLine ? 0xFFC0C0C0u : 0xFFFFFFFFu;
  });
}

// The first theme file that loads wins; a broken one just passes the turn to the next. The drawn
// page makes null possible only if creating the bitmap icon itself fails.
HICON IconOfType(const std::string& type, int size) {
  for (const std::string& file : ui::FindThemeIconFiles(IconNames(type), size)) {
    if (HICON icon = LoadIconFile(file, size)) return icon;
  }
  return GenericDocumentIcon(size);
}

// N is deduced from the array, so the copy fits any destination: longer text is cut to N - 1
// characters and the terminator is always written.
template <size_t N>
void CopyText(WCHAR (&to)[N], const std::wstring& from) {
  const size_t n = std::min(from.size(), N - 1);
  std::wmemcpy(to, from.data(), n);
  to[n] = L'\0';
}

}  // namespace

// Returns 1 on success and 0 on failure. Display name and icon are filled in only when their flags
// ask for them; the other fields stay zero, apart from the attributes.
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize, UINT flags) {
  // A smaller infoSize is refused because the whole structure is cleared and written below.
  if (!path || !info || infoSize < sizeof(SHFILEINFOW)) return 0;
  bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // With SHGFI_USEFILEATTRIBUTES the disk is not asked: the path may name nothing, and the
  // caller's attributes decide whether it is a folder. Otherwise stat decides, and a missing file
  // returns 0 with info untouched.
  if (!(flags & SHGFI_USEFILEATTRIBUTES)) {
    struct stat st {};
    if (stat(win::NativePath(path).c_str(), &st) != 0) return 0;
    folder = S_ISDIR(st.st_mode);
  }
  std::memset(info, 0, sizeof *info);
  info->dwAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  const std::wstring name = LastPart(path);
  const std::string type = ContentTypeOf(name, folder);
  if (flags & SHGFI_DISPLAYNAME) CopyText(info->szDisplayName, name);
  if (flags & SHGFI_ICON) {
    info->hIcon = IconOfType(type, (flags & SHGFI_SMALLICON) ? kSmallIcon : kLargeIcon);
    if (!info->hIcon) return 0;
  }
  return 1;
}
