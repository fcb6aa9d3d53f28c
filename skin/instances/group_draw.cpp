// Drawing a group: its background (its own "bkcolor", else its item skin's),
// then its children in index order with the item skin's font selected.
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/element_instance.h"
#include "skin/model/skin_resources.h"

namespace {

bool IsEmptyArea(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

// Without a definition nothing is painted, even if the item skin has a colour. The item skin's
// colour counts only when its set bit is there and the skin is not transparent.
void CQVSDrawElementGroupInst::DrawBackground(HDC dc, const RECT* rect) {
  if (m_pDef == nullptr || rect == nullptr) return;
  if (m_pDef->m_ullBits & QvsElementProp::m_bkColor) {
    CQVSDrawElementInst::DrawBackground(dc, rect);
    return;
  }
  if (m_pItemSkin == nullptr || m_pItemSkin->m_bTransparent ||
      !(m_pItemSkin->m_ullInfoBits & QvsCtrlDataProp::m_ctlBkColor))
    return;
  const COLORREF old = SetBkColor(dc, m_pItemSkin->m_ctlBkColor.GetColor());
  // With ETO_OPAQUE and no characters this only fills the rectangle with the current background
  // colour, so the colour is selected just before and put back after.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, rect, L"", 0, nullptr);
  SetBkColor(dc, old);
}

int CQVSDrawElementGroupInst::Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp,
                                   const RECT* clip) {
  const RECT& bounds = rect ? *rect : m_rcArea;
  RECT common{};
  // Only the yes or no of the overlap matters here; the children get the caller's clip, not the
  // intersection.
  if (clip != nullptr && !IntersectRect(&common, &bounds, clip)) return 0;
  DrawBackground(dc, &m_rcArea);
  HGDIOBJ oldFont = nullptr;
  if (m_pItemSkin != nullptr && (m_pItemSkin->m_ullInfoBits & QvsCtrlDataProp::m_strFont)) {
    CQVSResFont* font = m_pItemSkin->GetFontRes();
    HFONT handle = font ? font->GetHFont(dc) : nullptr;
    // oldFont stays null unless a font really was selected, so the restore below runs only then.
    if (handle != nullptr) oldFont = SelectObject(dc, handle);
  }
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    if (child->IsVisible() && !IsEmptyArea(child->GetArea()))
      m_children.DrawChild(child, proxy, dc, rect, true, false, stamp, clip);
    // Cleared for skipped children too, so a hidden or empty child does not keep an old draw
    // request.
    child->m_dwFlags &= ~QVS_INST_NEEDDRAW;
  }
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  return 1;
}
