// The area rule: an instance's rectangle from its written sides (each measured
// from a reference rectangle or from another instance's area), its size, its
// alignments, the placement hints of stacking layouts and the title-bar part.
// Also the relative instances it measures from and its position listeners.
#include <algorithm>
#include <cwchar>

#include "platform/ui/metrics.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/area_rule.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/instances/inst_host.h"
#include "skin/instances/simple_instances.h"
#include "skin/toolkit/qv_screen.h"
#include "skin/toolkit/skin_log.h"

namespace {

constexpr ULONGLONG kLeftSet = 0x10, kTopSet = 0x20, kRightSet = 0x40, kBottomSet = 0x80;
constexpr ULONGLONG kWidthSet = 0x100, kHeightSet = 0x200;
using qvs_area::kSideBottom;
using qvs_area::kSideLeft;
using qvs_area::kSideRight;
using qvs_area::kSideTop;
using qvs_area::NamesInstance;

// Kept out of the area rule's loop: it runs only for a name not found.
[[gnu::cold, gnu::noinline]] void LogMissingRelative(const void* owner, const CQVSPosValue& position) {
  CQVMlog::Write(g_pQVMlog, L'E', owner, L"CQVSDrawElementInst::GetRelativeValue", __LINE__,
                 L"GetRelativeValue: cant find relative to %s object\n", position.m_strRef.GetString());
}

// The proxy's rectangle of a display area: the content for the client area,
// else the window in skin coordinates.
RECT DisplayAreaRect(CQVSInstHost* proxy, int displayArea) {
  RECT rect{};
  if (proxy != nullptr) proxy->GetAreaRect(displayArea == QVS_DISP_CLIENT ? 1 : 3, &rect);
  return rect;
}

}  // namespace

CQVSDrawElementInst* CQVSDrawElementInst::FindRelative(const CQVSPosValue& position) {
  if (!NamesInstance(position)) return nullptr;
  if (m_pParent != nullptr) return m_pParent->FindChild(position.m_strRef);
  return m_pCtrl ? m_pCtrl->FindInstance(position.m_strRef) : nullptr;
}

CQVSDrawElementInst* CQVSDrawElementInst::GetRelativeInst(const CQVSPosValue& position) {
  if (!NamesInstance(position)) return nullptr;
  CQVSDrawElementInst* found = FindRelative(position);
  if (found == nullptr)
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementInst::GetRelativeInst", __LINE__,
                   L"cant find relative object:element=%s, relative=%s\n",
                   m_pDef ? m_pDef->GetId().GetString() : L"", position.m_strRef.GetString());
  return found;
}

void CQVSDrawElementInst::SetAnchor(int side, CQVSDrawElementInst* instance) {
  CQVSDrawElementInst* old = m_pAnchor[side];
  if (old == instance) return;
  if (old != nullptr) {
    auto& list = old->m_referrers;
    const auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
  }
  m_pAnchor[side] = instance;
  if (instance != nullptr) instance->m_referrers.push_back(this);
}

void CQVSDrawElementInst::ResolveRelatives() {
  if (m_pDef == nullptr) return;
  const CQVSPosValue* sides[4] = {&m_pDef->m_left, &m_pDef->m_top, &m_pDef->m_right, &m_pDef->m_bottom};
  const ULONGLONG bits[4] = {kLeftSet, kTopSet, kRightSet, kBottomSet};
  for (int side = 0; side < 4; ++side)
    m_pRelative[side] = (m_pDef->m_ullBits & bits[side]) ? GetRelativeInst(*sides[side]) : nullptr;
}

DWORD CQVSDrawElementInst::s_dwTreeStamp = 1;

void CQVSDrawElementInst::ForgetAnchors() {
  for (const wchar_t*& ref : m_anchorRef) ref = nullptr;
}

// Runs only when a side's text changed or its name was not found: kept out of
// the flattened area rule below.
[[gnu::noinline]] void CQVSDrawElementInst::LookUpAnchor(int side, const CQVSPosValue& position,
                                                         const wchar_t* ref) {
  if (ref != m_anchorRef[side]) {
    m_anchorRef[side] = ref;
    m_anchorNamed[side] = NamesInstance(position);
  }
  CQVSDrawElementInst* found = m_anchorNamed[side] ? FindRelative(position) : nullptr;
  SetAnchor(side, found);
  if (m_anchorNamed[side] && found == nullptr) {
    m_dwMissStamp = s_dwTreeStamp;
    LogMissingRelative(this, position);
  }
}

