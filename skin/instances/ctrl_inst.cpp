// The control instance's life, the changes of its control definition and the
// operations that create, remove and change instances by name.
#include "skin/instances/ctrl_inst.h"

#include <cwchar>
#include <memory>

#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/inst_host.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

using qvs_inst::Of;

// Takes ownership of the control definition. m_pCtrlDef is read from m_ctrlDef because the
// parameter has been moved from by then, which needs m_ctrlDef to be declared before m_pCtrlDef:
// members are initialised in the order of their declaration. The two registrations below are
// undone in the destructor.
CQVSCtrlInst::CQVSCtrlInst(CQVSInstHost* proxy, std::unique_ptr<CQVSCtrl> controlDefinition)
    : m_pProxy(proxy), m_ctrlDef(std::move(controlDefinition)), m_pCtrlDef(m_ctrlDef.get()) {
  if (m_pProxy != nullptr) m_pProxy->SetInstance(this);
  if (m_pCtrlDef != nullptr) m_pCtrlDef->AddPropertyChangeListener(this);
}

CQVSCtrlInst::~CQVSCtrlInst() {
  // Its instances go first, while the proxy and the definition they use are there.
  DeleteAllInstances();
  CQVSInstHost* proxy = m_pProxy;
  // The proxy may have been given another instance since, and that link must stay. This comes
  // before the reset below, because the proxy may be the owned one and must not be touched after
  // it.
  if (proxy != nullptr && proxy->GetInstance() == this) proxy->SetInstance(nullptr);
  m_ownedProxy.reset();
  // The definition must stop knowing this listener before it is released, else the unregistering
  // would run on a deleted definition.
  if (m_pCtrlDef != nullptr) m_pCtrlDef->RemovePropertyChangeListener(this);
  m_pCtrlDef = nullptr;
  m_ctrlDef.reset();
}

// Takes over the lifetime alone: m_pProxy, set by the constructor, is not changed. A proxy owned
// before is destroyed here.
void CQVSCtrlInst::TakeProxy(std::unique_ptr<CQVSInstHost> proxy) { m_ownedProxy = std::move(proxy); }

void CQVSCtrlInst::OnPropertyChanged(const QVS_PROPCHANGE& change) {
  // The copy keeps the text alive, since ctrlName points into it until the log call is done.
  const CQVString ctrlId = m_pCtrlDef ? m_pCtrlDef->GetId() : CQVString();
  const wchar_t* ctrlName = ctrlId.GetString();
  CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSCtrlInst::OnPropertyChanged", __LINE__,
                 L"ctrl property changed:name=%s,prop=%s,from=%s\n", ctrlName,
                 change.name ? change.name : L"", change.origin ? change.origin : L"");
  // A notice about any other object is logged and dropped, so it causes no resize or repaint here.
  if (change.object != m_pCtrlDef) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::OnPropertyChanged", __LINE__, L"invalid object\n");
    return;
  }
  if (m_pProxy != nullptr) {
    m_pProxy->OnPxyInstPropChanged(change.name);
    // The new size goes to the proxy in device pixels, and no update is requested here. Without a
    // proxy a size change falls through to the update request at the end.
    if (change.flags & QVS_CHG_SIZE) {
      m_pProxy->SetSkinSize(m_pCtrlDef->m_ctlWidth.m_scaled, m_pCtrlDef->m_ctlHeight.m_scaled);
      return;
    }
  }
  // A new layout is asked for only when the change carries QVS_CHG_LAYOUT; other changes request
  // an update without one.
  RequestUpdateRect(nullptr, TRUE, (change.flags & QVS_CHG_LAYOUT) != 0);
}

void CQVSCtrlInst::OnPropertyDeleted(const QVS_PROPCHANGE& change) {
  const CQVString ctrlId = m_pCtrlDef ? m_pCtrlDef->GetId() : CQVString();
  const wchar_t* ctrlName = ctrlId.GetString();
  CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSCtrlInst::OnPropertyDeleted", __LINE__,
                 L"ctrl property deleted:name=%s,prop=%s,from=%s\n", ctrlName,
                 change.name ? change.name : L"", change.origin ? change.origin : L"");
  if (change.object != m_pCtrlDef)
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::OnPropertyDeleted", __LINE__, L"invalid object\n");
}

