// The skin set's side of skinned windows: a window's instance tree over a clone
// of its control info, element instances made through the type-to-class table,
// and the instance map of the windows.
#include <algorithm>
#include <memory>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/instances/inst_host.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

namespace {

// The top-level element list of a control info; null for other objects.
CQVList2* ElementsOf(CQVSObject* info) {
  auto* ctrl = dynamic_cast<CQVSCtrl*>(info);
  return ctrl ? &ctrl->m_elements : nullptr;
}

CQVString TextProp(CQVSObject* object, const wchar_t* name) {
  CQVString text;
  if (object == nullptr || object->GetPropText(name, &text, nullptr, nullptr) != QVS_OK) text.Clear();
  return text;
}

// Whether an enclosing group instance already shows that window: a window
// whose group shows the window itself would otherwise nest without end.
// depth: the number of groups the group sits in.
bool ShownAbove(CQVSDrawElementInst* group, CQVSObject* ref, int* depth) {
  *depth = 0;
  bool shown = false;
  for (CQVSDrawElementInst* owner = group->GetParent(); owner != nullptr; owner = owner->GetParent()) {
    ++*depth;
    auto* g = dynamic_cast<CQVSDrawElementGroupInst*>(owner);
    if (ref != nullptr && g != nullptr && g->GetRef() == ref) shown = true;
  }
  return shown;
}

}  // namespace

void QvsCtrlInstFree::operator()(CQVSCtrlInst* instance) const {
  std::default_delete<CQVSCtrlInst>()(instance);
}

CQVSCtrlInst* CQVSSet::CreateCtrlInstance(CQVSInstHost* proxy, CQVSObject* info) {
  if (FindMatchedObjectNode(info, nullptr) == nullptr) return nullptr;
  std::unique_ptr<CQVSCtrl> ctrl = QvsOwnedAs<CQVSCtrl>(info->Clone(info->GetObjId()));
  if (!ctrl) return nullptr;
  const CQVString derive = TextProp(ctrl.get(), L"derive");
  if (!derive.IsEmpty()) ApplyDeriveChain(ctrl.get(), derive);
  // The instance owns its control definition; the set owns the instance
  // until DestroyCtrlInstance or FreeInstances.
  auto owned = std::make_unique<CQVSCtrlInst>(proxy, std::move(ctrl));
  CQVSCtrlInst* instance = owned.get();
  m_ownedInstances.emplace(instance, std::move(owned));
  // The bases' elements come first; the info's own follow, templates left out.
  if (!derive.IsEmpty()) {
    CQVSObject* base = FindObject(FindWindowObjIdByType(derive, TextProp(info, L"type")));
    std::vector<CQVSObject*> visited{info};
    if (base != nullptr) CreateBaseInstances(instance, base, nullptr, 0, &visited);
  }
  CreateOwnInstances(instance, info, nullptr, 0);
  m_instances[proxy] = instance;
  instance->RequestUpdate();
  return instance;
}

int CQVSSet::CreateInfoElementInstances(CQVSCtrlInst* ctrl, CQVSObject* info, CQVSDrawElementInst* parent,
                                        DWORD flags) {
  std::vector<CQVSObject*> visited;
  return CreateBaseInstances(ctrl, info, parent, flags, &visited);
}

int CQVSSet::CreateBaseInstances(CQVSCtrlInst* ctrl, CQVSObject* info, CQVSDrawElementInst* parent,
                                 DWORD flags, std::vector<CQVSObject*>* visited) {
  if (FindMatchedObjectNode(info, nullptr) == nullptr) return 0;
  // A derive chain that comes back to an info already on it stops there.
  if (std::find(visited->begin(), visited->end(), info) != visited->end()) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::CreateInfoElementInstances", __LINE__,
                   L"derive cycle:object=%s\n", info->GetId().GetString());
    return 1;
  }
  // Each base is one call deeper: a chain past the limit stops there.
  if (visited->size() > QVS_MAX_NESTING) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::CreateInfoElementInstances", __LINE__,
                   L"derive chain too long:object=%s,limit=%d\n", info->GetId().GetString(), QVS_MAX_NESTING);
    return 1;
  }
  visited->push_back(info);
  const CQVString derive = TextProp(info, L"derive");
  if (!derive.IsEmpty()) {
    CQVSObject* base = FindObject(FindWindowObjIdByType(derive, TextProp(info, L"type")));
    if (base != nullptr) CreateBaseInstances(ctrl, base, parent, flags, visited);
  }
  CreateOwnInstances(ctrl, info, parent, flags);
  return 1;
}

void CQVSSet::CreateOwnInstances(CQVSCtrlInst* ctrl, CQVSObject* info, CQVSDrawElementInst* parent,
                                 DWORD flags) {
  CQVList2* elements = ElementsOf(info);
  if (elements == nullptr) return;
  for (CQVListNode* node = elements->GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSDrawElement* element = QvsElementOf(node);
    if (element->m_bTemplate == 0)
      CreateDrawElementInstance(element, ctrl, parent, QvPosCode<CQVSDrawElementInst>(QVS_POS_LAST), flags);
  }
}

