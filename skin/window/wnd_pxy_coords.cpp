// Coordinates of a proxy: skin space is the window's space scaled by the
// proxy's scale percent and moved by its view and scroll origins; content
// space sits inside the non-client and border margins.
#include <algorithm>
#include <cwchar>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_types.h"
#include "skin/window/wnd_pxy.h"

// Converts points and rectangles between skin space and the window, client, screen and content
// spaces. Window space is the hub: screen and client points go to it first, and WindowToSkinPoint
// and SkinToWindow apply scale and origins in opposite order. Rectangles are converted by their
// two corners. GetContentMargins supplies the margins by which other methods shrink a rectangle or
// shift a point.
BOOL CQVSWndPxy::GetAreaRect(int kind, RECT* rect) {
  return kind == 1 ? GetContentRect(rect) : GetSkinRect(rect);
}

BOOL CQVSWndPxy::GetVisibleRect(RECT* rect) {
  if (!rect || !GetViewRect(rect)) return FALSE;
  WindowToSkin(rect);
  return TRUE;
}

// FALSE means either a null pointer or four zero margins, so callers can use the result to ask
// whether there is a margin at all. The structure is zeroed first and is usable after FALSE too.
BOOL CQVSWndPxy::GetContentMargins(QVSMARGINS* margins, int /*reserved*/, BOOL withHBar, BOOL withVBar,
                                   BOOL adjust) {
  if (!margins) return FALSE;
  *margins = QVSMARGINS{};
  if (CQVSCtrl* ctrl = GetSkinCtrl()) {
    // The larger of the two margins counts, not their sum: non-client 4 and border 1 give 4.
    margins->left = std::max(ctrl->m_ncLeft.m_scaled, ctrl->m_borderLeft.m_scaled);
    margins->top = std::max(ctrl->m_ncTop.m_scaled, ctrl->m_borderTop.m_scaled);
    margins->right = std::max(ctrl->m_ncRight.m_scaled, ctrl->m_borderRight.m_scaled);
    margins->bottom = std::max(ctrl->m_ncBottom.m_scaled, ctrl->m_borderBottom.m_scaled);
  }
  // Bars are added on top of that maximum: a right margin of 4 and a bar 17 wide give 21.
  if (withVBar) margins->right += GetVScrollWidth();
  if (withHBar) margins->bottom += GetHScrollHeight();
  if (adjust) AdjustContentMargins(margins);
  return margins->left || margins->top || margins->right || margins->bottom;
}

BOOL CQVSWndPxy::GetContentRect(RECT* rect) {
  if (!rect || !GetSkinRect(rect)) return FALSE;
  OffsetRect(rect, -rect->left, -rect->top);
  DeflateByMargins(rect);
  return TRUE;
}

// Unlike GetContentRect, this keeps the position in skin space and shrinks the visible part, so
// the margins stay at the edges of the view when it scrolls.
BOOL CQVSWndPxy::GetContentSkinRect(RECT* rect) {
  if (!rect || !GetVisibleRect(rect)) return FALSE;
  DeflateByMargins(rect);
  return TRUE;
}

void CQVSWndPxy::DeflateByMargins(RECT* rect, BOOL withBars) {
  QVSMARGINS m;
  GetContentMargins(&m, 0, withBars, withBars, TRUE);
  rect->left += m.left;
  rect->top += m.top;
  rect->right -= m.right;
  rect->bottom -= m.bottom;
}

void CQVSWndPxy::ClientToContent(int* x, int* y) {
  QVSMARGINS m;
  GetContentMargins(&m, 0, TRUE, TRUE, TRUE);
  if (x) *x -= m.left;
  if (y) *y -= m.top;
}

// Moves the rectangle without resizing it; DeflateByMargins is the one that shrinks.
void CQVSWndPxy::SkinToContentRect(RECT* rect) {
  if (!rect) return;
  QVSMARGINS m;
  GetContentMargins(&m, 0, TRUE, TRUE, TRUE);
  OffsetRect(rect, -m.left, -m.top);
}