bool CQVSCtrlInst::CanPlace(CQVSDrawElementInst* parent, CQVSDrawElementInst* after) const {
  // Only a group of this tree holds children; anything else would put the
  // new instance at the top level, past the check of its name.
  if (parent != nullptr &&
      (parent->GetCtrlInst() != this || dynamic_cast<CQVSDrawElementGroupInst*>(parent) == nullptr))
    return false;
  // The sibling to follow must sit in the same child list, or the insertion
  // would link the new instance into another list.
  const auto code = reinterpret_cast<uintptr_t>(after);
  // The first and last positions are codes carried in a pointer, not addresses, so they must be
  // sorted out before the pointer is used below.
  if (after == nullptr || code == QV_POS_FIRST_VALUE || code == QV_POS_LAST_VALUE) return true;
  // At the top level parent is null and the sibling must have no parent either. The cast brings
  // the group pointer to the type of parent before they are compared.
  return after->GetCtrlInst() == this && static_cast<CQVSDrawElementInst*>(after->GetParent()) == parent;
}

// The other ways of creating an instance end here. The position is checked first, then the name,
// and only then is the definition lent to the skin set to be cloned. The definition remains the
// caller's and gets its name and template mark back before the return.
int CQVSCtrlInst::CreateInstance(CQVSDrawElement* definition, const wchar_t* name,
                                 CQVSDrawElementInst* parent, CQVSDrawElementInst* after,
                                 CQVSDrawElementInst** out) {
  // Cleared before any check, so a caller that ignores the code still finds null after a failure.
  if (out != nullptr) *out = nullptr;
  if (definition == nullptr || !CanPlace(parent, after)) return QVS_E_CREATEFAILED;
  if (name == nullptr || *name == L'\0') name = definition->GetName().GetString();
  // A name has to be new below the parent, or in the whole instance when there is none, because
  // later calls find elements by name. An existing one gives code 6, and out stays null.
  CQVSDrawElementInst* existing = parent ? parent->FindChild(name) : FindInstance(name);
  if (existing != nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::CreateInstance", __LINE__,
                   L"cannot create element intance : %s already exist in %p\n", name,
                   static_cast<void*>(parent));
    return 6;
  }
  // The instance clones the definition under the new name, as a non-template.
  const CQVString savedName = definition->GetName();
  const int savedTemplate = definition->m_bTemplate;
  // From here until the two restoring lines the caller's definition carries borrowed values. Do
  // not return in between, or the definition keeps the new instance's name and loses its template
  // mark.
  definition->SetNameText(name);
  definition->m_bTemplate = 0;
  // The control definition's skin set comes first, and the element definition's own set serves
  // when there is no control definition. Without a set nothing is made and the result is
  // QVS_E_CREATEFAILED.
  CQVSSet* set = m_pCtrlDef ? m_pCtrlDef->GetSet() : definition->GetSet();
  CQVSDrawElementInst* made =
      set ? set->CreateDrawElementInstance(definition, this, parent, after, 1) : nullptr;
  definition->SetNameText(savedName.GetString());
  definition->m_bTemplate = savedTemplate;
  if (out != nullptr) *out = made;
  return made ? QVS_OK : QVS_E_CREATEFAILED;
}

