/*
 * Implements CDC, which wraps a device context as two handles: m_hDC receives the output and
 * m_hAttribDC answers questions about attributes. Attach makes them equal; where they differ,
 * setters that go through OnBoth change both. A map from handle to object lets FromHandle return
 * the owning CDC or else a temporary one, which lasts until DeleteTempMap. An object still holding
 * an attached handle deletes the DC in its destructor, so call Detach first to keep it.
 */
#include "platform/afx/win/dc.h"

#include <cstdlib>

#include "platform/afx/win/handle_map.h"
#include "platform/afx/win/mul_div.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

// Empties a wrapper so that ~CDC finds no handle; a temporary wrapper doesn't own its DC and must
// not delete it.
void ReleaseDcWrapper(CDC* dc) {
  dc->m_hDC = nullptr;
  dc->m_hAttribDC = nullptr;
}

afx::HandleMap<CDC, ReleaseDcWrapper>& Map() {
  static afx::HandleMap<CDC, ReleaseDcWrapper> map;
  return map;
}

// A rectangle as the two corner points the mapping functions take.
template <class Convert>
void ConvertRect(LPRECT rect, Convert convert) {
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  // The corners are converted as points and not put back in order: where the y axis points up, top
  // can come out greater than bottom.
  convert(corners);
  *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

void AFXAPI AfxDeleteTempGdiMap() {
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
}

CDC::~CDC() {
  // Detach takes the handle out of the map before it is deleted, so a later DC given the same
  // value isn't matched to this object.
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC) {
  if (hDC == nullptr) return nullptr;
  // The permanent entry is tried first, so that the object owning the handle is returned rather
  // than a second wrapper.
  if (CDC* owner = Map().LookupPermanent(hDC)) return owner;
  if (CDC* temp = Map().LookupTemporary(hDC)) return temp;
  CDC* temp = new CDC;
  temp->m_hDC = temp->m_hAttribDC = hDC;
  return Map().AddTemporary(hDC, temp);
}

void PASCAL CDC::DeleteTempMap() { Map().DeleteTemporaries(); }

BOOL CDC::Attach(HDC hDC) {
  // Refuses to replace a handle already held, which would otherwise be lost without being deleted.
  if (hDC == nullptr || m_hDC != nullptr) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  Map().SetPermanent(hDC, this);
  return TRUE;
}

HDC CDC::Detach() {
  HDC hDC = m_hDC;
  if (hDC != nullptr) Map().RemovePermanent(hDC, this);
  m_hDC = m_hAttribDC = nullptr;
  return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  if (m_hDC != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HDC hDC = ::CreateCompatibleDC(SafeHdc(pDC));
  return hDC != nullptr && Attach(hDC);
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

HDC CDC::GetSafeHdc() const {
  // The optimiser may assume `this` is never null; hide it so the check stays.
  const CDC* self = this;
  // The empty asm claims to change self, so the compiler can't carry over what it assumes about
  // `this`.
  asm("" : "+r"(self));
  return self != nullptr ? self->m_hDC : nullptr;
}

// Runs f on the output DC, then on the attribute DC, skipping a null handle and running once when
// both are the same. The attribute DC comes last, so its result is returned and it also overwrites
// a `previous` that f captures. With no handle at all, f isn't called and the result is a zero
// value.
template <class F>
auto CDC::OnBoth(F f) -> decltype(f(HDC{})) {
  decltype(f(HDC{})) result{};
  if (m_hDC != m_hAttribDC && m_hDC != nullptr) result = f(m_hDC);
  if (m_hAttribDC != nullptr) result = f(m_hAttribDC);
  return result;
}

int CDC::SaveDC() {
  int saved = m_hAttribDC != nullptr ? ::SaveDC(m_hAttribDC) : 0;
  if (m_hDC != m_hAttribDC && m_hDC != nullptr && ::SaveDC(m_hDC) == 0) saved = -1;
  return saved;
}

BOOL CDC::RestoreDC(int nSavedDC) {
  BOOL restored = TRUE;
  if (m_hDC != m_hAttribDC && m_hDC != nullptr) restored = ::RestoreDC(m_hDC, nSavedDC);
  // ::RestoreDC stands before && so that it runs even if the output DC failed.
  if (m_hAttribDC != nullptr) restored = ::RestoreDC(m_hAttribDC, nSavedDC) && restored;
  return restored;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
  return OnBoth([&](HDC dc) { return ::SelectObject(dc, hObject); });
}

CPen* CDC::SelectObject(CPen* pPen) {
  // The previous pen may come back as a temporary object. Use it to put the old pen back, but
  // don't store it.
  return CPen::FromHandle(static_cast<HPEN>(SelectObject(afx::HandleOf(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(afx::HandleOf(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont) {
  return CFont::FromHandle(static_cast<HFONT>(SelectObject(afx::HandleOf(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  // Bitmaps live in the output DC only.
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, afx::HandleOf(pBitmap))));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  HGDIOBJ hObject = afx::HandleOf(pObject);
  HGDIOBJ previous = SelectObject(hObject);
  // A region answers its kind, not an object.
  return ::GetObjectType(hObject) == OBJ_REGION ? nullptr : CGdiObject::FromHandle(previous);
}

int CDC::SelectObject(CRgn* pRgn) {
  HGDIOBJ hRgn = afx::HandleOf(pRgn);
  if (hRgn == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return ERROR;
  }
  // For a region, ::SelectObject returns a small code such as SIMPLEREGION in place of a handle,
  // so the value is narrowed through intptr_t.
  return static_cast<int>(
      reinterpret_cast<intptr_t>(OnBoth([&](HDC dc) { return ::SelectObject(dc, hRgn); })));
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ hObject = ::GetStockObject(nIndex);
  return hObject != nullptr ? CGdiObject::FromHandle(SelectObject(hObject)) : nullptr;
}

CPen* CDC::GetCurrentPen() const {
  // The current objects are read from the output DC, unlike the mapping getters below, which ask
  // the attribute DC.
  return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
  return OnBoth([&](HDC dc) { return ::SetTextColor(dc, crColor); });
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
  return OnBoth([&](HDC dc) { return ::SetBkColor(dc, crColor); });
}

int CDC::SetBkMode(int nBkMode) {
  return OnBoth([&](HDC dc) { return ::SetBkMode(dc, nBkMode); });
}

int CDC::SetROP2(int nDrawMode) {
  return OnBoth([&](HDC dc) { return ::SetROP2(dc, nDrawMode); });
}

UINT CDC::SetTextAlign(UINT nFlags) {
  return OnBoth([&](HDC dc) { return ::SetTextAlign(dc, nFlags); });
}

int CDC::SetStretchBltMode(int nStretchMode) {
  return OnBoth([&](HDC dc) { return ::SetStretchBltMode(dc, nStretchMode); });
}

CPoint CDC::SetBrushOrg(int x, int y) {
  CPoint previous;
  ::SetBrushOrgEx(m_hDC, x, y, &previous);
  return previous;
}

int CDC::SetMapMode(int nMapMode) {
  return OnBoth([&](HDC dc) { return ::SetMapMode(dc, nMapMode); });
}

CPoint CDC::GetViewportOrg() const {
  CPoint point;
  ::GetViewportOrgEx(m_hAttribDC, &point);
  return point;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  CPoint previous;
  OnBoth([&](HDC dc) { return ::SetViewportOrgEx(dc, x, y, &previous); });
  return previous;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  CPoint previous;
  OnBoth([&](HDC dc) { return ::OffsetViewportOrgEx(dc, nWidth, nHeight, &previous); });
  return previous;
}

CSize CDC::GetViewportExt() const {
  CSize size;
  ::GetViewportExtEx(m_hAttribDC, &size);
  return size;
}

CSize CDC::SetViewportExt(int cx, int cy) {
  CSize previous;
  // Extents can be changed under MM_ISOTROPIC and MM_ANISOTROPIC; the other map modes fix them, so
  // call SetMapMode first.
  OnBoth([&](HDC dc) { return ::SetViewportExtEx(dc, cx, cy, &previous); });
  return previous;
}

CPoint CDC::GetWindowOrg() const {
  CPoint point;
  ::GetWindowOrgEx(m_hAttribDC, &point);
  return point;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  CPoint previous;
  OnBoth([&](HDC dc) { return ::SetWindowOrgEx(dc, x, y, &previous); });
  return previous;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  CPoint previous;
  OnBoth([&](HDC dc) { return ::OffsetWindowOrgEx(dc, nWidth, nHeight, &previous); });
  return previous;
}

CSize CDC::GetWindowExt() const {
  CSize size;
  ::GetWindowExtEx(m_hAttribDC, &size);
  return size;
}

CSize CDC::SetWindowExt(int cx, int cy) {
  CSize previous;
  OnBoth([&](HDC dc) { return ::SetWindowExtEx(dc, cx, cy, &previous); });
  return previous;
}

void CDC::DPtoLP(LPRECT lpRect) const {
  ConvertRect(lpRect, [&](POINT* corners) { DPtoLP(corners, 2); });
}

void CDC::LPtoDP(LPRECT lpRect) const {
  ConvertRect(lpRect, [&](POINT* corners) { LPtoDP(corners, 2); });
}

void CDC::DPtoLP(LPSIZE lpSize) const {
  CSize window = GetWindowExt(), viewport = GetViewportExt();
  // A size has no origin, so scaling is enough, and abs drops the axis direction so that a
  // positive size stays positive. With window 1000 and viewport 500, 10 device units become 10 *
  // 1000 / 500 = 20 logical ones.
  lpSize->cx = afx::MulDiv(lpSize->cx, std::abs(window.cx), std::abs(viewport.cx));
  lpSize->cy = afx::MulDiv(lpSize->cy, std::abs(window.cy), std::abs(viewport.cy));
}

void CDC::LPtoDP(LPSIZE lpSize) const {
  CSize window = GetWindowExt(), viewport = GetViewportExt();
  lpSize->cx = afx::MulDiv(lpSize->cx, std::abs(viewport.cx), std::abs(window.cx));
  lpSize->cy = afx::MulDiv(lpSize->cy, std::abs(viewport.cy), std::abs(window.cy));
}

int CDC::SelectClipRgn(CRgn* pRgn) {
  HRGN hRgn = static_cast<HRGN>(afx::HandleOf(pRgn));
  return OnBoth([&](HDC dc) { return ::SelectClipRgn(dc, hRgn); });
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  HRGN hRgn = static_cast<HRGN>(afx::HandleOf(pRgn));
  // A null region is accepted with RGN_COPY, which resets the clipping; the other modes need a
  // real region.
  return OnBoth([&](HDC dc) { return ::ExtSelectClipRgn(dc, hRgn, nMode); });
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  return OnBoth([&](HDC dc) { return ::IntersectClipRect(dc, x1, y1, x2, y2); });
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
  return OnBoth([&](HDC dc) { return ::ExcludeClipRect(dc, x1, y1, x2, y2); });
}

int CDC::OffsetClipRgn(int x, int y) {
  return OnBoth([&](HDC dc) { return ::OffsetClipRgn(dc, x, y); });
}

CPoint CDC::GetCurrentPosition() const {
  CPoint point;
  ::GetCurrentPositionEx(m_hAttribDC, &point);
  return point;
}

CPoint CDC::MoveTo(int x, int y) {
  CPoint previous;
  OnBoth([&](HDC dc) { return ::MoveToEx(dc, x, y, &previous); });
  return previous;
}

BOOL CDC::LineTo(int x, int y) {
  // The attribute DC keeps the current position in step.
  if (m_hAttribDC != nullptr && m_hAttribDC != m_hDC) ::MoveToEx(m_hAttribDC, x, y, nullptr);
  return ::LineTo(m_hDC, x, y);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  // The rectangle is painted as the opaque background of an empty text, which needs no brush. If
  // the colour can't be set, the call ends before anything is drawn.
  COLORREF previous = ::SetBkColor(m_hDC, clr);
  if (previous == CLR_INVALID) return;
  ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  CRect rect(x, y, x + cx, y + cy);
  FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
             clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // The top-right and bottom-left corner pixels belong to the bottom-right colour.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  // The right and bottom edges run full length. For x 0, y 0, cx 10, cy 5, the top edge covers x 0
  // to 8 and the left one y 0 to 3; the right edge is column 9 for y 0 to 4 and the bottom one row
  // 4 for x 0 to 9.
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

int CDC::GetTextFace(CString& rString) const {
  WCHAR face[LF_FACESIZE] = {};
  int length = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, face);
  rString = face;
  return length;
}

CSize CDC::Extent(HDC hDC, LPCTSTR lpszString, int nCount) {
  CSize size;
  // nCount sets how many characters are measured, so the text needs no terminating null. A failed
  // measurement gives 0 by 0.
  if (!::GetTextExtentPoint32W(hDC, lpszString, nCount, &size)) size.SetSize(0, 0);
  return size;
}
