// The tool bar and tab elements of an element tree, and the tool-bar item
// element (a group carrying a button's appearance).
#include <memory>

#include "skin/ctrlskins/shared_text.h"
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/ctrlskins/toolbar_skin_rows.h"

namespace {

using qvstoolbar::TabTable;

// Builds the tool bar, tab and tool-bar item elements, copies them and serves their properties by
// name. A tab asks its own property table first and hands a name without a row there (kQvsNoRow)
// to CQVSDrawElementToolbar; the item does the same with its table and CQVSDrawElementGroup.
// Copies run along the same chain, the base part first and the class's own data after it. Bits
// kept beside the fields mark the properties that are set, and the tables reach them through a
// function made for the class in question.
const QvsPropTable& ElemTabTable() { return TabTable<CQVSDrawElementTab, true>(); }

}  // namespace

// The table is instantiated per class because its bits function casts a plain CQVSObject to the
// class named here; with the info's table, an element's bits would be looked for at the wrong
// place.
const QvsPropTable& CQVSDrawElementToolbar::ToolbarTable() {
  return qvstoolbar::ToolbarTable<CQVSDrawElementToolbar>();
}

CQVSDrawElementToolbar::CQVSDrawElementToolbar(DWORD objId, CQVSSet* set)
    : CQVSDrawElementToolbar(kQvsTypeToolbarElm, objId, set, QvsSharedText<L"toolbar">()) {}

// Tab elements are built through here too, with their own type and tag name, so both kinds start
// with scrolling off in both directions.
CQVSDrawElementToolbar::CQVSDrawElementToolbar(UINT type, DWORD objId, CQVSSet* set, const CQVString& tagName)
    : CQVSKindElement(type, objId, set, tagName) {
  m_bEnableHScroll = 0;
  m_bEnableVScroll = 0;
}

// Clone gets its empty object here. A derived class that did not override this would be cloned as
// a plain tool bar and lose its own data.
std::unique_ptr<CQVSDrawElementToolbar> CQVSDrawElementToolbar::NewSame(DWORD objId) const {
  return std::make_unique<CQVSDrawElementToolbar>(objId, m_pSet);
}

// A null target, one of another class and the element itself are left untouched. The base calls
// must stay qualified: a plain CopyTo would dispatch back to this override and recurse without
// end.
void CQVSDrawElementToolbar::CopyTo(CQVSObject* target) {
  auto* toolbar = dynamic_cast<CQVSDrawElementToolbar*>(target);
  if (toolbar == nullptr || toolbar == this) return;
  CQVSKindElement::CopyTo(toolbar);
  CQVSToolbarInfoData::CopyTo(toolbar);
}

// NewSame picks the class and the virtual CopyTo fills it, so a tab cloned through this method
// comes out as a tab with its tab data.
std::unique_ptr<CQVSObject> CQVSDrawElementToolbar::Clone(DWORD newObjId) {
  std::unique_ptr<CQVSDrawElementToolbar> clone = NewSame(newObjId);
  CopyTo(clone.get());
  return clone;
}

// The tab element: a tool bar in tab mode; the tab rows come first.
CQVSDrawElementTab::CQVSDrawElementTab(DWORD objId, CQVSSet* set)
    : CQVSDrawElementToolbar(kQvsTypeTabElm, objId, set, QvsSharedText<L"tabctrl">()) {
  m_bTabMode = 1;
}

std::unique_ptr<CQVSDrawElementToolbar> CQVSDrawElementTab::NewSame(DWORD objId) const {
  return std::make_unique<CQVSDrawElementTab>(objId, m_pSet);
}

// Checks for a tab first, so a plain tool bar as target gets nothing, not even the part both
// classes share.
void CQVSDrawElementTab::CopyTo(CQVSObject* target) {
  auto* tab = dynamic_cast<CQVSDrawElementTab*>(target);
  if (tab == nullptr || tab == this) return;
  CQVSDrawElementToolbar::CopyTo(tab);
  CQVSTabInfoData::CopyTo(tab);
}