// Resolves the paths in the order parent, sibling, definition, then creates. The code tells which
// step failed: QVS_E_NOTFOUND for the parent or the sibling, QVS_E_WNDNOTFOUND for the definition.
int CQVSCtrlInst::CreateInstance(const wchar_t* elementPath, UINT type, const wchar_t* name,
                                 const wchar_t* parentPath, const wchar_t* afterPath,
                                 CQVSDrawElementInst** out) {
  if (out != nullptr) *out = nullptr;
  CQVSDrawElementInst* parent = nullptr;
  // A null or empty path means the top level, while a path that finds nothing is an error and not
  // a fallback to it.
  if (parentPath != nullptr && *parentPath != 0) {
    parent = FindInstance(parentPath);
    if (parent == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::CreateInstance", __LINE__,
                     L"parent element instance not find:path=%s\n", parentPath);
      return QVS_E_NOTFOUND;
    }
  }
  // Without a sibling path the new instance goes to the end of the list.
  CQVSDrawElementInst* after = QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE);
  if (afterPath != nullptr && *afterPath != 0) {
    // The sibling is searched below the parent when there is one. Should the path reach a deeper
    // element, CanPlace turns it down later, because that element sits in another list.
    after = parent ? parent->FindChild(afterPath) : FindInstance(afterPath);
    if (after == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::CreateInstance", __LINE__,
                     L"insert after element instance not find:parent=%s,path=%s\n",
                     parentPath ? parentPath : L"", afterPath);
      return QVS_E_NOTFOUND;
    }
  }
  CQVSDrawElement* definition = FindElementDef(elementPath, type);
  if (definition == nullptr) return QVS_E_WNDNOTFOUND;
  return CreateInstance(definition, name, parent, after, out);
}

CQVSDrawElement* CQVSCtrlInst::FindElementDef(const wchar_t* path, UINT type) {
  CQVSSet* set = m_pCtrlDef ? m_pCtrlDef->GetSet() : nullptr;
  // The look-up answers an element of another type too (it only logs that).
  CQVSDrawElement* definition = set ? set->FindCtrlElement(m_pCtrlDef, path, type) : nullptr;
  return definition != nullptr && definition->GetType() == type ? definition : nullptr;
}

namespace {

// A definition of the kind, made for one creation and filled from the
// caller's record by fill; null without a skin set to own its resources.
template <class Definition, class Fill>
std::unique_ptr<Definition> TemporaryDefinition(CQVSCtrl* controlDefinition, Fill fill) {
  CQVSSet* set = controlDefinition ? controlDefinition->GetSet() : nullptr;
  if (set == nullptr) return nullptr;
  // The id is 0 because this definition serves as a pattern for one creation; the instance gets a
  // clone. The caller holds the pointer until CreateInstance has returned, and then it is
  // destroyed.
  auto definition = std::make_unique<Definition>(0, set);
  fill(*definition);
  return definition;
}

}  // namespace

int CQVSCtrlInst::CreateElement(const wchar_t* name, const QVSELMINFO* info, CQVSDrawElementInst* parent,
                                CQVSDrawElementInst* after, CQVSDrawElementInst** out) {
  if (out != nullptr) *out = nullptr;
  // A null info leaves the group definition with its defaults, so creation still goes ahead.
  auto definition = TemporaryDefinition<CQVSDrawElementGroup>(m_pCtrlDef, [&](CQVSDrawElementGroup& made) {
    if (info != nullptr) made.SetElmInfo(info, nullptr);
  });
  return definition ? CreateInstance(definition.get(), name, parent, after, out) : QVS_E_CREATEFAILED;
}

int CQVSCtrlInst::CreateTextElement(const wchar_t* name, const QVSELMTXTINFO* info,
                                    CQVSDrawElementInst* parent, CQVSDrawElementInst* after,
                                    CQVSDrawElementInst** out) {
  if (out != nullptr) *out = nullptr;
  auto definition = TemporaryDefinition<CQVSDrawElementText>(m_pCtrlDef, [&](CQVSDrawElementText& made) {
    if (info != nullptr) made.SetElmTxtInfo(info, nullptr);
  });
  return definition ? CreateInstance(definition.get(), name, parent, after, out) : QVS_E_CREATEFAILED;
}

