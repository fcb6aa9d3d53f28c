// The control info: construction, its element list and element search, copying,
// inheritance along "derive" and applying a control element's settings.
#include "skin/ctrlskins/ctrl_skin.h"

#include <cwchar>
#include <memory>
#include <utility>

#include "skin/elements/draw_ctrl.h"
#include "skin/elements/draw_element.h"
#include "skin/elements/draw_group.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Control data that inheritance carries: every field but "scrollmode",
// "enablehscroll" and "enablevscroll" (high 0x4, 0x10, 0x20).
constexpr DWORD kInheritLow = 0xFFFFFFFFu;
// These are "type", "derive", "colorstyle" and "disablecommandnotify", 0xC3 together. A new
// property in the high word is not inherited until its bit is added here.
constexpr DWORD kInheritHigh = 0x1 | 0x2 | 0x40 | 0x80;

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

}  // namespace

CQVSCtrl::CQVSCtrl(DWORD objId, CQVSSet* set) : CQVSCtrl(kQvsTypeOtherCtrl, objId, set) {}

CQVSCtrl::CQVSCtrl(UINT type, DWORD objId, CQVSSet* set)
    : CQVSObject(type, objId, set), CQVSCtrlInfoData(set) {}

CQVSCtrl::~CQVSCtrl() { QvsDeleteElementList(&m_elements); }

void CQVSCtrl::AddElement(CQVSDrawElement* element) {
  if (element != nullptr) m_elements.AddTail(element);
}

// Appends to the target's list without emptying it, so elements already there stay in front, and a
// second call adds a second set of clones.
void CQVSCtrl::CloneElementsTo(CQVSCtrl* target) const {
  for (CQVListNode* node = m_elements.GetHead(); node != nullptr; node = node->GetNext()) {
    // Clones have no document part: their ids come from the run-time space.
    auto copy = QvsOwnedAs<CQVSDrawElement>(QvsElementOf(node)->Clone(QVS_RUNTIME_OBJID));
    // A copy that comes back null is left out, so the target can receive fewer elements than this
    // info has.
    if (copy != nullptr) target->m_elements.AddTail(std::move(copy));
  }
}

// The document positions m_dwPropPos and m_dwInfoPos are not copied, as they describe where this
// info stands in its own document.
void CQVSCtrl::CopyTo(CQVSObject* target) {
  auto* ctrl = dynamic_cast<CQVSCtrl*>(target);
  if (ctrl == nullptr || ctrl == this) return;
  CQVSObject::CopyTo(ctrl);
  CQVSCtrlInfoData::CopyTo(ctrl);
  ctrl->m_nSysCursor = m_nSysCursor;
  CloneElementsTo(ctrl);
}

std::unique_ptr<CQVSObject> CQVSCtrl::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSCtrl>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

// Fills only the gaps: whatever the target has set itself wins over this info's value.
void CQVSCtrl::InheritTo(CQVSObject* target) {
  auto* ctrl = dynamic_cast<CQVSCtrl*>(target);
  if (ctrl == nullptr || ctrl == this) return;
  CQVSObject::InheritTo(ctrl);
  // With 0x11000 here (cursor and font) and 0x10000 in the target (font), 0x1000 remains and only
  // the cursor is copied.
  const ULONGLONG take = m_ullInfoBits & ~ctrl->m_ullInfoBits;
  const DWORD low = static_cast<DWORD>(take) & kInheritLow;
  const DWORD high = static_cast<DWORD>(take >> 32) & kInheritHigh;
  if (low != 0 || high != 0) CopySetTo(ctrl, low, high);
  // The target resolves a copied name on first use.
  if (low & 0x1000) {
    // CopySetTo carried this info's resolved cursor id over, so it has to be dropped here,
    // together with the system cursor index.
    ctrl->m_dwCtlCursorId = 0;
    ctrl->m_nSysCursor = -1;
  }
  // The clones land behind the target's own elements. FindElement takes the first match, so an own
  // element hides an inherited one with the same id.
  CloneElementsTo(ctrl);
}

// Works the other way round from InheritTo: the element's set fields overwrite this info's, even
// those already set here.
void CQVSCtrl::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  if (element == nullptr) return;
  const CQVSCtrlInfoData& data = *element;
  data.CopySetTo(this, static_cast<DWORD>(data.m_ullInfoBits), static_cast<DWORD>(data.m_ullInfoBits >> 32));
  // The system cursor index lies outside CQVSCtrlInfoData, so CopySetTo cannot reset it.
  if (data.m_ullInfoBits & QvsCtrlDataProp::m_strCtlCursor) m_nSysCursor = -1;
}

// Matches the first path segment among the top-level elements and hands the remainder to the group
// found. For "/Group/button", p points at "Group", length is 5 and rest is "button".
CQVSDrawElement* CQVSCtrl::FindElement(const wchar_t* path, UINT type) {
  const wchar_t* whole = path ? path : L"";
  CQVMlogMethod trace(g_pQVMlog, L'D', L"CQVSCtrl::FindElement", __LINE__, this, L"IN:path=%s,type=%d\n",
                      whole, static_cast<int>(type));
  const wchar_t* p = whole;
  while (IsSeparator(*p)) ++p;
  const wchar_t* end = p;
  while (*end != L'\0' && !IsSeparator(*end)) ++end;
  const size_t length = static_cast<size_t>(end - p);
  const wchar_t* rest = *end != L'\0' ? end + 1 : end;

  CQVSDrawElement* found = nullptr;
  for (CQVListNode* node = m_elements.GetHead(); node != nullptr; node = node->GetNext()) {
    // The named copy keeps the text alive while id points into it.
    const CQVString idText = QvsElementOf(node)->GetId();
    const wchar_t* id = idText.GetString();
    // Comparing lengths first stops a prefix from matching, such as "btn" against "btnOk"; case is
    // ignored.
    if (wcslen(id) == length && wcsncasecmp(id, p, length) == 0) {
      found = QvsElementOf(node);
      break;
    }
  }
  if (found == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrl::FindElement", __LINE__,
                   L"element not find: element=%s,type=%d\n", whole, static_cast<int>(type));
    return nullptr;
  }
  if (*rest == L'\0') {
    // The type only selects the log message here; the element found is returned either way.
    if (type != 0 && type == found->GetType()) {
      CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSCtrl::FindElement", __LINE__,
                     L"success find element=%s,type=%d\n", found->GetId().GetString(),
                     static_cast<int>(type));
    } else {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrl::FindElement", __LINE__,
                     L"element type mismatch: element=%s,type=%d\n", found->GetId().GetString(),
                     static_cast<int>(type));
    }
    return found;
  }
  // More segments follow, so the element has to be a group; otherwise the search ends with null.
  auto* group = found->IsGroup() ? dynamic_cast<CQVSDrawElementGroup*>(found) : nullptr;
  if (group == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrl::FindElement", __LINE__,
                   L"element type mismatch: element=%s not a group\n", found->GetId().GetString());
    return nullptr;
  }
  return group->FindChild(rest, type);
}

CQVSDrawElement* CQVSCtrl::LookupElement(const wchar_t* name, DWORD flags) {
  return FindElement(name, static_cast<UINT>(flags));
}

CQVSCtrlRoot::CQVSCtrlRoot(DWORD objId, CQVSSet* set) : CQVSCtrl(kQvsTypeCtrlRoot, objId, set) {
  static const CQVString kId(L"Controls");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}

CQVSOtherCtrl::CQVSOtherCtrl(DWORD objId, CQVSSet* set) : CQVSCtrl(kQvsTypeOtherCtrlRoot, objId, set) {
  static const CQVString kId(L"Other Controls");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
