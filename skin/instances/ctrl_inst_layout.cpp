// Laying the control instance's tree out: adding children, the re-layout
// marks, the full layout (free or stacking) and the layout of what changed.
#include <algorithm>
#include <cwchar>
#include <functional>
#include <optional>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/inst_host.h"
#include "skin/instances/layout_plan.h"

using qvs_inst::AppendOnce;
using qvs_inst::Grow;
using qvs_inst::Of;

namespace {

// x order: left, then right; y order: top, then bottom.
bool XBefore(const RECT& a, const RECT& b) {
  return a.left < b.left || (a.left == b.left && a.right < b.right);
}
bool YBefore(const RECT& a, const RECT& b) {
  return a.top < b.top || (a.top == b.top && a.bottom < b.bottom);
}

// Inserts after every entry that does not sort after the instance.
void InsertOrdered(CQVList2& list, QVS_INSTLIST which, CQVSDrawElementInst* instance,
                   bool (*before)(const RECT&, const RECT&)) {
  CQVListNode* at = list.GetTail();
  while (at != nullptr && before(instance->GetArea(), Of(at)->GetArea())) at = at->GetPrev();
  CQVListNode* node = &instance->Node(which);
  node->Detach();
  if (at != nullptr)
    list.InsertAfter(node, at);
  else
    list.AddHead(node);
}

}  // namespace

CQVSDrawElementInst* CQVSCtrlInst::AddChildInstance(std::unique_ptr<CQVSDrawElementInst> owned,
                                                    CQVSDrawElementInst* position, BOOL post) {
  if (owned == nullptr) return nullptr;
  CQVSDrawElementGroupInst* group = owned->GetParent();
  CQVSDrawElementInstContainer& home = group ? group->Children() : *this;
  CQVSDrawElementInst* instance = home.InsertInstance(std::move(owned), position);
  if (group != nullptr) {
    group->RequestRealize(instance, 1);
  } else {
    instance->m_bRelayout = 1;
    ++m_nPendingRelayouts;
    AppendOnce(instance, List(QVS_LIST_DIRTY), QVS_LIST_DIRTY);
  }
  InsertOrdered(home.List(QVS_LIST_X), QVS_LIST_X, instance, XBefore);
  InsertOrdered(home.List(QVS_LIST_Y), QVS_LIST_Y, instance, YBefore);
  if (instance->GetHoverRange() == 1 || instance->GetHoverRange() == 2)
    AppendOnce(instance, home.List(QVS_LIST_HOVERRANGE), QVS_LIST_HOVERRANGE);
  if (instance->GetDispArea() == QVS_DISP_CLIENT) ++m_nClientInstances;
  if (post) {
    const RECT none{};
    RequestUpdateRect(&none, TRUE, TRUE);
  }
  return instance;
}

int CQVSCtrlInst::RequestRealize(CQVSDrawElementInst* instance, BOOL relayout) {
  if (instance == nullptr) return 0;
  if (CQVSDrawElementGroupInst* group = instance->GetParent())
    return group->RequestRealize(instance, relayout);
  if (relayout) {
    instance->m_bRelayout = 1;
    ++m_nPendingRelayouts;
    AppendOnce(instance, List(QVS_LIST_DIRTY), QVS_LIST_DIRTY);
  }
  return 0;
}

int CQVSCtrlInst::InvalidateNonClient() {
  qvs_inst::ForShownChildren(*this, [this](CQVSDrawElementInst* child) {
    if (child->GetDispArea() & QVS_DISP_NONCLIENT) RequestRealize(child, TRUE);
  });
  return 0;
}

int CQVSCtrlInst::InvalidatePart(const wchar_t* part) {
  if (part == nullptr) return 0;
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElement* definition = Of(node)->GetDefinition();
    if (definition && wcscasecmp(definition->m_strCtlPart.GetString(), part) == 0)
      RequestRealize(Of(node), TRUE);
  }
  return 0;
}

namespace {

bool AnchoredTo(CQVSDrawElement* definition, const wchar_t* name) {
  for (const CQVSPosValue* pos :
       {&definition->m_left, &definition->m_top, &definition->m_right, &definition->m_bottom})
    if (!pos->m_strRef.IsEmpty() && wcscasecmp(pos->m_strRef.GetString(), name) == 0) return true;
  return false;
}

}  // namespace

int CQVSCtrlInst::RequestRealizeDependents(CQVSDrawElementInst* instance) {
  if (instance == nullptr) return 0;
  if (CQVSDrawElementGroupInst* group = instance->GetParent())
    return group->RequestRealizeDependents(instance);
  NoteAnchorNames(instance);
  if (!AnyAnchorNames()) return 0;
  // Each instance's dependents are followed once, so a cycle of anchors ends.
  std::vector<CQVSDrawElementInst*> followed{instance};
  for (size_t next = 0; next < followed.size(); ++next) {
    CQVSDrawElementInst* anchor = followed[next];
    for (CQVListNode* node = anchor->Node(QVS_LIST_CHILD).GetNext(); node; node = node->GetNext()) {
      CQVSDrawElementInst* child = Of(node);
      if (child->GetDefinition() == nullptr || !AnchoredTo(child->GetDefinition(), anchor->GetName()))
        continue;
      if (std::find(followed.begin(), followed.end(), child) != followed.end()) continue;
      RequestRealize(child, TRUE);
      followed.push_back(child);
    }
  }
  return 0;
}

