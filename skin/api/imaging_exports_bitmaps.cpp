// The imaging exports on bitmaps and icons: saving them as image files, grey
// and recoloured copies, and the icon of a file type.
#include <cwchar>
#include <memory>
#include <new>

#include "platform/gdi/plus/gdiplus.h"
#include "platform/ui/shell_file_info.h"
#include "skin/api/imaging_exports.h"
#include "skin/model/color_matrix.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_image.h"
#include "skin/toolkit/skin_log.h"

namespace {

// A GDI+ bitmap that holds pixels, or null.
std::unique_ptr<Gdiplus::Bitmap> Usable(Gdiplus::Bitmap* bitmap) {
  std::unique_ptr<Gdiplus::Bitmap> owned(bitmap);
  if (owned && owned->GetLastStatus() != Gdiplus::Ok) owned.reset();
  return owned;
}

// Saves the wrapped picture in the format of the path's extension.
int SaveAs(std::unique_ptr<Gdiplus::Bitmap> bitmap, const wchar_t* path, const wchar_t* method) {
  if (!bitmap) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, method, __LINE__, L"Create Bitmap object failed\n");
    return QVS_E_CREATEFAILED;
  }
  const wchar_t* mime = QvGetMimeByExtension(path);
  if (!mime) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, method, __LINE__, L"get encoder by extension failed:file=%s\n",
                   path);
    return QVS_E_CREATEFAILED;
  }
  CLSID encoder{};
  if (QvGetEncoderClsid(mime, &encoder) < 0) {
    // The same words whatever the type.
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, method, __LINE__, L"get encoder clsid for jpeg failed\n");
    return QVS_E_CREATEFAILED;
  }
  return bitmap->Save(path, &encoder) == Gdiplus::Ok ? QVS_OK : QVS_E_CREATEFAILED;
}

// Draws the bitmap through the colour matrix into a new bitmap of its size
// and format and hands out a GDI bitmap of the result.
int CopyThroughMatrix(HBITMAP source, const Gdiplus::ColorMatrix& matrix, HBITMAP* out, const wchar_t* method,
                      const wchar_t* failure) {
  std::unique_ptr<Gdiplus::Bitmap> from = Usable(Gdiplus::Bitmap::FromHBITMAP(source, nullptr));
  if (!from) return QVS_E_CREATEFAILED;
  const INT width = static_cast<INT>(from->GetWidth());
  const INT height = static_cast<INT>(from->GetHeight());
  std::unique_ptr<Gdiplus::Bitmap> to;
  try {
    to = std::make_unique<Gdiplus::Bitmap>(width, height, from->GetPixelFormat());
  } catch (const std::bad_alloc&) {  // the export answers its error code, as for any bitmap not made
  }
  if (to && to->GetLastStatus() != Gdiplus::Ok) to.reset();
  if (!to) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, method, __LINE__, failure);
    return QVS_E_CREATEFAILED;
  }
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorMatrix(&matrix);
  Gdiplus::Status drawn;
  {
    Gdiplus::Graphics graphics(to.get());
    drawn = graphics.DrawImage(from.get(), Gdiplus::Rect(0, 0, width, height), 0, 0, width, height,
                               Gdiplus::UnitPixel, &attributes);
  }
  if (drawn != Gdiplus::Ok) return QVS_E_CREATEFAILED;
  HBITMAP copy = nullptr;
  if (to->GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &copy) != Gdiplus::Ok || !copy) return QVS_E_CREATEFAILED;
  *out = copy;
  return QVS_OK;
}

}  // namespace

int qvsSaveBitmapAs(HBITMAP bitmap, const wchar_t* path) {
  if (!bitmap || !path) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"qvsSaveBitmapAs", __LINE__, L"invalid parameter\n");
    return QVS_E_NULLARG;
  }
  return SaveAs(Usable(Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr)), path, L"qvsSaveBitmapAs");
}

int qvsSaveIconAs(HICON icon, const wchar_t* path) {
  if (!icon || !path) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"qvsSaveIconAs", __LINE__, L"icon or file is invalid\n");
    return QVS_E_NULLARG;
  }
  return SaveAs(Usable(Gdiplus::Bitmap::FromHICON(icon)), path, L"qvsSaveIconAs");
}

int qvsCreateGrayBitmap(HBITMAP bitmap, HBITMAP* out) {
  if (!bitmap || !out) return QVS_E_NULLARG;
  return CopyThroughMatrix(bitmap, QvsGreyMatrix(), out, L"qvsCreateGrayBitmap",
                           L"creaate gray bitmap faied\n");
}

int qvsCreateBitmapWithSpecHLS(HBITMAP bitmap, int hue, int lightness, int saturation, HBITMAP* out) {
  if (!bitmap || !out) return QVS_E_NULLARG;
  // No range check here: any value of 0 or more takes part.
  const Gdiplus::ColorMatrix matrix =
      QvsToGdiplusMatrix(CQVSColorMatrix::FromHls(hue, lightness, saturation));
  return CopyThroughMatrix(bitmap, matrix, out, L"qvsCreateBitmapWithSpecHLS", L"creaate bitmap faied\n");
}

HICON qvsGetIconByExtension(const wchar_t* fileOrExtension) {
  if (!fileOrExtension) return nullptr;
  // Only the type matters: a name of just the extension, never read from disk.
  const wchar_t* dot = std::wcsrchr(fileOrExtension, L'.');
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(dot ? dot : fileOrExtension, FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                      SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_LARGEICON))
    return nullptr;
  return info.hIcon;
}
