// The tool bar and tab control infos with their roots: copies, inheritance,
// properties by name, element settings and the button template look-up.
#include <algorithm>
#include <memory>
#include <vector>

#include "skin/ctrlskins/shared_text.h"
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/ctrlskins/toolbar_skin_rows.h"
#include "skin/toolkit/skin_log.h"

namespace qvstoolbar {

// Copies, inherits and looks up the settings of tool bar and tab control infos, merges in what an
// element has set, and finds the element that serves as button template. Tabs extend tool bars:
// they deal with the tab data and pass the rest to CQVSToolbarInfo. The space functions serve the
// "itemspace" row and keep its scaled copy in step with the plain value. FindItemTemplateId
// follows derive names from info to info and stores the id on the info that supplied it.
const DWORD kToolbarFlags[] = {0x1B, 0x1B, 0x1B, 0x1B, 0x10, 0x10, 0x10, 0x1B, 0x1B, 0x1B, 0x1B};
// Shared by the info's and the element's tab tables, although "onchange" is a row of the element's
// alone; a change index must therefore lead to the same entry from both row lists.
const DWORD kTabFlags[] = {0x1B, 0x1B, 0x1B, 0x1B, 0x10, 0, 0, 0, 0};

// Reads the plain value, not the scaled one, so a caller gets back the number in the unit it is
// written in.
int GetSpaceVar(CQVSObject* object, UINT kind, void* member, VARIANT* out) {
  return QvsGetMemberProp(object, kind, &static_cast<CQVSSizeValue*>(member)->m_value, out);
}

int GetSpaceText(CQVSObject* object, UINT kind, void* member, CQVString* out) {
  return QvsGetMemberProp(object, kind, &static_cast<CQVSSizeValue*>(member)->m_value, out);
}

// Kept in one step because m_scaled is derived from m_value. It is recomputed whatever the code
// says, from the value the member holds after the call, so the pair agrees after a refused write
// too.
int PutSpaceVar(CQVSObject* object, UINT kind, void* member, const VARIANT* value, ULONGLONG* bits,
                DWORD maskLow, DWORD maskHigh) {
  auto* space = static_cast<CQVSSizeValue*>(member);
  const int code = QvsSetMemberProp(nullptr, object, kind, &space->m_value, value, bits, maskLow, maskHigh);
  space->m_scaled = QvsScaleX(space->m_value);
  return code;
}

int PutSpaceText(CQVSObject* object, UINT kind, void* member, const wchar_t* text, ULONGLONG* bits,
                 DWORD maskLow, DWORD maskHigh) {
  auto* space = static_cast<CQVSSizeValue*>(member);
  const int code = QvsSetMemberProp(nullptr, object, kind, &space->m_value, text, bits, maskLow, maskHigh);
  space->m_scaled = QvsScaleX(space->m_value);
  return code;
}

}  // namespace qvstoolbar

using qvstoolbar::TabTable;

const QvsPropTable& CQVSToolbarInfo::ToolbarTable() { return qvstoolbar::ToolbarTable<CQVSToolbarInfo>(); }

CQVSToolbarInfo::CQVSToolbarInfo(DWORD objId, CQVSSet* set)
    : CQVSToolbarInfo(kQvsTypeToolbarInfo, objId, set) {}

CQVSToolbarInfo::CQVSToolbarInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"toolbar">()) {}

// Passes m_nType on instead of the fixed info type, so the copy carries the type number of its
// source.
std::unique_ptr<CQVSToolbarInfo> CQVSToolbarInfo::NewSame(DWORD objId) const {
  return std::make_unique<CQVSToolbarInfo>(m_nType, objId, m_pSet);
}

void CQVSToolbarInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSToolbarInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSToolbarInfoData::CopyTo(info);
}

std::unique_ptr<CQVSObject> CQVSToolbarInfo::Clone(DWORD newObjId) {
  std::unique_ptr<CQVSToolbarInfo> clone = NewSame(newObjId);
  CopyTo(clone.get());
  return clone;
}

// The base part runs before the target's class is checked. A tab info as target passes the cast as
// well and receives the tool bar settings.
void CQVSToolbarInfo::InheritTo(CQVSObject* target) {
  CQVSCtrl::InheritTo(target);
  // The tab data is never inherited.
  if (auto* info = dynamic_cast<CQVSToolbarInfo*>(target); info != nullptr && info != this)
    InheritSetProps(info);
}

// Despite the name, the tool bar settings flow from the element into this info: ApplySetProps is
// called on the element with this as target, limited to the properties set on the element.
void CQVSToolbarInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  if (auto* toolbar = dynamic_cast<CQVSDrawElementToolbar*>(element))
    toolbar->ApplySetProps(this, toolbar->m_ullToolbarBits);
}

