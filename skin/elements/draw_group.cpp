/*
 * Builds, copies, searches and destroys the inner nodes of an element tree. Property calls try the
 * group's own table first and pass names without a row on to CQVSDrawElement; writes meet in
 * Write, which treats "window" apart. The window name, its set-bit and the cached id belong
 * together, so SetWindowName changes them in one go, and size and path lookups reach the window
 * definition through GetWindowDef. CopyTo also clones the children, unless CloneWithoutChildren
 * has marked this group in a thread-local pointer. Deletion goes through QvsDeleteElementList,
 * which needs the elements' set to be still alive.
 */
#include "skin/elements/draw_group.h"

#include <cwchar>
#include <memory>
#include <utility>

#include "skin/ctrlskins/ctrl_data.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

CQVSGroupElement::CQVSGroupElement(const wchar_t* id, const wchar_t* prop, const wchar_t* value, DWORD node)
    : m_dwNode(node), m_strId(id ? id : L""), m_strProp(prop ? prop : L""), m_strValue(value ? value : L"") {}

void QvsDeleteElementList(CQVList2* list) {
  if (list == nullptr) return;
  // Depth turns into list length here. With A holding B and C, and B holding D, the list goes A,
  // then B C, then C D, then D, then empty.
  while (CQVListNode* node = list->GetHead()) {
    // Remove only unlinks; the unique_ptr owns the element until the end of this pass, so it can
    // still be asked for its children and its set below.
    std::unique_ptr<CQVSDrawElement> element(QvsElementOf(list->Remove(node)));
    // A group's children join this list, behind the rest, before the group
    // goes: its destructor then finds nothing left to delete.
    if (element->IsGroup()) {
      if (auto* group = dynamic_cast<CQVSDrawElementGroup*>(element.get())) {
        while (CQVListNode* child = group->m_children.GetHead()) {
          group->m_children.Remove(child);
          list->AddTail(child);
        }
      }
    }
    // This has to come before the unique_ptr deletes the element, or the set's map could keep a
    // pointer to a dead object.
    if (CQVSSet* set = element->GetSet()) set->UnregisterObject(element.get());
  }
}

// Nothing is cleared first, so a target that already has overrides keeps them in front of the new
// ones. The two lists must differ: appending to the list being walked would never reach its end.
void QvsCopyOverrides(const CQVList2& from, CQVOwnedList2* to) {
  for (CQVListNode* node = from.GetHead(); node != nullptr; node = node->GetNext()) {
    const auto* item = static_cast<const CQVSGroupElement*>(node);
    to->AddTail(std::make_unique<CQVSGroupElement>(item->m_strId, item->m_strProp, item->m_strValue));
  }
}

namespace {

// The group whose next copy leaves its children out (see CloneWithoutChildren).
thread_local const CQVSDrawElementGroup* t_childlessCopyOf = nullptr;

bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

// Null means "not a string", while a BSTR variant with a null pointer reads as the empty string.
// Write relies on the difference: null leaves the window alone, empty text clears its name.
const wchar_t* VarText(const VARIANT* v) {
  return v != nullptr && v->vt == VT_BSTR ? (v->bstrVal ? v->bstrVal : L"") : nullptr;
}

using G = CQVSDrawElementGroup;
// The table functions reach the set-bits through this callback. The cast is unchecked, so the
// tables built with it may be used on groups only.
ULONGLONG* GroupBits(CQVSObject* o) { return &static_cast<G*>(o)->m_ullGroupBits; }
// Change flags by change index.
const DWORD kGroupChanges[] = {0x10, 0x12, 0x19, 0};
QVS_PROP_ROWS(kGroupRows, QVS_GROUP_PROPS)

int WindowDefSize(CQVSObject* def, bool height, int* size) {
  // Answers 0 and leaves size alone when def is null, is no CQVSCtrlInfoData, or has not been
  // given that side: bit 0x2 stands for the width, 0x4 for the height.
  auto* data = dynamic_cast<CQVSCtrlInfoData*>(def);
  if (data == nullptr || !(data->m_ullInfoBits & (height ? 0x4 : 0x2))) return 0;
  if (size) *size = height ? data->m_ctlHeight.m_scaled : data->m_ctlWidth.m_scaled;
  return 1;
}

}  // namespace

CQVSDrawElementGroup::CQVSDrawElementGroup(DWORD objId, CQVSSet* set)
    : CQVSDrawElementGroup(QVS_OBJ_GROUP, objId, set) {}

CQVSDrawElementGroup::CQVSDrawElementGroup(UINT type, DWORD objId, CQVSSet* set)
    : CQVSDrawElement(type, objId, set) {}

// Members are destroyed after this body, so the list is still intact while the children are
// unregistered and deleted.
CQVSDrawElementGroup::~CQVSDrawElementGroup() { DeleteChildren(); }