inline CQVSDrawElementInst* CQVSDrawElementInst::AnchorOf(int side, const CQVSPosValue& position,
                                                          bool* named) {
  // A written position gets a new text when it changes, so the text's
  // address tells whether the lookup still holds; a name not found is
  // looked up again once the tree changed, as the instance may exist then.
  const wchar_t* ref = position.m_strRef.GetString();
  if (ref != m_anchorRef[side] ||
      (m_anchorNamed[side] && m_pAnchor[side] == nullptr && m_dwMissStamp != s_dwTreeStamp))
    LookUpAnchor(side, position, ref);
  *named = m_anchorNamed[side];
  return m_pAnchor[side];
}

inline int CQVSDrawElementInst::SideValue(int checkMode, int side, const CQVSPosValue& position,
                                          const RECT& base) {
  bool named = false;
  const CQVSDrawElementInst* anchor = AnchorOf(side, position, &named);
  const RECT* from = &base;
  if (anchor != nullptr) from = checkMode ? &anchor->m_rcCheckArea : &anchor->m_rcArea;
  return qvs_area::Edge(*from, qvs_area::EdgeOf(side, position)) + position.m_scaled;
}

BOOL CQVSDrawElementInst::GetRelativeValue(int checkMode, const CQVSPosValue& position, int* value,
                                           const RECT* reference) {
  const RECT base = reference ? *reference : RECT{};
  // One of the four written positions keeps its lookup between passes.
  if (m_pDef != nullptr) {
    const CQVSPosValue* sides[4] = {&m_pDef->m_left, &m_pDef->m_top, &m_pDef->m_right, &m_pDef->m_bottom};
    for (int side = 0; side < 4; ++side) {
      if (sides[side] != &position) continue;
      const int result = SideValue(checkMode, side, position, base);
      if (value) *value = result;
      return TRUE;
    }
  }
  const RECT* from = &base;
  if (NamesInstance(position)) {
    if (const CQVSDrawElementInst* anchor = FindRelative(position))
      from = checkMode ? &anchor->m_rcCheckArea : &anchor->m_rcArea;
    else
      LogMissingRelative(this, position);
  }
  const LONG edge = position.m_side <= QVS_SIDE_BOTTOM ? qvs_area::Edge(*from, position.m_side) : from->left;
  if (value) *value = edge + position.m_scaled;
  return TRUE;
}

int CQVSDrawElementInst::GetFixedSize(CQVSInstHost* /*proxy*/, HDC /*dc*/, const RECT* /*rect*/,
                                      BOOL /*autoWidth*/, BOOL* widthFixed, int* width, BOOL /*autoHeight*/,
                                      BOOL* heightFixed, int* height) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  // A written size is the answer of every definition kind (each asks the
  // base first), so only an unwritten one goes through the definition.
  qvs_area::BaseFixedSize(*m_pDef, widthFixed, width, heightFixed, height);
  return QVS_OK;
}