// Passes false to QvsTableMark where MarkPropSet passes true. A name found among the tab rows
// reports flags 0, whatever kTabFlags holds for it; flags may be null.
int CQVSDrawElementTab::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, ElemTabTable(), name, false);
  if (code == kQvsNoRow) return CQVSDrawElementToolbar::RemoveProp(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSDrawElementTab::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, ElemTabTable(), name, true);
  if (code == kQvsNoRow) return CQVSDrawElementToolbar::MarkPropSet(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

// Only kQvsNoRow leads on to the base class. Another code, a failure included, is final and goes
// straight back to the caller.
int CQVSDrawElementTab::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsKindGetText(this, ElemTabTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementToolbar::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementTab::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsKindGetVar(this, ElemTabTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementToolbar::GetPropVar(name, out, bits, mask) : code;
}

// origin matters on the fallback path alone; the table call takes no such argument.
int CQVSDrawElementTab::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                    DWORD* flags) {
  const int code = QvsTablePutText(this, ElemTabTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSDrawElementToolbar::PutPropText(name, text, origin, flags) : code;
}

int CQVSDrawElementTab::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                   DWORD* flags) {
  // A null value skips the tab table even if the name has a row there, so the base class decides
  // the result.
  if (value == nullptr) return CQVSDrawElementToolbar::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, ElemTabTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSDrawElementToolbar::PutPropVar(name, value, origin, flags) : code;
}

// The tool-bar item element.
namespace {

using I = CQVSDrawElementToolbarItem;
// The cast is unchecked, so the item table may be applied to tool-bar items and classes derived
// from them, nothing else.
ULONGLONG* ItemBits(CQVSObject* o) { return &static_cast<I*>(o)->m_ullItemBits; }

// Change index = row.
const DWORD kItemFlags[] = {0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0, 0, 0, 0, 0x1B, 0};
// Rows and kItemFlags must grow together. The row with change index 10 reads 0x1B; a row inserted
// ahead of it without a new flag entry would push it to index 11, where it would read 0.
QVS_PROP_ROWS(kItemRows, QVS_TOOLBAR_ITEM_ELEMENT_PROPS)

}  // namespace

const QvsPropTable& CQVSDrawElementToolbarItem::ItemTable() {
  static const QvsPropTable table{kItemRows<I>, ItemBits, kItemFlags};
  return table;
}

CQVSDrawElementToolbarItem::CQVSDrawElementToolbarItem(DWORD objId, CQVSSet* set)
    : CQVSDrawElementGroup(kQvsTypeToolbarItemElm, objId, set) {}

// Unlike the tool bar's copy, this one runs the group's copy before checking the type, so a target
// that is not an item still goes through that part.
void CQVSDrawElementToolbarItem::CopyTo(CQVSObject* target) {
  CQVSDrawElementGroup::CopyTo(target);
  auto* item = dynamic_cast<CQVSDrawElementToolbarItem*>(target);
  if (item == nullptr || item == this) return;
  // The bits replace the target's, so a property not set here ends up not set there either. A new
  // item field needs its own line below, or Clone drops it.
  item->m_ullItemBits = m_ullItemBits;
  item->m_nItemType = m_nItemType;
  item->m_strTextElement = m_strTextElement;
  item->m_strIconElement = m_strIconElement;
  item->m_strIcon = m_strIcon;
  item->m_strSelectIcon = m_strSelectIcon;
  item->m_strDisableIcon = m_strDisableIcon;
  item->m_strPopCmd = m_strPopCmd;
  item->m_strTabElement = m_strTabElement;
  item->m_strTabElementWnd = m_strTabElementWnd;
  item->m_strTabElementWndless = m_strTabElementWndless;
  item->m_strCloseElement = m_strCloseElement;
  item->m_bItemSelect = m_bItemSelect;
}

// Makes the item class directly, without a NewSame step, so a class derived from the item needs
// its own Clone.
std::unique_ptr<CQVSObject> CQVSDrawElementToolbarItem::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementToolbarItem>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementToolbarItem::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, ItemTable(), name, false);
  if (code == kQvsNoRow) return CQVSDrawElementGroup::RemoveProp(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSDrawElementToolbarItem::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, ItemTable(), name, true);
  if (code == kQvsNoRow) return CQVSDrawElementGroup::MarkPropSet(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSDrawElementToolbarItem::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits,
                                            ULONGLONG* mask) {
  const int code = QvsTableGetText(this, ItemTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementGroup::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementToolbarItem::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits,
                                           ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, ItemTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementGroup::GetPropVar(name, out, bits, mask) : code;
}

int CQVSDrawElementToolbarItem::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                            DWORD* flags) {
  const int code = QvsTablePutText(this, ItemTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSDrawElementGroup::PutPropText(name, text, origin, flags) : code;
}

int CQVSDrawElementToolbarItem::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                           DWORD* flags) {
  // As in the tab element, a null value bypasses the own table and is left to the base class, here
  // the group.
  if (value == nullptr) return CQVSDrawElementGroup::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, ItemTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSDrawElementGroup::PutPropVar(name, value, origin, flags) : code;
}
