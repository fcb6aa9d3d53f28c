// CRgn: the wrapper of a region handle.
//
// Operations answer the region's kind (NULLREGION, SIMPLEREGION,
// COMPLEXREGION) or ERROR, as the GDI does.
#pragma once

#include "platform/afx/win/afx_geometry.h"
#include "platform/afx/win/gdi_object.h"

// The Create functions make a new GDI region and hand it to AttachNew; the other operations work
// on the region already held. CombineRgn, CopyRgn and SetRectRgn therefore need a region created
// beforehand, even an empty one, whose contents they replace while the handle stays the same.
class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)

 public:
  static CRgn* PASCAL FromHandle(HRGN hRgn) { return TypedFromHandle<CRgn>(hRgn); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }

  // The right and bottom edges are excluded: 0, 0, 10, 10 covers pixels 0 to 9 each way.
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return AttachNew(::CreateRectRgn(x1, y1, x2, y2)); }
  BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return AttachNew(::CreateRectRgnIndirect(lpRect)); }
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    return AttachNew(::CreateEllipticRgn(x1, y1, x2, y2));
  }
  BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return AttachNew(::CreateEllipticRgnIndirect(lpRect)); }
  BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    // x3 and y3 are the width and height of the ellipse that rounds the corners, not its radii.
    return AttachNew(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
  }
  BOOL CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData) {
    // nCount is the size of the data in bytes; a null lpXForm means no transformation.
    return AttachNew(::ExtCreateRegion(lpXForm, static_cast<DWORD>(nCount), pRgnData));
  }

  // This region becomes the combination of two others (either may be this one).
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn(*this, Handle(pRgn1), Handle(pRgn2), nCombineMode);
  }
  // RGN_COPY uses the first source only, so the second may be null.
  int CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn(*this, Handle(pRgnSrc), nullptr, RGN_COPY); }
  BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn(*this, Handle(pRgn)); }
  void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
  void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
  int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
  int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  // True when any part of the rectangle overlaps the region.
  BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(*this, lpRect); }
  // Bytes written, or needed when pRgnData is null; 0 on failure.
  int GetRegionData(LPRGNDATA lpRgnData, int nCount) const {
    return static_cast<int>(::GetRegionData(*this, static_cast<DWORD>(nCount), lpRgnData));
  }

 private:
  static HRGN Handle(const CRgn* pRgn) { return static_cast<HRGN>(afx::HandleOf(pRgn)); }
};