void CQVSDrawElementGroup::CopyTo(CQVSObject* target) {
  CQVSDrawElement::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementGroup*>(target);
  // A group copied onto itself must stop here, since its overrides would be appended to the very
  // list being walked. A target that is no group has received the base properties only.
  if (t == nullptr || t == this) return;
  t->m_ullGroupBits = m_ullGroupBits;
  t->m_nGroupType = m_nGroupType;
  t->m_strWindow = m_strWindow;
  t->m_bCheck = m_bCheck;
  t->m_bSelect = m_bSelect;
  t->m_bExpand = m_bExpand;
  t->m_strText = m_strText;
  t->m_strGroup = m_strGroup;
  // The cached id is an object id within a set, and Clone makes the copy in the same set, so it
  // still names the same window.
  t->m_dwWindowId = m_dwWindowId;
  QvsCopyOverrides(m_overrides, &t->m_overrides);
  // Only this very group's copy is childless: groups copied inside it are whole.
  if (t_childlessCopyOf != this) CloneChildren(t);
}

std::unique_ptr<CQVSObject> CQVSDrawElementGroup::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementGroup>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSDrawElementGroup::CloneChildren(CQVSDrawElementGroup* target) {
  if (target == nullptr || target == this) return;
  // Each child's Clone is virtual and a nested group clones its own children through CopyTo, so
  // the whole subtree follows, in the same order. A child whose clone comes out null is skipped.
  for (CQVListNode* node = m_children.GetHead(); node != nullptr; node = node->GetNext()) {
    // Clones live outside any document: their ids come from the run-time space.
    auto clone = QvsOwnedAs<CQVSDrawElement>(QvsElementOf(node)->Clone(QVS_RUNTIME_OBJID));
    if (clone != nullptr) target->m_children.AddTail(std::move(clone));
  }
}

std::unique_ptr<CQVSDrawElementGroup> CQVSDrawElementGroup::CloneWithoutChildren() {
  // The previous mark is kept and put back, so a call made while another childless copy is under
  // way on this thread does not disturb it.
  const CQVSDrawElementGroup* outer = t_childlessCopyOf;
  t_childlessCopyOf = this;
  std::unique_ptr<CQVSObject> copy = Clone(0);
  t_childlessCopyOf = outer;
  return QvsOwnedAs<CQVSDrawElementGroup>(std::move(copy));
}

void CQVSDrawElementGroup::DeleteChildren() { QvsDeleteElementList(&m_children); }

// The pattern of the accessors below: the table function answers kQvsNoRow for a name it does not
// have, and only then is the base class asked. Other codes, errors included, are final.
int CQVSDrawElementGroup::GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) {
  const int code =
      QvsTableFlag(this, {kGroupRows<CQVSDrawElementGroup>, GroupBits, kGroupChanges}, name, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropFlag(name, bits, mask) : code;
}

int CQVSDrawElementGroup::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code =
      QvsTableMark(this, {kGroupRows<CQVSDrawElementGroup>, GroupBits, kGroupChanges}, name, false);
  return code == kQvsNoRow ? CQVSDrawElement::RemoveProp(name, origin, flags) : code;
}

int CQVSDrawElementGroup::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code =
      QvsTableMark(this, {kGroupRows<CQVSDrawElementGroup>, GroupBits, kGroupChanges}, name, true);
  return code == kQvsNoRow ? CQVSDrawElement::MarkPropSet(name, origin, flags) : code;
}

int CQVSDrawElementGroup::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits,
                                      ULONGLONG* mask) {
  const int code = QvsTableGetText(this, {kGroupRows<CQVSDrawElementGroup>, GroupBits, kGroupChanges}, name,
                                   out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementGroup::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, {kGroupRows<CQVSDrawElementGroup>, GroupBits, kGroupChanges}, name,
                                  out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropVar(name, out, bits, mask) : code;
}

int CQVSDrawElementGroup::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                      DWORD* flags) {
  // The row is looked up before anything is written because Write does not fall back to the base
  // class; it expects a name from this table.
  if (QvsFindProp(kGroupRows<CQVSDrawElementGroup>, name) == nullptr)
    return CQVSDrawElement::PutPropText(name, text, origin, flags);
  return Write(name, text, nullptr, flags);
}

int CQVSDrawElementGroup::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                     DWORD* flags) {
  if (QvsFindProp(kGroupRows<CQVSDrawElementGroup>, name) == nullptr)
    return CQVSDrawElement::PutPropVar(name, value, origin, flags);
  return Write(name, nullptr, value, flags);
}

// A non-null var selects the VARIANT route and text is then ignored; otherwise text is the value.
int CQVSDrawElementGroup::Write(const wchar_t* name, const wchar_t* text, const VARIANT* var, DWORD* flags) {
  if (Is(name, L"window")) {
    const wchar_t* value = var ? VarText(var) : text;
    // A VARIANT that holds no string, or a null text, leaves the window as it was and still
    // reports success.
    if (value == nullptr) return QVS_OK;
    SetWindowName(value);
    MarkLayoutChanged();  // the window's size is the group's fixed size
    if (flags) *flags |= 0x12;
    return QVS_OK;
  }
  const QvsPropTable table{kGroupRows<CQVSDrawElementGroup>, GroupBits, kGroupChanges};
  return var ? QvsTablePutVar(this, table, name, var, flags)
             : QvsTablePutText(this, table, name, text, flags);
}

