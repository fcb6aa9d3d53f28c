/*
 * Holds the font, bitmap and brush members that need a device context, the resource module or the
 * system colours. CreatePointFont builds a LOGFONT for CreatePointFontIndirect, which turns tenths
 * of a point into a height for the target. New handles end in AttachNew, while the system brush
 * goes straight to Attach.
 */
#include "platform/afx/win/gdi_tools.h"

#include <cstdlib>
#include <cwchar>

#include "platform/afx/module_state.h"
#include "platform/afx/win/dc.h"
#include "platform/afx/win/mul_div.h"
#include "platform/ui/controls/resource_images.h"
#include "platform/ui/metrics.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {

// The screen's resolution until there is a screen to ask.
constexpr int kScreenDpi = 96;

}  // namespace

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT logFont{};
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfHeight = nPointSize;
  if (lpszFaceName != nullptr) wcsncpy(logFont.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  if (lpLogFont == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  LOGFONT logFont = *lpLogFont;
  HDC hDC = pDC != nullptr ? pDC->m_hAttribDC : nullptr;
  if (hDC == nullptr) {
    // At 96 dpi, 120 tenths of a point give 96 * 120 / 720 = 16, stored as -16: a negative height
    // asks for character height, not cell height.
    logFont.lfHeight = -std::abs(afx::MulDiv(kScreenDpi, logFont.lfHeight, 720));
  } else {
    // Device pixels for the point size, then the logical height of that span.
    POINT pt{0, afx::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
    POINT origin{0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &origin, 1);
    // Subtracting the mapped origin removes any window or viewport offset, so only the span is
    // left.
    logFont.lfHeight = -std::abs(pt.y - origin.y);
  }
  return CreateFontIndirect(&logFont);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return AttachNew(::CreateCompatibleBitmap(pDC != nullptr ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

CSize CBitmap::GetBitmapDimension() const {
  CSize size;
  if (!::GetBitmapDimensionEx(*this, &size)) size.SetSize(0, 0);
  return size;
}

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName) {
  return AttachNew(::LoadBitmapW(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEW(nIDResource)); }

// Attach rather than AttachNew, so a refused attach does not delete the shared system brush.
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
