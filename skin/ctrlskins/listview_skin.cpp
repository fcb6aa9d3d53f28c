// The list data, the list view control info with its own writers, and its root.
#include "skin/ctrlskins/listview_skin.h"

#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"

// Keeps a list view's settings with its columns and items, and lets a window info take them by
// name, by full copy or from an element. A write by name tries the table here first and goes on to
// the base control when the name has no row. Bits in m_ullListViewBits tell settings that were
// given from plain defaults, and the transfer from an element picks its fields by them. Both ways
// of copying append columns and items, so a target meant to match its source must start with empty
// lists.
CQVSListViewInfoData::CQVSListViewInfoData() {
  m_itemWidth.m_scaled = 32;
  m_itemHeight.m_scaled = 32;
}

CQVSListViewInfoData::~CQVSListViewInfoData() { FreeItems(); }

// Empties the two lists but leaves the bits, sizes, templates and mode as they are.
void CQVSListViewInfoData::FreeItems() {
  m_columns.DeleteAll();
  m_items.DeleteAll();
}

void CQVSListViewInfoData::CopyTo(CQVSListViewInfoData* target) const {
  // The self check matters for the lists too: appending a list to itself would double it.
  if (target == nullptr || target == this) return;
  // The bits are overwritten, not merged, so a mark the source lacks is gone from the target as
  // well.
  target->m_ullListViewBits = m_ullListViewBits;
  target->m_itemWidth = m_itemWidth;
  target->m_itemHeight = m_itemHeight;
  target->m_strItemTemplate = m_strItemTemplate;
  target->m_dwItemTemplateId = m_dwItemTemplateId;
  target->m_strColumnTemplate = m_strColumnTemplate;
  target->m_dwColumnTemplateId = m_dwColumnTemplateId;
  target->m_nMode = m_nMode;
  target->m_bSingleSelection = m_bSingleSelection;
  target->m_strHeader = m_strHeader;
  // Appended, not replaced: a target with 2 columns that receives 3 ends up with 5.
  QvsAppendItemCopies<CQVSListViewColumn>(m_columns, &target->m_columns);
  QvsAppendItemCopies<CQVSListViewItemInfo>(m_items, &target->m_items);
}

void CQVSListViewInfoData::ApplySetProps(CQVSListViewInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  // Each wanted field is assigned and its bit is OR-ed into the target, so marks the target
  // already had survive.
  const QvsMarkedCopy apply(bits, &target->m_ullListViewBits);
  apply(QvsListViewProp::m_itemWidth, [&] { target->m_itemWidth = m_itemWidth; });
  apply(QvsListViewProp::m_itemHeight, [&] { target->m_itemHeight = m_itemHeight; });
  apply(QvsListViewProp::m_strItemTemplate, [&] { target->m_strItemTemplate = m_strItemTemplate; });
  apply(QvsListViewProp::m_strColumnTemplate, [&] { target->m_strColumnTemplate = m_strColumnTemplate; });
  apply(QvsListViewProp::m_nMode, [&] { target->m_nMode = m_nMode; });
  apply(QvsListViewProp::m_bSingleSelection, [&] { target->m_bSingleSelection = m_bSingleSelection; });
  apply(QvsListViewProp::m_strHeader, [&] { target->m_strHeader = m_strHeader; });
  // No bit stands for the lists, so even a call with bits 0 adds them, and a second call adds them
  // again.
  QvsAppendItemCopies<CQVSListViewColumn>(m_columns, &target->m_columns);
  QvsAppendItemCopies<CQVSListViewItemInfo>(m_items, &target->m_items);
}