int CQVSCtrlInst::CreateCtrlElement(const wchar_t* name, const tagQVSELMCTLINFO* info,
                                    CQVSDrawElementInst* parent, CQVSDrawElementInst* after,
                                    CQVSDrawElementInst** out) {
  if (out != nullptr) *out = nullptr;
  auto definition = TemporaryDefinition<CQVSDrawElementCtrl>(m_pCtrlDef, [&](CQVSDrawElementCtrl& made) {
    // The control record is applied with the origin "API", whereas the group and text records
    // above pass null.
    if (info != nullptr) made.SetElmCtlInfo(info, L"API");
  });
  return definition ? CreateInstance(definition.get(), name, parent, after, out) : QVS_E_CREATEFAILED;
}

namespace {

// Whether wanted is the instance or one inside it.
bool Holds(CQVSDrawElementInst* instance, const CQVSDrawElementInst* wanted) {
  // Walks the children depth first and stops at the first match. An element that is not a group
  // ends its branch, so the answer covers every level below the instance.
  if (instance == wanted) return true;
  auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(instance);
  if (group == nullptr) return false;
  for (CQVListNode* node = group->Children().List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext())
    if (Holds(Of(node), wanted)) return true;
  return false;
}

}  // namespace

// Must run while the instance is still alive and in its list, since it reads the visibility, the
// area and the children. Both ways of removing below call it before they delete.
void CQVSCtrlInst::LetGo(CQVSDrawElementInst* instance) {
  // What it showed stays on the window until an update paints its area again.
  if (instance->IsVisible()) UnionRect(&m_rcDirty, &m_rcDirty, &instance->GetArea());
  // The panel's tooltip knows its element by address only: it must not
  // outlive the element (or a group holding it).
  CQVSDrawElementInst* tool = m_pProxy != nullptr ? m_pProxy->GetTooltipTool() : nullptr;
  // The tooltip is dropped also when its element lies deeper inside the instance, because removing
  // a group takes its children along.
  if (tool != nullptr && Holds(instance, tool)) m_pProxy->RemoveTooltip(tool);
}

int CQVSCtrlInst::RemoveInstance(CQVSDrawElementInst* instance) {
  if (instance == nullptr) return 0;
  LetGo(instance);
  // A nested instance is in its group's list, so that container has to remove it. The client count
  // below is for the top level alone and is not touched on this path.
  if (CQVSDrawElementGroupInst* group = instance->GetParent())
    return group->Children().RemoveInstance(instance);
  // Read before the removal, as the definition may go with the instance. An instance without a
  // definition counts as area 0, which is treated like QVS_DISP_CLIENT: with a count of 3,
  // removing either kind leaves 2, and other areas leave 3.
  const int own = instance->GetDefinition() ? instance->GetDefinition()->m_nDispArea : 0;
  if ((own == 0 || own == QVS_DISP_CLIENT) && m_nClientInstances > 0) --m_nClientInstances;
  // The class name is needed: an unqualified call would enter this same method again without end.
  return CQVSDrawElementInstContainer::RemoveInstance(instance);
}

int CQVSCtrlInst::DeleteAllChildInstances(CQVSDrawElementInst* parent) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSCtrlInst::DeleteAllChildInstances", __LINE__,
                 L"delete instance childs:name=%s,parent=%p\n", parent ? parent->GetName() : L"",
                 static_cast<void*>(parent));
  // A null parent fails this cast too and gives QVS_E_WRONGTYPE, so top-level instances cannot be
  // deleted through this call.
  auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(parent);
  if (group == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::DeleteAllChildInstances", __LINE__,
                   L"instance is not a group:name=%s\n", parent ? parent->GetName() : L"");
    return QVS_E_WRONGTYPE;
  }
  // Each child is let go while all of them still exist; the deletion follows in one step after the
  // loop. The group itself stays, and its own area is not added to the dirty rectangle.
  for (CQVListNode* node = group->Children().List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext())
    LetGo(Of(node));
  group->Children().DeleteAllInstances();
  return QVS_OK;
}

int CQVSCtrlInst::SetCtrlProp(const wchar_t* name, const wchar_t* value) {
  return m_pCtrlDef ? m_pCtrlDef->SetProp(name, value, L"API", nullptr) : QVS_E_NOTFOUND;
}