inline RECT CQVSDrawElementInst::AreaRule(int checkMode, CQVSInstHost* proxy, HDC dc, const RECT& base,
                                          int hintX, int hintY, DWORD placement) {
  CQVSDrawElement& def = *m_pDef;
  const ULONGLONG bits = def.m_ullBits;
  const bool left = bits & kLeftSet, right = bits & kRightSet, top = bits & kTopSet,
             bottom = bits & kBottomSet;
  LONG l = left ? SideValue(checkMode, kSideLeft, def.m_left, base) : base.left;
  LONG r = right ? SideValue(checkMode, kSideRight, def.m_right, base) : base.right;
  LONG t = top ? SideValue(checkMode, kSideTop, def.m_top, base) : base.top;
  LONG b = bottom ? SideValue(checkMode, kSideBottom, def.m_bottom, base) : base.bottom;

  int w = def.m_width.m_scaled, h = def.m_height.m_scaled;
  BOOL widthFixed = FALSE, heightFixed = FALSE;
  const BOOL autoWidth = checkMode ? TRUE : def.m_bAutoWidth,
             autoHeight = checkMode ? TRUE : def.m_bAutoHeight;
  if (PlainSize()) {
    qvs_area::BaseFixedSize(def, &widthFixed, &w, &heightFixed, &h);
  } else {
    if (proxy == nullptr && m_pCtrl != nullptr) proxy = m_pCtrl->GetProxy();
    const RECT sides{l, t, r, b};
    GetFixedSize(proxy, dc, &sides, autoWidth, &widthFixed, &w, autoHeight, &heightFixed, &h);
  }
  if (!(bits & kWidthSet)) def.SetLayoutField(&def.m_width.m_scaled, w);
  if (!(bits & kHeightSet)) def.SetLayoutField(&def.m_height.m_scaled, h);

  qvs_area::ApplyAxisRule(
      qvs_area::ChooseAxisRule(widthFixed && !(left && right), left, right, def.m_nHorzAlign,
                               (placement & QVS_PLACE_LEFT) != 0, (placement & QVS_PLACE_RIGHT) != 0),
      l, r, w, hintX);

  // Most parts are empty: the first letter settles those without a call.
  const wchar_t* part = def.m_strCtlPart.GetString();
  const bool titleBar = part[0] == L't' && wcscmp(part, L"titlebar") == 0;
  const int title = titleBar ? GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) : 0;
  const bool heightSized = heightFixed && !(top && bottom);
  qvs_area::ApplyAxisRule(
      qvs_area::ChooseAxisRule(heightSized || titleBar, top, bottom, def.m_nVertAlign,
                               (placement & QVS_PLACE_TOP) != 0, (placement & QVS_PLACE_BOTTOM) != 0),
      t, b, heightSized ? h + title : title, hintY);
  return RECT{l, t, r, b};
}

int CQVSDrawElementInst::CalcArea(int checkMode, CQVSInstHost* proxy, HDC dc, const RECT* reference,
                                  int hintX, int hintY, DWORD placement, int /*extra*/, RECT* out) {
  const RECT base = reference ? *reference : RECT{};
  const RECT area = m_pDef != nullptr ? AreaRule(checkMode, proxy, dc, base, hintX, hintY, placement) : base;
  if (out) *out = area;
  return QVS_OK;
}

int CQVSDrawElementInst::CheckArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int /*ignored*/,
                                   int hintX, int hintY, DWORD placement, int extra) {
  if (proxy == nullptr && m_pCtrl != nullptr) proxy = m_pCtrl->GetProxy();
  const RECT base = reference ? *reference : DisplayAreaRect(proxy, GetDispArea());
  CalcArea(1, proxy, dc, &base, hintX, hintY, placement, extra, &m_rcCheckArea);
  m_rcCheckArea.right = std::max(m_rcCheckArea.right, m_rcCheckArea.left);
  m_rcCheckArea.bottom = std::max(m_rcCheckArea.bottom, m_rcCheckArea.top);
  return QVS_OK;
}

// Laying out runs this once per element: the area rule and its side lookups
// are inlined into it, so a pass makes one call per element, not four.
[[gnu::flatten]] int CQVSDrawElementInst::RealizeArea(CQVSInstHost* proxy, HDC dc, RECT* update,
                                                      const RECT* reference, const wchar_t* part, int hintX,
                                                      int hintY, DWORD placement, int /*extra*/) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  // Part names are read from the skin as text, so an empty one has no first letter.
  const wchar_t* ownPart = m_pDef->m_strCtlPart.GetString();
  if (part != nullptr && *part != L'\0' && wcscasecmp(part, ownPart) != 0) return 1;
  RECT base;
  if (ownPart[0] == L'\0' && reference != nullptr) {
    base = *reference;  // a layout pass: the rest needs no proxy
  } else {
    if (proxy == nullptr && m_pCtrl != nullptr) proxy = m_pCtrl->GetProxy();
    if (ownPart[0] != L'\0' && proxy != nullptr) {
      int code = 0;
      base = RECT{};
      const int result = proxy->GetPartRect(&code, &m_dwPartCookie, m_pDef->m_strCtlPart, &base);
      if (result != QVS_OK) return result;
      placement &= ~(QVS_PLACE_LEFT | QVS_PLACE_RIGHT | QVS_PLACE_TOP | QVS_PLACE_BOTTOM);
    } else if (reference != nullptr) {
      base = *reference;
    } else {
      base = DisplayAreaRect(proxy, GetDispArea());
    }
  }
  m_bNeedRealize = 0;
  m_rcReference = base;

  RECT area = AreaRule(0, proxy, dc, base, hintX, hintY, placement), old;
  const bool moved = TakeArea(area, &old);
  if (update != nullptr) {
    qvs_area::Grow(update, area);
    if (moved) qvs_area::Grow(update, old);
  }
  return QVS_OK;
}