void CQVSWndPxy::UpdateContentPoint(int x, int y) {
  QVSMARGINS m;
  if (GetContentMargins(&m, 0, TRUE, TRUE, TRUE))
    SetVisibleRect(x - m.left, y - m.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  else
    SetVisibleRect(x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Undoes SkinToWindow, so the origins come off before the scale. With scroll 50, view 20 and scale
// 150, window x 120 becomes 150 and then skin x 100.
void CQVSWndPxy::WindowToSkinPoint(POINT* pt) {
  if (!pt) return;
  POINT scroll{}, view{};
  GetScrollOrigin(&scroll);
  GetViewOrigin(&view);
  pt->x += scroll.x - view.x;
  pt->y += scroll.y - view.y;
  const int scale = GetScalePercent();
  // Zero would divide by zero, so such a scale leaves the point unscaled. The division drops the
  // fraction: 151 at 150 percent also gives 100.
  if (scale != 100 && scale != 0) {
    pt->x = pt->x * 100 / scale;
    pt->y = pt->y * 100 / scale;
  }
}

void CQVSWndPxy::WindowToSkin(RECT* rect) {
  if (!rect) return;
  POINT tl{rect->left, rect->top}, br{rect->right, rect->bottom};
  WindowToSkinPoint(&tl);
  WindowToSkinPoint(&br);
  *rect = RECT{tl.x, tl.y, br.x, br.y};
}

void CQVSWndPxy::SkinToWindow(int* x, int* y) {
  if (!x || !y) return;
  const int scale = GetScalePercent();
  if (scale != 100) {
    *x = *x * scale / 100;
    *y = *y * scale / 100;
  }
  POINT scroll{}, view{};
  GetScrollOrigin(&scroll);
  GetViewOrigin(&view);
  *x += view.x - scroll.x;
  *y += view.y - scroll.y;
}

void CQVSWndPxy::ScreenToSkin(int* x, int* y) {
  if (!x || !y) return;
  POINT pt{*x, *y};
  ScreenToWindow(&pt);
  WindowToSkinPoint(&pt);
  *x = pt.x;
  *y = pt.y;
}

void CQVSWndPxy::ClientToSkin(int* x, int* y) {
  if (!x || !y) return;
  POINT pt{*x, *y};
  ClientToWindow(&pt);
  WindowToSkinPoint(&pt);
  *x = pt.x;
  *y = pt.y;
}

void CQVSWndPxy::ConvertCorners(RECT* rect, BOOL (CQVSWndPxy::*convert)(POINT*)) {
  if (!rect) return;
  POINT tl{rect->left, rect->top}, br{rect->right, rect->bottom};
  (this->*convert)(&tl);
  (this->*convert)(&br);
  *rect = RECT{tl.x, tl.y, br.x, br.y};
}

void CQVSWndPxy::SkinCornersTo(RECT* rect, BOOL (CQVSWndPxy::*toTarget)(POINT*)) {
  if (!rect) return;
  SkinToWindow(&rect->left, &rect->top);
  SkinToWindow(&rect->right, &rect->bottom);
  ConvertCorners(rect, toTarget);
}

void CQVSWndPxy::SkinToScreen(RECT* rect) { SkinCornersTo(rect, &CQVSWndPxy::WindowToScreen); }

void CQVSWndPxy::SkinToClient(RECT* rect) { SkinCornersTo(rect, &CQVSWndPxy::WindowToClient); }

// Without a name the rectangle receives the skin area, since kind 3 is not 1. With a name it is
// emptied and just the part number is resolved.
int CQVSWndPxy::GetPartRect(int* part, DWORD* /*cookie*/, const wchar_t* name, RECT* rect) {
  if (!rect) return QVS_E_NULLARG;
  if (!name) return GetAreaRect(3, rect) ? QVS_OK : QVS_E_INVALIDHWND;
  SetRectEmpty(rect);
  // A number from 1 to 12 is taken as already resolved and the name is not compared again; passing
  // 0 forces the lookup.
  if (part && (*part < 1 || *part > 12)) {
    static const wchar_t* const kNames[] = {L"border",       L"hscroll",       L"vscroll",  L"hscback",
                                            L"hscarrowleft", L"hscarrowright", L"hscthumb", L"vscback",
                                            L"vscarrowup",   L"vscarrowdown",  L"vscthumb"};
    *part = 1;
    // The table starts at number 2: "border" gives 2 and "vscthumb" 12, while an unknown name
    // keeps the 1 set above.
    for (int i = 0; i < 11; ++i)
      if (wcscmp(name, kNames[i]) == 0) *part = i + 2;
  }
  return QVS_OK;
}