// Returns the object id of the push-button or popup template, or 0 if the derive chain yields
// none. Say A names no template and derives from B, which names "#btn": A is passed over, "btn" is
// found and its id is stored on B. A later call on A walks to B again and takes the id from there.
DWORD CQVSToolbarInfo::FindItemTemplateId(int kind) {
  const bool popup = kind == QVS_TBI_PUSHPOP;
  std::vector<CQVSToolbarInfo*> visited;
  for (CQVSToolbarInfo* info = this; info != nullptr;) {
    // A derive chain that comes back to an info already asked stops there.
    if (std::find(visited.begin(), visited.end(), info) != visited.end()) return 0;
    visited.push_back(info);
    DWORD& cache = popup ? info->m_dwPopupItemTemplateId : info->m_dwItemTemplateId;
    // 0 stands for not resolved yet, so a failed look-up is not remembered; it is tried and logged
    // again on the next call.
    if (cache != 0) return cache;
    const CQVString& name = popup ? info->m_strPopupItemTemplate : info->m_strItemTemplate;
    if (!name.IsEmpty()) {
      const wchar_t* text = name.GetString();
      // One leading '#' is dropped before the search. Reading the first character relies on the
      // IsEmpty check above.
      if (*text == L'#') ++text;
      if (CQVSDrawElement* found = m_pSet->FindCtrlElement(info, text, 0)) {
        cache = found->GetObjId();
        return cache;
      }
      // A name that cannot be found is logged but does not end the search; the info it derives
      // from is asked next.
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSToolbarInfo::FindItemTemplateId", __LINE__,
                     popup ? L"cannot find popup item template:template=%s\n"
                           : L"cannot find item template:template=%s\n",
                     name.GetString());
    }
    if (info->m_strDerive.IsEmpty()) return 0;
    // The cast gives null for an object that is not a tool bar info, which ends the loop with 0.
    info = dynamic_cast<CQVSToolbarInfo*>(m_pSet->FindObject(m_pSet->FindObjectId(8, info->m_strDerive)));
  }
  return 0;
}

CQVSToolbarRoot::CQVSToolbarRoot(DWORD objId, CQVSSet* set)
    : CQVSToolbarInfo(kQvsTypeToolbarRoot, objId, set) {
  static const CQVString kId(L"Toolbar");  // one text for every document's section
  // Id and name get the same fixed text, so the root goes by "Toolbar" under both.
  SetIdText(kId);
  SetNameText(kId);
}

// Tabs: the tab rows first, then the tool bar's.
CQVSTabInfo::CQVSTabInfo(DWORD objId, CQVSSet* set) : CQVSTabInfo(kQvsTypeTabInfo, objId, set) {}

CQVSTabInfo::CQVSTabInfo(UINT type, DWORD objId, CQVSSet* set) : CQVSToolbarInfo(type, objId, set) {
  // The tool bar constructor has already passed "toolbar" to its base, so the type text is
  // replaced afterwards.
  m_strType = QvsSharedText<L"tabctrl">();
}

std::unique_ptr<CQVSToolbarInfo> CQVSTabInfo::NewSame(DWORD objId) const {
  return std::make_unique<CQVSTabInfo>(m_nType, objId, m_pSet);
}

void CQVSTabInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSTabInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSToolbarInfo::CopyTo(info);
  CQVSTabInfoData::CopyTo(info);
  // Copied by the info itself, next to the shared tab data; the tab element's CopyTo has no
  // counterpart.
  info->m_dwTabInfoPos = m_dwTabInfoPos;
}

void CQVSTabInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSToolbarInfo::CopyInfoDataTo(element);
  // ApplySetProps is qualified because the tab element also has the tool bar data's method of that
  // name. As there, the element is the source and this info the target.
  if (auto* tab = dynamic_cast<CQVSDrawElementTab*>(element))
    tab->CQVSTabInfoData::ApplySetProps(this, tab->m_ullTabBits);
}

namespace {
const QvsPropTable& InfoTabTable() { return TabTable<CQVSTabInfo, false>(); }
}  // namespace

// With no row in the tab table, the base sets both code and flags; flags is zeroed here just for a
// tab row.
int CQVSTabInfo::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, InfoTabTable(), name, false);
  if (code == kQvsNoRow) return CQVSToolbarInfo::RemoveProp(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSTabInfo::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, InfoTabTable(), name, true);
  if (code == kQvsNoRow) return CQVSToolbarInfo::MarkPropSet(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSTabInfo::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsKindGetText(this, InfoTabTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSToolbarInfo::GetPropText(name, out, bits, mask) : code;
}

int CQVSTabInfo::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsKindGetVar(this, InfoTabTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSToolbarInfo::GetPropVar(name, out, bits, mask) : code;
}

// The fallback stays a query as well: it goes to the base's QueryPropText, not to GetPropText.
int CQVSTabInfo::QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QueryTableText(InfoTabTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSToolbarInfo::QueryPropText(name, out, bits, mask) : code;
}

int CQVSTabInfo::QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QueryTableVar(InfoTabTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSToolbarInfo::QueryPropVar(name, out, bits, mask) : code;
}

int CQVSTabInfo::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTablePutText(this, InfoTabTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSToolbarInfo::PutPropText(name, text, origin, flags) : code;
}

int CQVSTabInfo::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  // Null is left to the tool bar info before the tab rows are consulted, even for a tab property.
  if (value == nullptr) return CQVSToolbarInfo::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, InfoTabTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSToolbarInfo::PutPropVar(name, value, origin, flags) : code;
}

CQVSTabCtrlRoot::CQVSTabCtrlRoot(DWORD objId, CQVSSet* set) : CQVSTabInfo(kQvsTypeTabRoot, objId, set) {
  static const CQVString kId(L"TabCtrl");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