int CQVSDrawElementInst::RealizeChangedArea(CQVSInstHost* /*proxy*/, HDC /*dc*/, RECT* /*update*/,
                                            const RECT* /*reference*/, int /*extra*/) {
  return QVS_E_NOTSUPPORTED;
}

void CQVSDrawElementInst::CountDependents(CQVSDrawElementInst* skip) {
  // Each count marks what it reached, so a cycle among the relative
  // instances ends and every instance is counted once per count.
  static DWORD s_mark = 0;
  if (++s_mark == 0) ++s_mark;
  m_dwCountMark = s_mark;
  CountFrom(skip, s_mark);
}

void CQVSDrawElementInst::CountFrom(CQVSDrawElementInst* skip, DWORD mark) {
  for (CQVSDrawElementInst* relative : m_pRelative) {
    if (relative == nullptr || relative == skip || relative->m_dwCountMark == mark) continue;
    relative->m_dwCountMark = mark;
    ++relative->m_nDependents;
    relative->CountFrom(skip, mark);
  }
}

int CQVSDrawElementInst::GetClientRect(RECT* out, int /*ignored*/, BOOL unscale) {
  if (out == nullptr) return QVS_E_NULLARG;
  *out = m_rcArea;
  CQVSInstHost* proxy = m_pCtrl ? m_pCtrl->GetProxy() : nullptr;
  if (proxy != nullptr) {
    proxy->SkinToWindow(&out->left, &out->top);
    proxy->SkinToWindow(&out->right, &out->bottom);
    POINT corners[2] = {{out->left, out->top}, {out->right, out->bottom}};
    for (POINT& corner : corners) proxy->WindowToClient(&corner);
    *out = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  if (unscale) {
    const float sx = qvsGetSceenScaleX(), sy = qvsGetSceenScaleY();
    out->left = static_cast<int>(static_cast<float>(out->left) / sx);
    out->right = static_cast<int>(static_cast<float>(out->right) / sx);
    out->top = static_cast<int>(static_cast<float>(out->top) / sy);
    out->bottom = static_cast<int>(static_cast<float>(out->bottom) / sy);
  }
  return QVS_OK;
}

void CQVSDrawElementInst::AddPositionListener(CQVSDrawElementInstEventListener* listener) {
  if (listener != nullptr) m_positionListeners.AddTailUnique(listener);
  m_bListened = !m_positionListeners.IsEmpty();
}

void CQVSDrawElementInst::RemovePositionListener(CQVSDrawElementInstEventListener* listener) {
  m_positionListeners.RemoveData(listener);
  m_bListened = !m_positionListeners.IsEmpty();
}

void CQVSDrawElementInst::NotifyEventListeners(QVSINSTEVENT* event) {
  event->kind = QVS_INSTEVENT_POSITION;
  event->instance = this;
  for (QVLISTNODE* node = m_positionListeners.First(); node != m_positionListeners.End();) {
    QVLISTNODE* next = node->Next();  // a listener may leave while it is told
    static_cast<CQVSDrawElementInstEventListener*>(node->data)->OnEvent(*event);
    node = next;
  }
}

[[gnu::noinline]] void CQVSDrawElementInst::NotifyPositionChanged(const RECT& oldArea, const RECT& newArea) {
  if (m_positionListeners.IsEmpty()) return;
  QVSINSTEVENT event{};
  if (oldArea.left == newArea.left && oldArea.top == newArea.top) event.flags |= 0x2;
  if (oldArea.right - oldArea.left == newArea.right - newArea.left &&
      oldArea.bottom - oldArea.top == newArea.bottom - newArea.top)
    event.flags |= 0x1;
  event.oldArea = oldArea;
  event.newArea = newArea;
  NotifyEventListeners(&event);
}
