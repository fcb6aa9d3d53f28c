// Region elements: each shape (a rectangle, a rounded rectangle or an
// ellipse) is combined into the window region with its mode, or, clipping by
// colour, the shape is first cut out and the window's pixels inside it that
// differ from the window's clip colour are combined with the shape and put
// back (ORed) into the window region.
#include "skin/instances/region_instances.h"

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_rgn.h"
#include "skin/instances/image_region.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Builds up a window region in place, one shape at a time. Both CombineReigon methods check
// visibility, work out a rectangle and call QvsCombineShapeRgn, which makes the shape and either
// combines it directly or goes by the pixels of dc. A definition type equal to this constant
// selects the direct way, and any other value clips by colour. Since each shape works on the
// region the earlier ones left, their order matters.
constexpr int kTypeCombine = 1;

// A rectangle with swapped sides counts as empty too.
bool IsEmptyArea(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Any shape value other than the two named here gives a plain rectangle. The caller owns the
// returned handle.
HRGN MakeShape(int shape, const RECT& r, int widthEllipse, int heightEllipse) {
  switch (shape) {
    case QVS_RGN_ROUNDRECT:
      return CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, widthEllipse, heightEllipse);
    case QVS_RGN_ELLIPSE: return CreateEllipticRgn(r.left, r.top, r.right, r.bottom);
    default: return CreateRectRgn(r.left, r.top, r.right, r.bottom);
  }
}

// One shape over a rectangle, owned here.
struct ShapeRgn {
  // Deleted on every way out of the function. A ShapeRgn must not be copied, as both copies would
  // delete the same handle.
  HRGN handle;
  ~ShapeRgn() {
    if (handle != nullptr) DeleteObject(handle);
  }
};

}  // namespace

int QvsCombineShapeRgn(CQVSDrawElementInst* owner, HRGN region, HDC dc, const RECT& rect, int shape,
                       int widthEllipse, int heightEllipse, int combine, bool clipByColour) {
  if (region == nullptr || IsEmptyArea(rect) || combine < QVS_RGN_AND || combine > QVS_RGN_COPY) return 0;
  const ShapeRgn made{MakeShape(shape, rect, widthEllipse, heightEllipse)};
  auto failed = [owner]() {
    CQVSDrawElement* def = owner->GetDefinition();
    CQVMlog::Write(g_pQVMlog, L'E', owner, L"CQVSDrawElementRgnInst::CombineReigon", __LINE__,
                   L"(%s)combine rgn failed", def ? def->GetId().GetString() : L"");
  };
  if (made.handle == nullptr) {
    failed();
    return 0;
  }
  if (!clipByColour) {
    if (CombineRgn(region, region, made.handle, combine) == ERROR) failed();
    return 1;
  }
  // The whole shape is cut out first, whatever the combine mode. If no pixel differs from the key
  // colour below, the function returns 0 and the cut stays.
  if (CombineRgn(region, region, made.handle, RGN_DIFF) == ERROR) {
    failed();
    return 0;
  }
  CQVSCtrl* ctrl = owner->GetCtrlDefinition();
  // Without a control definition the key is 0, which is black.
  const COLORREF key = ctrl ? ctrl->m_clipColor.GetColor() : 0;
  int runs = 0;
  const ShapeRgn kept{QVSBuildImageRgn(dc, rect, key, &runs)};
  if (kept.handle == nullptr || runs == 0) return 0;
  // The mode applies between the pixels and the shape, not to the window region. For an ellipse,
  // RGN_AND keeps the differing pixels inside it, and RGN_DIFF those in the corners of rect
  // outside it. The result is then added to the region.
  if (CombineRgn(kept.handle, kept.handle, made.handle, combine) == ERROR ||
      CombineRgn(region, region, kept.handle, RGN_OR) == ERROR) {
    failed();
    return 0;
  }
  return 1;
}

CQVSDrawElementRgnInst::~CQVSDrawElementRgnInst() = default;

int CQVSDrawElementRgnInst::CombineReigon(HRGN region, HDC dc, int /*width*/, int /*height*/) {
  auto* def = dynamic_cast<CQVSDrawElementRgn*>(m_pDef);
  if (def == nullptr || !IsVisible()) return 0;
  return QvsCombineShapeRgn(this, region, dc, m_rcArea, def->m_nShape, def->m_widthEllipse.m_scaled,
                            def->m_heightEllipse.m_scaled, def->m_nCombine, def->m_nRgnType != kTypeCombine);
}

int CQVSDrawElementRgnInst::Draw(CQVSInstHost*, HDC, const RECT*, DWORD, const RECT*) { return 1; }

CQVSDrawElementRgnsInst::~CQVSDrawElementRgnsInst() = default;

// Starts from the element's area and replaces the sides whose bits are set. A side whose value
// cannot be resolved keeps the area's.
RECT CQVSDrawElementRgnsInst::ItemRect(const CQVSRgnShape& item) {
  enum : DWORD { kLeft = 0x4, kTop = 0x8, kRight = 0x10, kBottom = 0x20, kWidth = 0x40, kHeight = 0x80 };
  const DWORD bits = item.m_dwBits[0];
  RECT r = m_rcArea;
  int value = 0;
  if ((bits & kLeft) && GetRelativeValue(0, item.m_left, &value, &m_rcArea)) r.left = value;
  if ((bits & kTop) && GetRelativeValue(0, item.m_top, &value, &m_rcArea)) r.top = value;
  if ((bits & kRight) && GetRelativeValue(0, item.m_right, &value, &m_rcArea)) r.right = value;
  if ((bits & kBottom) && GetRelativeValue(0, item.m_bottom, &value, &m_rcArea)) r.bottom = value;
  // The width is measured from the left side unless only the right one is written. With an area
  // from 0 to 100 and a width of 30, a right side of 90 alone gives 60 to 90; a left side of 10 as
  // well gives 10 to 40, and the written right side is dropped. Heights follow the same rule.
  if (bits & kWidth) {
    if ((bits & kLeft) || !(bits & kRight))
      r.right = r.left + item.m_width.m_scaled;
    else
      r.left = r.right - item.m_width.m_scaled;
  }
  if (bits & kHeight) {
    if ((bits & kTop) || !(bits & kBottom))
      r.bottom = r.top + item.m_height.m_scaled;
    else
      r.top = r.bottom - item.m_height.m_scaled;
  }
  return r;
}

int CQVSDrawElementRgnsInst::CombineReigon(HRGN region, HDC dc, int /*width*/, int /*height*/) {
  auto* def = dynamic_cast<CQVSDrawElementRgns*>(m_pDef);
  // The set never takes the mouse state (its visible flag is never set): its
  // definition's "visible" decides.
  if (def == nullptr || !def->m_bVisible || IsEmptyArea(m_rcArea)) return 0;
  int result = 0;
  for (const CQVSRgnShape& item : def->m_shapes) {
    // An item with an unknown mode or an empty rectangle is passed over, and the rest still apply.
    if (item.m_nCombine < QVS_RGN_AND || item.m_nCombine > QVS_RGN_COPY) continue;
    const RECT rect = ItemRect(item);
    if (IsEmptyArea(rect)) continue;
    // The result is 1 as soon as one shape reports 1.
    result |=
        QvsCombineShapeRgn(this, region, dc, rect, item.m_nType, item.m_widthEllipse.m_scaled,
                           item.m_heightEllipse.m_scaled, item.m_nCombine, def->m_nRgnType != kTypeCombine);
  }
  return result;
}

int CQVSDrawElementRgnsInst::Draw(CQVSInstHost*, HDC, const RECT*, DWORD, const RECT*) { return 1; }
