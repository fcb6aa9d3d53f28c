// PDF device contexts.
#include "platform/gdi/pdf_dc.h"

#include <cairo-pdf.h>

#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/win/codepage.h"

namespace gdi {
namespace {

// Marks a surface whose document has been written out; cairo keeps no such
// state that can be asked.
const cairo_user_data_key_t kEnded{};

// The hooks of a DC, kept with its surface so that they go when it goes.
const cairo_user_data_key_t kHooks{};

void DeleteHooks(void* hooks) { delete static_cast<PdfDocumentHooks*>(hooks); }

// The PDF surface behind a DC, whatever its state; null for another DC.
cairo_surface_t* PdfSurface(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc || dc->memory || dc->surface == nullptr ||
      cairo_surface_get_type(dc->surface) != CAIRO_SURFACE_TYPE_PDF)
    return nullptr;
  return dc->surface;
}

// The PDF surface behind a DC that is still writing (and whose hooks, if
// any, have a document open); null otherwise.
cairo_surface_t* OpenDocument(HDC hdc) {
  cairo_surface_t* pdf = PdfSurface(hdc);
  const auto* hooks =
      pdf ? static_cast<PdfDocumentHooks*>(cairo_surface_get_user_data(pdf, &kHooks)) : nullptr;
  if (!pdf || cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_user_data(pdf, &kEnded) != nullptr || (hooks && !hooks->DocumentOpen())) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return pdf;
}

}  // namespace

HDC CreatePdfDC(LPCWSTR path, double widthPt, double heightPt, int dpi) {
  // PDF pages are at most 14400 points on a side.
  if (path == nullptr || *path == L'\0' || !(widthPt >= 1 && widthPt <= 14400) ||
      !(heightPt >= 1 && heightPt <= 14400) || dpi < 1 || dpi > 4800) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  cairo_surface_t* pdf = cairo_pdf_surface_create(win::ToUtf8(path).c_str(), widthPt, heightPt);
  if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pdf);
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  // Device pixels to points: every drawing call makes its own cairo context,
  // so the scale set on the surface applies to all of them.
  const double scale = 72.0 / dpi;
  cairo_surface_set_device_scale(pdf, scale, scale);
  SurfaceDcOptions options;
  options.size =
      SIZE{static_cast<LONG>(std::lround(widthPt / scale)), static_cast<LONG>(std::lround(heightPt / scale))};
  options.physicalSize = options.size;
  options.dpiX = options.dpiY = dpi;
  options.technology = DT_RASPRINTER;
  HDC dc = CreateSurfaceDC(pdf, options);
  cairo_surface_destroy(pdf);  // the DC keeps its own reference
  return dc;
}

BOOL SetPdfDocumentHooks(HDC dc, std::unique_ptr<PdfDocumentHooks> hooks) {
  cairo_surface_t* pdf = PdfSurface(dc);
  if (pdf == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (cairo_surface_set_user_data(pdf, &kHooks, hooks.get(), DeleteHooks) != CAIRO_STATUS_SUCCESS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  hooks.release();
  return TRUE;
}

PdfDocumentHooks* GetPdfDocumentHooks(HDC dc) {
  cairo_surface_t* pdf = PdfSurface(dc);
  return pdf ? static_cast<PdfDocumentHooks*>(cairo_surface_get_user_data(pdf, &kHooks)) : nullptr;
}

}  // namespace gdi

int StartPage(HDC dc) { return gdi::OpenDocument(dc) ? 1 : SP_ERROR; }

int EndPage(HDC dc) {
  cairo_surface_t* pdf = gdi::OpenDocument(dc);
  if (pdf == nullptr) return SP_ERROR;
  cairo_surface_show_page(pdf);
  return cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS ? 1 : SP_ERROR;
}

int EndDoc(HDC dc) {
  cairo_surface_t* pdf = gdi::OpenDocument(dc);
  if (pdf == nullptr) return SP_ERROR;
  cairo_surface_set_user_data(pdf, &gdi::kEnded, pdf, nullptr);
  cairo_surface_finish(pdf);
  const bool written = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
  auto* hooks = static_cast<gdi::PdfDocumentHooks*>(cairo_surface_get_user_data(pdf, &gdi::kHooks));
  if (hooks) return hooks->DocumentEnded(dc, written);
  if (!written) {
    SetLastError(ERROR_WRITE_FAULT);
    return SP_ERROR;
  }
  return 1;
}