int CQVSCtrlInst::LayoutMode() const { return m_pCtrlDef ? m_pCtrlDef->m_nLayout : 0; }

namespace {

// The rectangles a top-level child is measured from when the caller gives
// none: the proxy's content for the client area, else its window, read once
// per pass instead of once per child.
class CQVSPassReference {
 public:
  CQVSPassReference(CQVSInstHost* proxy, const RECT* given) : m_pGiven(given) {
    if (given != nullptr || proxy == nullptr) return;
    m_bRead = proxy->GetAreaRect(1, &m_rcClient) && proxy->GetAreaRect(3, &m_rcWindow);
  }
  const RECT* For(CQVSDrawElementInst* child) const {
    if (m_pGiven != nullptr || !m_bRead) return m_pGiven;
    // GetDispArea without the call: a child of the tree itself has no parent
    // to take one from, so its own display area, else the client area.
    const CQVSDrawElement* def = child->GetDefinition();
    const int area = def != nullptr && def->m_nDispArea != 0 ? def->m_nDispArea : QVS_DISP_CLIENT;
    return area == QVS_DISP_CLIENT ? &m_rcClient : &m_rcWindow;
  }
  // Both rectangles, client area first, as a stacking plan takes them.
  void Both(const RECT* out[2]) const {
    const bool own = m_pGiven == nullptr && m_bRead;
    out[0] = own ? &m_rcClient : m_pGiven;
    out[1] = own ? &m_rcWindow : m_pGiven;
  }

 private:
  const RECT* m_pGiven;
  bool m_bRead = false;
  RECT m_rcClient{}, m_rcWindow{};
};

}  // namespace

int CQVSCtrlInst::RealizeArea(CQVSInstHost* proxy, RECT* dirtyOut, const RECT* parentRect,
                              const wchar_t* partName) {
  if (proxy == nullptr) proxy = m_pProxy;
  List(QVS_LIST_DIRTY).RemoveAll();
  m_nPendingRelayouts = 0;
  const int layout = LayoutMode();
  CQVList2& children = List(QVS_LIST_CHILD);
  const CQVSPassReference reference(proxy, parentRect);
  if (layout >= 1 && layout <= 4) {
    // A planned child measures nothing: the window's DC is taken only when
    // a child placed by its own rule asks for it.
    std::optional<CQVSPxyDC> pxyDC;
    const std::function<HDC()> dc = [&]() {
      if (!pxyDC) pxyDC.emplace(proxy, m_pCtrlDef);
      return pxyDC->Get();
    };
    const RECT* references[2];
    reference.Both(references);
    CQVSStackPlan& plan = StackPlan();
    if (plan.Run(*this, layout, proxy, dc, dirtyOut, references, partName)) {
      m_bYSorted = true;
    } else {
      SortYList();
      plan.YListSorted(*this);
    }
    Grow(dirtyOut, m_rcDirty);
    return 0;
  }
  CQVSPxyDC pxyDC(proxy, m_pCtrlDef);
  HDC dc = pxyDC.Get();
  if (layout == 0) {
    ForgetYOrder();
    qvs_inst::ForEachAhead(*this, LayoutWalk(this), [&](CQVSDrawElementInst* child) {
      child->RealizeArea(proxy, dc, dirtyOut, reference.For(child), partName, 0, 0, 0, 0);
    });
  } else {
    for (CQVListNode* node = children.GetHead(); node; node = node->GetNext())
      Of(node)->RealizeArea(proxy, dc, dirtyOut, reference.For(Of(node)), partName, 0, 0, 0, 0);
    SortYList();
  }
  Grow(dirtyOut, m_rcDirty);
  return 0;
}

int CQVSCtrlInst::RealizeChangedArea(CQVSInstHost* proxy, RECT* dirtyOut) {
  if (proxy == nullptr) proxy = m_pProxy;
  if (m_nPendingRelayouts > 0 && LayoutMode() != 0) return RealizeArea(proxy, dirtyOut, nullptr, nullptr);
  CQVSPxyDC pxyDC(proxy, m_pCtrlDef);
  HDC dc = pxyDC.Get();
  CQVList2& dirty = List(QVS_LIST_DIRTY);
  if (dirty.GetCount() > 0) {
    const CQVSPassReference reference(proxy, nullptr);
    std::vector<CQVSDrawElementInst*> moved;
    moved.reserve(static_cast<size_t>(dirty.GetCount()));
    for (CQVListNode* node = dirty.GetHead(); node; node = node->GetNext()) {
      CQVSDrawElementInst* child = Of(node);
      moved.push_back(child);
      if (child->m_bRelayout)
        child->RealizeArea(proxy, dc, dirtyOut, reference.For(child), nullptr, 0, 0, 0, 0);
      else
        child->RealizeChangedArea(proxy, dc, dirtyOut, nullptr, 0);
      child->m_bRelayout = 0;
    }
    dirty.RemoveAll();
    // Only the dirty children moved: a scrolled list of thousands of rows
    // moves its header and bars, not its rows.
    KeepYOrder(moved);
  }
  m_nPendingRelayouts = 0;
  Grow(dirtyOut, m_rcDirty);
  return 0;
}

void CQVSCtrlInst::AdjustCtrlPositions() { QvsAdjustCtrlPositions(*this); }
