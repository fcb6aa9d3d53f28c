#include "skin/instances/element_instance.h"

#include <algorithm>
#include <array>
#include <cwchar>

#include "skin/elements/draw_element.h"
#include "skin/elements/draw_group.h"

namespace {

bool Insert(std::vector<CQVSDrawElementInst*>& list, CQVSDrawElementInst* child, CQVSDrawElementInst* after) {
  if (child == nullptr) return false;
  const auto code = reinterpret_cast<uintptr_t>(after);
  if (code == QVS_POS_FIRST) {
    list.insert(list.begin(), child);
  } else if (after == nullptr || code == QVS_POS_LAST || code == QVS_POS_ROOT) {
    list.push_back(child);
  } else {
    const auto it = std::find(list.begin(), list.end(), after);
    list.insert(it == list.end() ? it : it + 1, child);
  }
  return true;
}

}  // namespace

CQVSDrawElementInst::CQVSDrawElementInst(CQVSDrawElement* definition, CQVSDrawElementInst* owner,
                                         CQVSCtrlInst* ctrl)
    : m_pDef(definition), m_pOwner(owner), m_pCtrl(ctrl) {
  if (m_pDef) m_pDef->AddPropertyChangeListener(this);
}

CQVSDrawElementInst::~CQVSDrawElementInst() {
  DeleteChildren();
  if (m_pDef) m_pDef->RemovePropertyChangeListener(this);
}

void CQVSDrawElementInst::DeleteChildren() {
  std::vector<CQVSDrawElementInst*> children;
  children.swap(m_children);
  for (CQVSDrawElementInst* child : children) delete child;
}

void CQVSDrawElementInst::OnPropertyChanged(const QVS_PROPCHANGE& change) { ApplyChange(change); }

void CQVSDrawElementInst::OnPropertyDeleted(const QVS_PROPCHANGE& change) { ApplyChange(change); }

void CQVSDrawElementInst::ApplyChange(const QVS_PROPCHANGE& change) {
  if (change.flags & 0x02) m_bNeedLayout = true;
  if ((change.flags & 0x01) && m_pCtrl) m_pCtrl->RequestWindowLayout();
  if ((change.flags & 0x08) || (m_pDef && m_pDef->m_bVisible)) m_bNeedPaint = true;
  if (m_pCtrl && (m_bNeedLayout || m_bNeedPaint)) m_pCtrl->RequestUpdate(this);
}

int CQVSDrawElementInst::SetProp(const wchar_t* name, const wchar_t* value) {
  if (m_pDef == nullptr) return QVS_E_NOTFOUND;
  return m_pDef->SetProp(name, value, L"SourceObject", nullptr);
}

int CQVSDrawElementInst::AddChildInstance(CQVSDrawElementInst* child, CQVSDrawElementInst* after, DWORD) {
  return Insert(m_children, child, after) ? 1 : 0;
}

CQVSDrawElementGroupInst::CQVSDrawElementGroupInst(CQVSDrawElement* definition, CQVSDrawElementInst* owner,
                                                   CQVSCtrlInst* ctrl, CQVSObject* ref)
    : CQVSDrawElementInst(definition, owner, ctrl), m_pRef(ref) {}

CQVSDrawElementInst* CQVSDrawElementGroupInst::LookupInfoEntry(const wchar_t* name) const {
  if (name == nullptr || *name == L'\0') return nullptr;
  for (CQVSDrawElementInst* child : m_children) {
    const CQVSDrawElement* def = child->GetDefinition();
    if (def && std::wcscmp(def->GetName().GetString(), name) == 0) return child;
  }
  return nullptr;
}

void CQVSDrawElementGroupInst::ApplyOverrides(const CQVList2& overrides) {
  for (CQVListNode* node = overrides.GetHead(); node != nullptr; node = node->GetNext()) {
    const auto* item = static_cast<const CQVSGroupElement*>(node);
    if (item->m_strId.IsEmpty()) continue;
    if (CQVSDrawElementInst* child = LookupInfoEntry(item->m_strId))
      child->SetProp(item->m_strProp, item->m_strValue);
  }
}

CQVSCtrlInst::CQVSCtrlInst(void* proxy, CQVSObject* info, DWORD) : m_pProxy(proxy), m_pInfo(info) {}

CQVSCtrlInst::~CQVSCtrlInst() { DeleteAllInstances(); }

int CQVSCtrlInst::AddChildInstance(CQVSDrawElementInst* child, CQVSDrawElementInst* after, DWORD) {
  return Insert(m_children, child, after) ? 1 : 0;
}

void CQVSCtrlInst::DeleteAllInstances() {
  std::vector<CQVSDrawElementInst*> children;
  children.swap(m_children);
  for (CQVSDrawElementInst* child : children) delete child;
}

void CQVSCtrlInst::RequestUpdate(CQVSDrawElementInst*) { ++m_nUpdates; }

namespace {

CQVSDrawElementInst* MakeLeaf(CQVSDrawElement* d, CQVSDrawElementInst* o, CQVSCtrlInst* c, CQVSObject*) {
  return new CQVSDrawElementInst(d, o, c);
}

CQVSDrawElementInst* MakeGroup(CQVSDrawElement* d, CQVSDrawElementInst* o, CQVSCtrlInst* c, CQVSObject* r) {
  return new CQVSDrawElementGroupInst(d, o, c, r);
}

// Until the instance subsystem fills it: plain instances for the leaves,
// group instances for groups and layouts; 16 and 40 have no class.
std::array<QvsInstanceFactory, 44>& Table() {
  static std::array<QvsInstanceFactory, 44> table = [] {
    std::array<QvsInstanceFactory, 44> t{};
    for (UINT type = QVS_OBJ_LINE; type <= 38; ++type) t[type] = MakeLeaf;
    for (UINT type : {39u, 41u, 42u, 43u}) t[type] = MakeGroup;
    return t;
  }();
  return table;
}

}  // namespace

bool QvsIsGroupType(UINT type) { return type == 39 || (type >= 41 && type <= 43); }

void QvsSetInstanceClass(UINT type, QvsInstanceFactory factory) {
  if (type < Table().size()) Table()[type] = factory;
}

CQVSDrawElementInst* QvsCreateInstance(CQVSDrawElement* definition, CQVSDrawElementInst* owner,
                                       CQVSCtrlInst* ctrl, CQVSObject* ref) {
  if (definition == nullptr || definition->GetType() >= Table().size()) return nullptr;
  const QvsInstanceFactory factory = Table()[definition->GetType()];
  return factory ? factory(definition, owner, ctrl, ref) : nullptr;
}