CQVSDrawElementInst* CQVSCtrlInst::FindAt(const wchar_t* path, CQVSDrawElementInst* parent) {
  // With a parent the path is relative to it; without one it starts at the top of this instance.
  return parent ? parent->FindChild(path) : FindInstance(path);
}

int CQVSCtrlInst::SetInstProp(const wchar_t* path, CQVSDrawElementInst* parent, const wchar_t* property,
                              const wchar_t* value) {
  CQVSDrawElementInst* instance = FindAt(path, parent);
  if (instance == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::SetInstProp", __LINE__,
                   L"cannot find elemen instance:this=%s,path=%s\n",
                   m_pCtrlDef ? m_pCtrlDef->GetId().GetString() : L"", path ? path : L"");
    return QVS_E_WNDNOTFOUND;
  }
  return instance->SetProp(property, value, 0, 0);
}

// Setting text means something different for each kind of definition: the "content" property of a
// text, the "text" property of a group, or the window text of a control. Other kinds give
// QVS_E_NOTSUPPORTED.
int CQVSCtrlInst::SetElementText(const wchar_t* path, CQVSDrawElementInst* parent, const wchar_t* text) {
  CQVSDrawElementInst* instance = FindAt(path, parent);
  if (instance == nullptr) return QVS_E_WNDNOTFOUND;
  CQVSDrawElement* definition = instance->GetDefinition();
  if (dynamic_cast<CQVSDrawElementText*>(definition) != nullptr)
    return instance->SetProp(L"content", text, 0, 0);
  if (dynamic_cast<CQVSDrawElementGroup*>(definition) != nullptr)
    return instance->SetProp(L"text", text, 0, 0);
  if (auto* ctrl = dynamic_cast<CQVSDrawElementCtrl*>(definition)) {
    // The window bound to the element (SetCtrlWindow), else the proxy's child
    // of the element's window name and id.
    HWND hosted = instance->GetHeldWindow();
    if (hosted == nullptr && m_pProxy != nullptr)
      hosted = m_pProxy->FindChildWindow(ctrl->m_strWindow.GetString(), ctrl->m_nWndId);
    // QVS_E_NOTFOUND covers both a missing window and a SetWindowTextW call that failed.
    return hosted != nullptr && SetWindowTextW(hosted, text) ? QVS_OK : QVS_E_NOTFOUND;
  }
  return QVS_E_NOTSUPPORTED;
}

int CQVSCtrlInst::SetInstVisible(const wchar_t* path, BOOL visible) {
  CQVSDrawElementInst* instance = FindInstance(path);
  if (instance == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::SetInstVisible", __LINE__,
                   L"element not find: path=%s\n", path ? path : L"");
    return QVS_E_WNDNOTFOUND;
  }
  return instance->SetVisible(visible, 0, 0);
}

int CQVSCtrlInst::ToggleInstVisible(const wchar_t* path, CQVSDrawElementInst* parent) {
  CQVSDrawElementInst* instance = FindAt(path, parent);
  if (instance == nullptr) return QVS_E_WNDNOTFOUND;
  CQVSDrawElement* definition = instance->GetDefinition();
  DWORD flags = 0;
  // The toggle is made on the definition and collects its change flags. The instance learns of it
  // through ApplyChange, which is why both steps are needed.
  definition->TogglePropValue(L"visible", L"API", &flags);
  // m_bVisible is read after the toggle, so the change carries the new value: an element that was
  // visible passes "false". Building this record before the toggle would announce the old state.
  const QVSINSTCHANGE change{L"visible", definition->m_bVisible ? L"true" : L"false", flags, 0};
  instance->ApplyChange(change);
  return QVS_OK;
}