void CQVSDrawElementGroup::SetWindowName(const wchar_t* name) { SetWindowName(CQVString(name ? name : L"")); }

// The set-bit goes on even for an empty name, so "window" counts as given while its id is 0.
void CQVSDrawElementGroup::SetWindowName(const CQVString& name) {
  m_strWindow = name;
  m_ullGroupBits |= QvsGroupProp::m_strWindow;
  // Zero also results when the set does not know the window yet; GetWindowId then tries again.
  m_dwWindowId = m_strWindow.IsEmpty() || m_pSet == nullptr ? 0 : m_pSet->FindWindowObjId(m_strWindow, L'c');
}

int CQVSDrawElementGroup::TogglePropValue(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  int* value = Is(name, L"check") ? &m_bCheck : Is(name, L"select") ? &m_bSelect : nullptr;
  if (value == nullptr) return CQVSDrawElement::TogglePropValue(name, origin, flags);
  *value = *value ? 0 : 1;
  // The bit is set whichever way the value flips: a check going from 1 to 0 still sets 0x8, so it
  // counts as given with the value 0.
  m_ullGroupBits |= Is(name, L"check") ? 0x8 : 0x10;
  if (flags) *flags |= 0x19;
  return QVS_OK;
}

int CQVSDrawElementGroup::GetFixedWidth(int* width) {
  // A fixed width of the element itself wins; the window definition is asked only when there is
  // none. GetFixedHeight follows the same order.
  if (CQVSDrawElement::GetFixedWidth(width)) return 1;
  return m_strWindow.IsEmpty() ? 0 : WindowDefSize(GetWindowDef(), false, width);
}

int CQVSDrawElementGroup::GetFixedHeight(int* height) {
  if (CQVSDrawElement::GetFixedHeight(height)) return 1;
  return m_strWindow.IsEmpty() ? 0 : WindowDefSize(GetWindowDef(), true, height);
}

// An id of 0 is not remembered as a failure: each call searches again while a name is present, so
// a window added to the set later is still found.
DWORD CQVSDrawElementGroup::GetWindowId() {
  if (m_dwWindowId == 0 && !m_strWindow.IsEmpty() && m_pSet != nullptr)
    m_dwWindowId = m_pSet->FindWindowObjId(m_strWindow, L'c');
  return m_dwWindowId;
}

CQVSObject* CQVSDrawElementGroup::GetWindowDef() {
  // Only the id is cached; the object is fetched from the set on each call, so no pointer to the
  // definition is held here.
  const DWORD id = GetWindowId();
  return id != 0 && m_pSet != nullptr ? m_pSet->FindObject(id) : nullptr;
}

CQVSDrawElement* CQVSDrawElementGroup::FindChild(const wchar_t* path, UINT type) {
  CQVMlogMethod trace(g_pQVMlog, L'T', L"CQVSDrawElementGroup::FindChild", __LINE__, this,
                      L"IN:path=%s,type=%d\n", path ? path : L"", static_cast<int>(type));
  const wchar_t* p = path ? path : L"";
  while (*p == L'\\' || *p == L'/') ++p;
  const wchar_t* end = p;
  while (*end != L'\0' && *end != L'\\' && *end != L'/') ++end;
  // For "\frame/title" the leading separator is skipped, first becomes "frame" and rest "title".
  // For "frame/" rest is empty, so the child "frame" itself is the answer.
  const CQVString first = CQVString(p).Prefix(static_cast<int>(end - p));
  const wchar_t* rest = *end != L'\0' ? end + 1 : end;

  for (CQVListNode* node = m_children.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSDrawElement* child = QvsElementOf(node);
    // Names compare without regard to case, and the first match decides. If the rest of the path
    // fails below it, a later sibling of the same name is not tried.
    if (wcscasecmp(child->GetName().GetString(), first.GetString()) != 0) continue;
    if (*rest == L'\0') {
      if (type != 0 && type == child->GetType())
        CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDrawElementGroup::FindChild", __LINE__,
                       L"success find element=%s,type=%d\n", first.GetString(), static_cast<int>(type));
      else
        CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementGroup::FindChild", __LINE__,
                       L"element type mismatch: element=%s,type=%d\n", first.GetString(),
                       static_cast<int>(type));
      return child;
    }
    auto* group = child->IsGroup() ? dynamic_cast<CQVSDrawElementGroup*>(child) : nullptr;
    if (group != nullptr) return group->FindChild(rest, type);
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementGroup::FindChild", __LINE__,
                   L"element type mismatch: element=%s not a group\n", first.GetString());
    return nullptr;
  }
  // Not among the children: the window definition the group shows answers for the whole path.
  if (auto* lookup = dynamic_cast<CQVSElementLookup*>(GetWindowDef()))
    return lookup->LookupElement(path, type);
  // Reached when no child has the name and there is no window definition that can look elements
  // up. A failed LookupElement returns its own result above.
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementGroup::FindChild", __LINE__,
                 L"element not find: element=%s,type=%d\n", path ? path : L"", static_cast<int>(type));
  return nullptr;
}