CQVSDrawElementInst* CQVSSet::CreateDrawElementInstance(CQVSDrawElement* definition, CQVSCtrlInst* ctrl,
                                                        CQVSDrawElementInst* parent,
                                                        CQVSDrawElementInst* after, DWORD flags) {
  if (definition == nullptr) return nullptr;
  CQVSObject* ref = nullptr;
  if (auto* group = dynamic_cast<CQVSDrawElementGroup*>(definition)) {
    ref = group->GetWindowDef();
    if (ref == nullptr && !group->m_strWindow.IsEmpty()) {
      CQVSObject* info = ctrl ? ctrl->GetCtrlDef() : nullptr;
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::CreateDrawElementInstance", __LINE__,
                     L"group window not find:window=%s,groupctrl=%s\n",
                     info ? info->GetId().GetString() : L"", group->m_strWindow.GetString());
    }
  }
  std::unique_ptr<CQVSDrawElementInst> made =
      QvsCreateInstance(definition, ctrl ? ctrl->GetCtrlDef() : nullptr, ctrl, ref);
  CQVSDrawElementInst* instance = made.get();
  if (instance == nullptr || AttachDrawElementInstance(std::move(made), parent, after, flags) != QVS_OK)
    return nullptr;
  // A control element finds or creates its control once it sits in the tree
  // (its path names it there); a control not found yet is looked up again later.
  instance->OnPlacedInTree();
  return instance;
}

int CQVSSet::AttachDrawElementInstance(std::unique_ptr<CQVSDrawElementInst> instance,
                                       CQVSDrawElementInst* parent, CQVSDrawElementInst* after, DWORD flags) {
  if (instance == nullptr) return QVS_E_NULLARG;
  CQVSDrawElementInst* placed = instance.get();
  // The tree the instance joins owns it from here on.
  if (auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(parent))
    group->AddChildInstance(std::move(instance), after, flags != 0);
  else if (CQVSCtrlInst* ctrl = placed->GetCtrlInst())
    ctrl->AddChildInstance(std::move(instance), after, flags != 0);
  else
    return QVS_E_INVALIDARG;  // no tree to join: the instance goes with `instance`
  if (placed->GetDefinition() != nullptr && placed->GetDefinition()->IsGroup()) CreateChildInstances(placed);
  return QVS_OK;
}

int CQVSSet::CreateChildInstances(CQVSDrawElementInst* instance) {
  auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(instance);
  auto* definition = group ? dynamic_cast<CQVSDrawElementGroup*>(group->GetDefinition()) : nullptr;
  if (definition == nullptr) return 0;
  // The children come from the definition the group was made from; its own
  // copy has the group's properties and overrides only.
  CQVSDrawElementGroup* source = group->TakeChildSource();
  CQVSCtrlInst* ctrl = group->GetCtrlInst();
  // The window the group shows: its bases' elements, then its own.
  CQVSObject* ref = group->GetRef();
  // Groups showing windows whose groups show further windows nest beyond any
  // document's own depth: past the limit the group stays empty.
  int depth = 0;
  const bool shownAbove = ShownAbove(group, ref, &depth);
  if (depth >= QVS_MAX_NESTING) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::CreateChildInstances", __LINE__,
                   L"groups nested too deep:group=%s,limit=%d\n", definition->GetId().GetString(),
                   QVS_MAX_NESTING);
    return 0;
  }
  if (ref != nullptr) {
    if (shownAbove) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::CreateChildInstances", __LINE__,
                     L"group window shown inside itself:window=%s\n", ref->GetId().GetString());
    } else {
      CreateInfoElementInstances(ctrl, ref, group, 0);
    }
  }
  const CQVList2* children = source != nullptr ? &source->m_children : &definition->m_children;
  for (CQVListNode* node = children->GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSDrawElement* child = QvsElementOf(node);
    if (child->m_bTemplate == 0)
      CreateDrawElementInstance(child, ctrl, group, QvPosCode<CQVSDrawElementInst>(QVS_POS_LAST), 0);
  }
  group->ApplyOverrides(definition->m_overrides);
  return 1;
}

CQVSCtrlInst* CQVSSet::RegisterCtrlInstance(std::unique_ptr<CQVSCtrlInst> owned) {
  if (owned == nullptr) return nullptr;
  CQVSCtrlInst* instance = owned.get();
  m_ownedInstances.emplace(instance, std::move(owned));
  m_instances[instance->GetProxy()] = instance;
  return instance;
}

void CQVSSet::DestroyCtrlInstance(CQVSCtrlInst* instance) {
  const auto owned = m_ownedInstances.find(instance);
  if (owned == m_ownedInstances.end()) return;
  const auto it = m_instances.find(instance->GetProxy());
  if (it != m_instances.end() && it->second != instance) return;  // the window has another instance
  if (it != m_instances.end()) m_instances.erase(it);
  // Taken out of the set, then freed with the node handle: what its controls
  // free on the way may come back here.
  m_ownedInstances.extract(owned);
}

void CQVSSet::FreeInstances() {
  // The windows' trees and those a newer one replaced; each leaves the set
  // before it goes, as in DestroyCtrlInstance.
  m_instances.clear();
  while (!m_ownedInstances.empty()) m_ownedInstances.extract(m_ownedInstances.begin());
}