namespace {

using LV = CQVSListView;
// The cast must go through the list view class: the bits sit in its second base, and the cast
// supplies the pointer adjustment. The object must therefore really be a CQVSListView.
ULONGLONG* ListViewBits(CQVSObject* o) { return &static_cast<LV*>(o)->m_ullListViewBits; }

// "mode": a name of the list, or "list" unmarked for anything else.
int PutModeText(CQVSObject*, UINT, void* member, const wchar_t* text, ULONGLONG* bits, DWORD maskLow,
                DWORD maskHigh) {
  // A negative index means the name is unknown. The call still succeeds, and a mark from an
  // earlier write stays, since nothing here clears bits.
  const int index = QvsParseEnum(QVS_PT_LISTMODE, text);
  *static_cast<int*>(member) = index >= 0 ? index : QVS_LIST_LIST;
  if (index >= 0) QvsMark(bits, maskLow, maskHigh);
  return QVS_OK;
}

// Only a text converts; a number stores "list" unmarked.
int PutModeVar(CQVSObject* object, UINT kind, void* member, const VARIANT* value, ULONGLONG* bits,
               DWORD maskLow, DWORD maskHigh) {
  // A VT_I4 holding 2 thus stores QVS_LIST_LIST, not QVS_LIST_REPORT.
  if (value->vt != VT_BSTR) {
    *static_cast<int*>(member) = QVS_LIST_LIST;
    return QVS_OK;
  }
  // A null BSTR counts as an empty string by COM convention, so it is replaced before parsing.
  const wchar_t* text = value->bstrVal ? value->bstrVal : L"";
  return PutModeText(object, kind, member, text, bits, maskLow, maskHigh);
}

// "singleselection": any text but "false" selects one; only a non-empty text marks.
int PutSelectionText(CQVSObject*, UINT, void* member, const wchar_t* text, ULONGLONG* bits, DWORD maskLow,
                     DWORD maskHigh) {
  // Empty text stores 1 unmarked and "false" stores 0 marked; a text the parser answers with a
  // negative value stores 1, yet is marked.
  if (!QvsIsEmpty(text)) QvsMark(bits, maskLow, maskHigh);
  const int value = QvsIsEmpty(text) ? -1 : QvsParseBool(text);
  *static_cast<int*>(member) = value >= 0 ? value : 1;
  return QVS_OK;
}

#define QVS_WRITE_ROW(name, mask, field, kind, change, putVar, putText) \
  { name, 0, mask, 0, QVS_MEMBER(LV, field), kind, change, nullptr, nullptr, putVar, putText, 0 }

// The info's writers only; a read of these names is the base control's.
const DWORD kFlags[] = {0, 0x1B};
// A name without a row, such as "columntemplate", makes the table functions answer kQvsNoRow,
// which sends the write to the base control.
const QVS_PROPERTY kWriteRows[] = {
    QVS_PROP(L"itemwidth", static_cast<DWORD>(QvsListViewProp::m_itemWidth), LV, m_itemWidth, QVS_PT_HSIZE,
             1),
    QVS_PROP(L"itemheight", static_cast<DWORD>(QvsListViewProp::m_itemHeight), LV, m_itemHeight, QVS_PT_VSIZE,
             1),
    QVS_PROP(L"itemtemplate", static_cast<DWORD>(QvsListViewProp::m_strItemTemplate), LV, m_strItemTemplate,
             VT_BSTR, 1),
    QVS_WRITE_ROW(L"singleselection", static_cast<DWORD>(QvsListViewProp::m_bSingleSelection),
                  m_bSingleSelection, VT_BOOL, 1, nullptr, PutSelectionText),
    QVS_WRITE_ROW(L"mode", static_cast<DWORD>(QvsListViewProp::m_nMode), m_nMode, QVS_PT_LISTMODE, 1,
                  PutModeVar, PutModeText),
    QVS_PROP(L"header", static_cast<DWORD>(QvsListViewProp::m_strHeader), LV, m_strHeader, VT_BSTR, 0),
    QVS_PROP_END,
};
#undef QVS_WRITE_ROW

// Built on the first call and shared by all list view infos; the object being written is passed
// separately.
const QvsPropTable& WriteTable() {
  static const QvsPropTable table{kWriteRows, ListViewBits, kFlags};
  return table;
}

}  // namespace

CQVSListView::CQVSListView(DWORD objId, CQVSSet* set) : CQVSListView(kQvsTypeListView, objId, set) {}

// Takes the type as a parameter so that the root and Clone can pass their own value while the type
// text stays "listview".
CQVSListView::CQVSListView(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"listview">();
}

void CQVSListView::CopyTo(CQVSObject* target) {
  // Null and objects of another kind both fail the cast and are left untouched.
  auto* info = dynamic_cast<CQVSListView*>(target);
  if (info == nullptr || info == this) return;
  // The base part and the list data are copied by qualified calls; an unqualified virtual call
  // would come back to this method.
  CQVSCtrl::CopyTo(info);
  CQVSListViewInfoData::CopyTo(info);
}

// Passes m_nType on, so a clone of the root keeps the root's type number though its class is
// CQVSListView. The new object's lists are empty, so appending gives an exact set.
std::unique_ptr<CQVSObject> CQVSListView::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSListView>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

// The list data flows from the element into this info: the element's own bits select what
// overrides the values here, and its columns and items are added behind those already present.
void CQVSListView::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  if (auto* list = dynamic_cast<CQVSDrawElementListView*>(element))
    list->ApplySetProps(this, list->m_ullListViewBits);
}

int CQVSListView::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTablePutText(this, WriteTable(), name, text, flags);
  // Just kQvsNoRow falls through; any other code, failures included, is the final answer.
  return code == kQvsNoRow ? CQVSCtrl::PutPropText(name, text, origin, flags) : code;
}

int CQVSListView::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  // PutModeVar reads value->vt without a check, so a null value must not reach the table.
  if (value == nullptr) return CQVSCtrl::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, WriteTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSCtrl::PutPropVar(name, value, origin, flags) : code;
}

CQVSListViewRoot::CQVSListViewRoot(DWORD objId, CQVSSet* set)
    : CQVSListView(kQvsTypeListViewRoot, objId, set) {
  static const CQVString kId(L"ListViews");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
