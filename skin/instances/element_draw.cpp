// What the base instance draws: its "bkcolor" background and border sides, and
// the saved copy of the pixels under it that redraws start from.
#include <new>

#include "platform/gdi/plus/gdiplus.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/skin_log.h"

BOOL CQVSDrawElementInst::SaveBackground(CQVSWndPxy* /*ignored*/, HDC dc, const RECT* rect) {
  const RECT area = rect ? *rect : m_rcArea;
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (m_pSavedBackground == nullptr) m_pSavedBackground = new (std::nothrow) CQVMemDC();
  if (m_pSavedBackground == nullptr) return FALSE;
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

BOOL CQVSDrawElementInst::RestoreBackground(CQVSWndPxy* /*ignored*/, HDC dc, const RECT* rect) {
  if (m_pSavedBackground == nullptr || m_pSavedBackground->GetSafeHdc() == nullptr) return FALSE;
  const RECT area = rect ? *rect : m_rcArea;
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
         m_pSavedBackground->GetSafeHdc(), 0, 0, SRCCOPY);
  return TRUE;
}

void CQVSDrawElementInst::DrawBackground(HDC dc, const RECT* rect) {
  if (m_pDef == nullptr || rect == nullptr || !(m_pDef->m_ullBits & 0x20000000)) return;
  const COLORREF color = m_pDef->m_bkColor.GetColor();
  const COLORREF old = SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, rect, L"", 0, nullptr);
  SetBkColor(dc, old);
}

BOOL CQVSDrawElementInst::DrawBorder(HDC dc, const CQVSBorderValue* border, const RECT* rect) {
  if (border == nullptr || rect == nullptr || border->m_scaled <= 0) return TRUE;
  CQVSColorValue colorValue = border->m_color;
  Gdiplus::Color color;
  color.SetFromCOLORREF(colorValue.GetColor());
  Gdiplus::Graphics graphics(dc);
  Gdiplus::Pen pen(color, 1.0f);
  const RECT& r = *rect;
  for (int i = 0; i < border->m_scaled; ++i) {
    switch (border->m_side) {
      case QVS_SIDE_LEFT: graphics.DrawLine(&pen, r.left + i, r.top, r.left + i, r.bottom - 1); break;
      case QVS_SIDE_TOP: graphics.DrawLine(&pen, r.left, r.top + i, r.right - 1, r.top + i); break;
      case QVS_SIDE_RIGHT:
        graphics.DrawLine(&pen, r.right - i - 1, r.top, r.right - i - 1, r.bottom - 1);
        break;
      default: graphics.DrawLine(&pen, r.left, r.bottom - i - 1, r.right - 1, r.bottom - i - 1); break;
    }
  }
  return TRUE;
}

int CQVSDrawElementInst::Draw(CQVSWndPxy* /*proxy*/, HDC dc, const RECT* /*rect*/, DWORD /*stamp*/,
                              const RECT* /*clip*/) {
  DrawBackground(dc, &m_rcArea);
  return QVS_OK;
}
