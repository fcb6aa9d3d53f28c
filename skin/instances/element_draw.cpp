// What the base instance draws: its "bkcolor" background and border sides, and
// the saved copy of the pixels under it that redraws start from.
#include <algorithm>
#include <memory>

#include "skin/elements/draw_element.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/qv_screen.h"
#include "skin/toolkit/skin_log.h"

BOOL CQVSDrawElementInst::SaveBackground(CQVSInstHost* /*ignored*/, HDC dc, const RECT* rect) {
  const RECT area = rect ? *rect : m_rcArea;
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (m_pSavedBackground == nullptr) m_pSavedBackground = std::make_unique<CQVMemDC>();
  if (m_pSavedBackground->GetSafeHdc() != nullptr &&
      (m_pSavedBackground->GetWidth() != width || m_pSavedBackground->GetHeight() != height))
    m_pSavedBackground->Release();
  if (width <= 0 || height <= 0 || !m_pSavedBackground->Create(dc, width, height)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementInst::SaveBackground", __LINE__,
                   L"create background memory dc fail:id=%s,cx=%u,cy=%u\n",
                   m_pDef ? m_pDef->GetId().GetString() : L"", static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
    return FALSE;
  }
  BitBlt(m_pSavedBackground->GetSafeHdc(), 0, 0, width, height, dc, area.left, area.top, SRCCOPY);
  return TRUE;
}

BOOL CQVSDrawElementInst::RestoreBackground(CQVSInstHost* /*ignored*/, HDC dc, const RECT* rect) {
  if (m_pSavedBackground == nullptr || m_pSavedBackground->GetSafeHdc() == nullptr) return FALSE;
  const RECT area = rect ? *rect : m_rcArea;
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
         m_pSavedBackground->GetSafeHdc(), 0, 0, SRCCOPY);
  return TRUE;
}

void CQVSDrawElementInst::DrawBackground(HDC dc, const RECT* rect) {
  if (m_pDef == nullptr || rect == nullptr || !(m_pDef->m_ullBits & QvsElementProp::m_bkColor)) return;
  const COLORREF color = m_pDef->m_bkColor.GetColor();
  const COLORREF old = SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, rect, L"", 0, nullptr);
  SetBkColor(dc, old);
}

BOOL CQVSDrawElementInst::DrawBorder(HDC dc, const CQVSBorderValue* border, const RECT* rect) {
  if (border == nullptr || rect == nullptr || border->m_scaled <= 0) return TRUE;
  // A side is a solid band: one fill instead of a pen line per pixel row. The
  // band spans the edge's first to last pixel whichever way round the area is,
  // as those lines did (an empty or inverted area still shows one or two).
  const RECT& r = *rect;
  const int n = border->m_scaled;
  const LONG top = std::min(r.top, r.bottom - 1), bottom = std::max(r.top, r.bottom - 1) + 1;
  const LONG left = std::min(r.left, r.right - 1), right = std::max(r.left, r.right - 1) + 1;
  RECT band;
  switch (border->m_side) {
    case QVS_SIDE_LEFT: band = RECT{r.left, top, r.left + n, bottom}; break;
    case QVS_SIDE_TOP: band = RECT{left, r.top, right, r.top + n}; break;
    case QVS_SIDE_RIGHT: band = RECT{r.right - n, top, r.right, bottom}; break;
    default: band = RECT{left, r.bottom - n, right, r.bottom}; break;
  }
  CQVSColorValue color = border->m_color;
  QVSFillSolidRect(dc, &band, color.GetColor() & 0xFFFFFF);
  return TRUE;
}

int CQVSDrawElementInst::Draw(CQVSInstHost* /*proxy*/, HDC dc, const RECT* /*rect*/, DWORD /*stamp*/,
                              const RECT* /*clip*/) {
  DrawBackground(dc, &m_rcArea);
  return QVS_OK;
}
