/*
 * Maps image extensions to MIME types and back, finds GDI+ encoders, makes icons and saves copies
 * of images shrunk to fit. A conversion looks up the encoder, loads the image from a file or a
 * stream, and passes both to QvSaveScaledImage, which asks QvFitImageSize for the size and writes
 * a thumbnail of it. The MIME type thus chooses the output format, whatever the target's extension
 * is.
 */
#include "skin/toolkit/qv_image.h"

#include <cwchar>
#include <cwctype>
#include <memory>
#include <vector>

#include "platform/win/global_memory.h"

namespace {

struct ImageType {
  const wchar_t* extension;
  const wchar_t* mime;
};
// Accepted extensions; the first of each MIME type is the one produced.
const ImageType kTypes[] = {
    {L"bmp", L"image/bmp"}, {L"jpg", L"image/jpeg"},   {L"jpeg", L"image/jpeg"}, {L"png", L"image/png"},
    {L"gif", L"image/gif"}, {L"ico", L"image/x-icon"}, {L"tif", L"image/tiff"},
};

bool SameText(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::towlower(*a) != std::towlower(*b)) return false;
  }
  // Equal only when both texts have ended: jpe against jpeg stops at a terminator and a g, which
  // differ.
  return *a == *b;
}

}  // namespace

const wchar_t* QvGetMimeByExtension(const wchar_t* fileName) {
  if (!fileName) return nullptr;
  const wchar_t* dot = std::wcsrchr(fileName, L'.');
  // A name without a point is taken as the extension itself, so png works as well as a.png.
  const wchar_t* ext = dot ? dot + 1 : fileName;
  for (const auto& t : kTypes) {
    if (SameText(ext, t.extension)) return t.mime;
  }
  return nullptr;
}

const wchar_t* QvGetExtensionByMime(const wchar_t* mimeType) {
  if (mimeType) {
    for (const auto& t : kTypes) {
      if (SameText(mimeType, t.mime)) return t.extension;
    }
  }
  return L"";
}

int QvGetEncoderClsid(const wchar_t* mimeType, CLSID* clsid) {
  if (!mimeType) return -1;
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return -1;
  // The strings that the entries point to lie in the same buffer, so it takes size bytes rather
  // than count entries, and the class id is copied out before the buffer goes.
  std::vector<unsigned char> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return -1;
  for (UINT i = 0; i < count; ++i) {
    // Exact, case-sensitive comparison, as the engine has always matched encoders.
    if (std::wcscmp(codecs[i].MimeType, mimeType) == 0) {
      if (clsid) *clsid = codecs[i].Clsid;
      // 0 is a valid index, so callers test for a negative result.
      return static_cast<int>(i);
    }
  }
  return -1;
}

HICON QvLoadIconFromImage(const wchar_t* file, int width, int height) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(file));
  if (!bitmap || bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0) return nullptr;
  std::unique_ptr<Gdiplus::Image> thumb(
      bitmap->GetThumbnailImage(static_cast<UINT>(width), static_cast<UINT>(height)));
  auto* thumbBitmap = dynamic_cast<Gdiplus::Bitmap*>(thumb.get());
  if (!thumbBitmap) return nullptr;
  HICON icon = nullptr;
  if (thumbBitmap->GetHICON(&icon) != Gdiplus::Ok) return nullptr;
  // The caller owns the icon and frees it with DestroyIcon.
  return icon;
}

void QvFitImageSize(int w, int h, int maxWidth, int maxHeight, int* outWidth, int* outHeight) {
  *outWidth = w;
  *outHeight = h;
  if (w <= maxWidth && h <= maxHeight) return;
  // The ratio is a whole percentage: 800 x 600 into 400 x 400 gives 133 and a width of 532, which
  // is too wide, so the result is 400 x 300. A zero height gives ratio 0 and leaves the size as it
  // was.
  const int ratio = h ? (w * 100) / h : 0;
  if (ratio == 0) return;
  *outWidth = (maxHeight * ratio) / 100;
  *outHeight = maxHeight;
  if (*outWidth > maxWidth) {
    *outWidth = maxWidth;
    *outHeight = (maxWidth * 100) / ratio;
  }
}

int QvSaveScaledImage(Gdiplus::Image* image, const wchar_t* file, int maxWidth, int maxHeight,
                      const CLSID* encoder) {
  if (!image || !encoder) return 0;
  const int w = static_cast<int>(image->GetWidth()), h = static_cast<int>(image->GetHeight());
  if (w == 0 || h == 0) return 0;
  int fw = 0, fh = 0;
  QvFitImageSize(w, h, maxWidth, maxHeight, &fw, &fh);
  // Rounding down can leave nothing: 10 x 1000 into 50 x 50 has ratio 1 and a width of 50 / 100 =
  // 0.
  if (fw <= 0 || fh <= 0) return 0;
  std::unique_ptr<Gdiplus::Image> thumb(
      image->GetThumbnailImage(static_cast<UINT>(fw), static_cast<UINT>(fh)));
  if (!thumb) return 0;
  return thumb->Save(file, encoder) == Gdiplus::Ok ? 1 : 0;
}

int QvConvertImageFile(const wchar_t* source, const wchar_t* target, int maxWidth, int maxHeight,
                       const wchar_t* mimeType) {
  CLSID encoder;
  if (QvGetEncoderClsid(mimeType, &encoder) < 0) return 0;
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(source));
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return 0;
  return QvSaveScaledImage(image.get(), target, maxWidth, maxHeight, &encoder);
}

int QvConvertImageStream(IStream* stream, const wchar_t* target, int maxWidth, int maxHeight,
                         const wchar_t* mimeType) {
  CLSID encoder;
  if (!stream || QvGetEncoderClsid(mimeType, &encoder) < 0) return 0;
  STATSTG st{};
  if (FAILED(stream->Stat(&st, STATFLAG_NONAME))) return 0;
  const size_t size = static_cast<size_t>(st.cbSize.QuadPart);
  // CreateStreamOnHGlobal needs a movable block.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return 0;
  void* bytes = GlobalLock(block);
  ULONG read = 0;
  const HRESULT hr = stream->Read(bytes, static_cast<ULONG>(size), &read);
  GlobalUnlock(block);
  if (FAILED(hr)) {
    GlobalFree(block);
    return 0;
  }
  IStream* memory = nullptr;
  // TRUE hands the block to the new stream; until this call succeeds, the failure paths have to
  // free it themselves.
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &memory))) {
    GlobalFree(block);
    return 0;
  }
  int result = 0;
  {
    // The image may read from the stream for as long as it lives, so this scope destroys it before
    // the stream is released.
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(memory));
    if (image && image->GetLastStatus() == Gdiplus::Ok) {
      result = QvSaveScaledImage(image.get(), target, maxWidth, maxHeight, &encoder);
    }
  }
  memory->Release();  // frees the block too
  return result;
}
