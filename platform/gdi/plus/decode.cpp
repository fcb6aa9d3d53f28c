// Decoding: GIF through giflib (every frame), the other formats through the
// gdk-pixbuf loader of the format the signature names. Sizes are checked as
// soon as a loader knows them, before the pixels are decoded.
#include "platform/gdi/plus/decode.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/plus/pixels.h"

using Gdiplus::Status;

namespace gdiplus_internal {
namespace {

struct Format {
  const char* pixbufType;  // null: GIF
  const GUID* raw;
};

bool StartsWith(const unsigned char* bytes, size_t size, const char* signature, size_t length) {
  return size >= length && std::memcmp(bytes, signature, length) == 0;
}

// The format of the bytes, or false for anything GDI+ does not read.
bool Sniff(const unsigned char* b, size_t n, Format* format) {
  if (StartsWith(b, n, "\x89PNG\r\n\x1A\n", 8)) {
    *format = {"png", &Gdiplus::ImageFormatPNG};
  } else if (StartsWith(b, n, "\xFF\xD8\xFF", 3)) {
    *format = {"jpeg", &Gdiplus::ImageFormatJPEG};
  } else if (StartsWith(b, n, "GIF87a", 6) || StartsWith(b, n, "GIF89a", 6)) {
    *format = {nullptr, &Gdiplus::ImageFormatGIF};
  } else if (StartsWith(b, n, "BM", 2)) {
    *format = {"bmp", &Gdiplus::ImageFormatBMP};
  } else if (StartsWith(b, n, "II*\0", 4) || StartsWith(b, n, "MM\0*", 4)) {
    *format = {"tiff", &Gdiplus::ImageFormatTIFF};
  } else if (StartsWith(b, n, "\0\0\1\0", 4)) {
    *format = {"ico", &Gdiplus::ImageFormatIcon};
  } else {
    return false;
  }
  return true;
}

bool TooLarge(int width, int height) { return width > kMaxSide || height > kMaxSide; }

// What the loader reported while decoding: the size it announced and the rows
// it filled. Some loaders accept data cut short and leave rows unfilled.
struct Progress {
  bool tooLarge = false;
  std::vector<bool> rows;
  bool Complete() const { return !rows.empty() && std::find(rows.begin(), rows.end(), false) == rows.end(); }
};

void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
  auto* progress = static_cast<Progress*>(data);
  if (TooLarge(width, height) || width <= 0 || height <= 0) {
    progress->tooLarge = true;
    // A size of 0 makes the loaders stop before they allocate the pixels.
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  } else {
    progress->rows.assign(static_cast<size_t>(height), false);
  }
}

void OnAreaUpdated(GdkPixbufLoader*, gint, gint y, gint, gint height, gpointer data) {
  auto* progress = static_cast<Progress*>(data);
  const int end = std::min(y + height, static_cast<int>(progress->rows.size()));
  for (int row = std::max(y, 0); row < end; ++row) progress->rows[static_cast<size_t>(row)] = true;
}

void Forget(GError** error) {
  if (*error) g_error_free(*error);
  *error = nullptr;
}

std::unique_ptr<ImageData> DecodePixbuf(const unsigned char* bytes, size_t size, const Format& format,
                                        Status* status) {
  GError* error = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format.pixbufType, &error);
  Forget(&error);
  if (!loader) return nullptr;
  Progress progress;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &progress);
  g_signal_connect(loader, "area-updated", G_CALLBACK(OnAreaUpdated), &progress);
  // In pieces, so that a header announcing a huge image stops the decoding.
  constexpr size_t kPiece = 64 * 1024;
  bool written = true;
  for (size_t at = 0; written && !progress.tooLarge && at < size; at += kPiece) {
    written = gdk_pixbuf_loader_write(loader, bytes + at, std::min(kPiece, size - at), &error);
    Forget(&error);
  }
  // A failed write has closed the loader already.
  const bool closed = written && gdk_pixbuf_loader_close(loader, &error);
  Forget(&error);
  std::unique_ptr<ImageData> image;
  GdkPixbuf* pixbuf = closed && !progress.tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (pixbuf && TooLarge(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)))
    progress.tooLarge = true;
  if (pixbuf && !progress.tooLarge && progress.Complete()) {
    // libtiff hands gdk-pixbuf its colours already multiplied by their alpha.
    const bool premultiplied = format.raw == &Gdiplus::ImageFormatTIFF;
    if (cairo_surface_t* surface = SurfaceFromPixbuf(pixbuf, premultiplied)) {
      const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf) || format.raw == &Gdiplus::ImageFormatIcon;
      image = std::make_unique<ImageData>(
          surface, alpha ? Gdiplus::PixelFormat32bppARGB : Gdiplus::PixelFormat24bppRGB, *format.raw);
    }
  }
  g_object_unref(loader);
  *status = image ? Gdiplus::Ok : progress.tooLarge ? Gdiplus::ValueOverflow : Gdiplus::OutOfMemory;
  return image;
}

std::unique_ptr<ImageData> DecodeGif(const unsigned char* bytes, size_t size, Status* status) {
  std::shared_ptr<const GifAnimation> gif;
  *status = ReadGif(bytes, size, &gif);
  if (*status != Gdiplus::Ok) return nullptr;
  cairo_surface_t* canvas = NewSurface(gif->width, gif->height);
  if (!canvas) {
    *status = Gdiplus::OutOfMemory;
    return nullptr;
  }
  auto image = std::make_unique<ImageData>(canvas, Gdiplus::PixelFormat8bppIndexed, Gdiplus::ImageFormatGIF);
  image->gif = std::make_unique<GifPlayer>(std::move(gif));
  image->gif->Show(0, canvas);
  return image;
}

}  // namespace

std::unique_ptr<ImageData> Decode(const unsigned char* bytes, size_t size, Status* status) {
  *status = Gdiplus::OutOfMemory;  // what GDI+ answers for data it cannot read as an image
  Format format{};
  if (!bytes || !Sniff(bytes, size, &format)) return nullptr;
  if (!format.pixbufType) return DecodeGif(bytes, size, status);
  return DecodePixbuf(bytes, size, format, status);
}

}  // namespace gdiplus_internal