namespace {

// Null for elements whose definition is not a group. Radio membership is kept in group
// definitions, so the callers skip such elements.
CQVSDrawElementGroup* GroupDef(CQVSDrawElementInst* instance) {
  return dynamic_cast<CQVSDrawElementGroup*>(instance->GetDefinition());
}

// The last checked member of the radio group among the children; without a
// parent the search goes on inside groups that have no radio group name, the
// same members SetSelectedRadio clears.
CQVSDrawElementInst* CheckedMember(CQVSDrawElementInstContainer& children, const wchar_t* groupName,
                                   bool nested) {
  // Going from the tail makes the last checked member win. If the second and the fourth child are
  // both checked, the fourth is returned.
  for (CQVListNode* node = children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementGroup* definition = GroupDef(CQVSDrawElementInstPos::FromNode(node));
    if (definition == nullptr) continue;
    // Group names are compared without regard to case, so "Size" and "size" are one radio group.
    if (definition->m_bCheck && wcscasecmp(definition->m_strGroup.GetString(), groupName) == 0)
      return CQVSDrawElementInstPos::FromNode(node);
    auto* inner = dynamic_cast<CQVSDrawElementGroupInst*>(CQVSDrawElementInstPos::FromNode(node));
    // A group that has a radio name is a member itself and is not searched inside. One without a
    // name only wraps others, and when nothing is found in it the loop goes on to the sibling
    // before it.
    if (nested && inner != nullptr && definition->m_strGroup.IsEmpty()) {
      if (CQVSDrawElementInst* found = CheckedMember(inner->Children(), groupName, true)) return found;
    }
  }
  return nullptr;
}

}  // namespace

CQVSDrawElementInst* CQVSCtrlInst::GetSelectedRadio(const wchar_t* groupName, CQVSDrawElementInst* parent) {
  if (groupName == nullptr) return nullptr;
  // Below a parent just its direct children are looked at, hence false for nested.
  if (auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(parent))
    return CheckedMember(group->Children(), groupName, false);
  // A parent that is not a group ends here with null and does not widen the search to the whole
  // instance.
  return parent == nullptr ? CheckedMember(*this, groupName, true) : nullptr;
}

// Without a parent the radio group spans the instance: the chosen member is checked, then the
// others of that name are cleared, both at the top level and inside groups without a radio name.
// With a parent the whole work is left to the group's CheckRadioItem.
int CQVSCtrlInst::SetSelectedRadio(const wchar_t* path, CQVSDrawElementInst* parent) {
  // Below a parent only the parent's members count; one that is no group has none.
  if (parent != nullptr) {
    auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(parent);
    CQVSDrawElementInst* selected = group != nullptr ? group->FindChild(path) : nullptr;
    return selected != nullptr ? group->CheckRadioItem(selected) : QVS_E_NOTFOUND;
  }
  CQVSDrawElementInst* selected = FindInstance(path);
  // A member must have a group definition, because that is where the radio name is read from.
  if (selected == nullptr || GroupDef(selected) == nullptr) return QVS_E_NOTFOUND;
  // A copy, because the name is still needed after properties have been written through SetProp.
  const CQVString name = GroupDef(selected)->m_strGroup;
  selected->SetProp(L"check", L"true", 0, 0);
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* other = Of(node);
    CQVSDrawElementGroup* definition = GroupDef(other);
    // Sparing the selected instance keeps the check just set; clearing by name alone would take it
    // away again.
    if (other == selected || definition == nullptr) continue;
    if (definition->m_strGroup.IsEmpty()) {
      // The selected instance may itself lie in this group, so it is passed along with the name.
      if (auto* inner = dynamic_cast<CQVSDrawElementGroupInst*>(other))
        inner->ClearRadioGroup(name.GetString(), selected);
    } else if (wcscasecmp(definition->m_strGroup.GetString(), name.GetString()) == 0) {
      other->SetProp(L"check", L"false", 0, 0);
    }
  }
  return QVS_OK;
}

int CQVSCtrlInst::LoadInstances(HDC dc) {
  // Loads the top-level instances in list order. The results of Load are not gathered: the method
  // returns 1 even when the list is empty.
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) Of(node)->Load(dc);
  return 1;
}
