// The mutex layout: the child named by "selectelement" shows, every other
// child hides; all of them are placed in the whole area.
#include <cwchar>

#include "skin/elements/layout_elements.h"
#include "skin/instances/layout_instances.h"
#include "skin/instances/layout_internal.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Shows the child when it is the selected one, else hides it, through its
// definition's notifying setter (the change then asks for the layout).
void SwitchVisible(CQVSDrawElementInst* child, const CQVString& selected) {
  CQVSDrawElement* def = child->GetDefinition();
  // A child without a definition has no visible flag to switch and stays as it is.
  if (def == nullptr) return;
  // Case is ignored, so "PageB" selects a child named "pageb", and several children sharing the
  // name all show.
  const bool chosen = wcscasecmp(child->GetName(), selected.GetString()) == 0;
  // The property is written only when the flag has to flip. Every placing pass comes through here,
  // and an unconditional write would raise a change each time and ask for the layout again.
  if (chosen && !def->m_bVisible)
    def->SetProp(L"visible", L"true", L"API", nullptr);
  else if (!chosen && def->m_bVisible)
    def->SetProp(L"visible", L"false", L"API", nullptr);
}

// Returns a reference, not a copy. The fallback is static so that it outlives the call when the
// definition is null or of another kind.
const CQVString& SelectedName(CQVSDrawElement* def) {
  static const CQVString kNone;
  const auto* mutex = dynamic_cast<CQVSDrawElementMutexLayout*>(def);
  return mutex ? mutex->m_strSelectElement : kNone;
}

}  // namespace

CQVSDrawElementMutexLayoutInst::CQVSDrawElementMutexLayoutInst(CQVSDrawElement* definition,
                                                               CQVSCtrl* controlDefinition,
                                                               CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSDrawElementGroupInst(definition, controlDefinition, ctrl, itemSkin) {}

int CQVSDrawElementMutexLayoutInst::CreateDispatch() {
  // If the hook returns null, m_pDisp stays null and the next call asks again; the result is
  // QVS_OK either way.
  if (m_pDisp == nullptr)
    m_pDisp = CQVSScriptHooks::Get().MakeElementObject(QvsScriptKind::kMutexLayout, this);
  return QVS_OK;
}

void CQVSDrawElementMutexLayoutInst::ApplyChange(const QVSINSTCHANGE& change) {
  // The children are switched before the group handles the change, so it already finds the new
  // visibility.
  if (change.name != nullptr && wcscasecmp(change.name, L"selectelement") == 0) ApplySelectElement();
  CQVSDrawElementGroupInst::ApplyChange(change);
}

void CQVSDrawElementMutexLayoutInst::ApplySelectElement() {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSDrawElementMutexLayoutInst::ApplySelectElement", __LINE__, this,
                      L"IN\n");
  const CQVString& selected = SelectedName(m_pDef);
  // The previous node is read after the switch, so a child must stay linked while its property is
  // set.
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev())
    SwitchVisible(FromNode(node), selected);
}

int CQVSDrawElementMutexLayoutInst::RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update,
                                                     const RECT* content, int extra) {
  CQVMlogMethod trace(g_pQVMlog, L'D', L"CQVSDrawElementMutexLayoutInst::RealizeChildArea", __LINE__, this,
                      L"IN: id=%s\n", m_pDef ? m_pDef->GetId().GetString() : L"");
  // Old dirty entries and the pending count can go, because the loop below places every child
  // anyway.
  m_children.List(QVS_LIST_DIRTY).RemoveAll();
  m_nPendingRelayouts = 0;
  const RECT area = content ? *content : m_rcArea;
  const CQVString& selected = SelectedName(m_pDef);
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    // Switching comes before placing, so the child is placed with its new visibility.
    SwitchVisible(child, selected);
    child->RealizeArea(proxy, dc, update, &area, nullptr, 0, 0, 0, extra);
    // Cleared last, so a mark set during the switch or the placing does not outlast this pass.
    child->m_bRelayout = 0;
  }
  // Sorting waits until all children have their new areas, since the order depends on them.
  m_children.SortYList();
  return QVS_OK;
}

// Measures each child against the layout's own check area and returns the union: children of 100
// by 20 and 80 by 50 at the same corner give 100 by 50. Without children the bounds become an
// empty rectangle.
int CQVSDrawElementMutexLayoutInst::CheckChildArea(CQVSInstHost* proxy, HDC dc, const RECT* /*reference*/,
                                                   int extra, RECT* bounds) {
  // Every child counts, shown or not: switching keeps the layout's size.
  const RECT own = m_rcCheckArea;
  RECT measured{};
  bool any = false;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    child->CheckArea(proxy, dc, &own, 0, 0, 0, 0, extra);
    qvs_layout::Unite(&measured, &any, child->GetCheckArea());
  }
  if (bounds) *bounds = measured;
  return QVS_OK;
}
