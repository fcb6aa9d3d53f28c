// Reading the tool bar and tab data: a "toolbar" or "tabctrl" window's
// "tbinfo", "tabinfo" and "tbitem" children, the "toolbar" and "tab" elements
// of an element tree, and the "tbitemelm" button templates.
#include <cwchar>

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/loader/bar_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

namespace {

// "push", "pushpop", "separator" (any case); -1 for any other text.
int ParseItemType(const wchar_t* text) {
  // The position in this table is the value stored as the item type, so "pushpop" gives 1 and
  // "separator" 2. Changing the order changes the meaning of each loaded type.
  static const wchar_t* const kNames[] = {L"push", L"pushpop", L"separator"};
  for (int i = 0; i < 3; ++i) {
    if (wcscasecmp(text, kNames[i]) == 0) return i;
  }
  return -1;
}

// Absent or empty text leaves both the field and its bit alone, so a value set earlier stays. Any
// other text is marked, whatever QvsParsePos makes of it. The text is dereferenced unchecked, so
// Get has to give an empty string, not null, for a missing attribute.
void ReadPos(const QvsChildAttrs& attrs, QvsAttrName name, CQVSPosValue* field, bool vertical,
             ULONGLONG* bits, ULONGLONG bit) {
  const wchar_t* text = attrs.Get(name);
  if (*text == L'\0') return;
  QvsParsePos(field, text, vertical);
  *bits |= bit;
}

// Not empty: mark, and only "true" (any case) is true. Absent or empty: false, unmarked.
void ReadStrictTrue(const QvsChildAttrs& attrs, QvsAttrName name, int* field, ULONGLONG* bits,
                    ULONGLONG bit) {
  const wchar_t* text = attrs.Get(name);
  *field = QvsParseBool(text) == 1 ? 1 : 0;
  // The bit tells a written "false" from a missing attribute: both store 0, but only the first is
  // marked.
  if (*text != L'\0') *bits |= bit;
}

// Fills one item from the attributes of a single "tbitem" node. The bits record which attributes
// were given, so a field left at its initial value can be told from one that was read.
void ReadToolbarItem(const QvsChildAttrs& attrs, CQVSToolbarItemInfo* item) {
  ULONGLONG* bits = &item->m_ullBits;
  // An absent or unknown type keeps the value the item already has and sets no bit. Numbers are
  // not accepted here, unlike in LoadToolbarItemElement.
  const int type = ParseItemType(attrs.Get(L"type"));
  if (type >= 0) {
    item->m_nType = type;
    *bits |= QvsToolbarItemProp::m_nType;
  }
  // The flag picks the axis: false reads a horizontal size, true a vertical one.
  attrs.Size(L"width", &item->m_width, false, bits, QvsToolbarItemProp::m_width);
  attrs.Size(L"height", &item->m_height, true, bits, QvsToolbarItemProp::m_height);
  QvsReadItemNameTexts(attrs, item, bits);
  attrs.Text(L"selecticon", &item->m_strSelectIcon, bits, QvsToolbarItemProp::m_strSelectIcon);
  attrs.Text(L"disableicon", &item->m_strDisableIcon, bits, QvsToolbarItemProp::m_strDisableIcon);
  attrs.Text(L"command", &item->m_strCommand, bits, QvsToolbarItemProp::m_strCommand);
  attrs.Text(L"popcmd", &item->m_strPopCmd, bits, QvsToolbarItemProp::m_strPopCmd);
  attrs.Text(L"tooltip", &item->m_strTooltip, bits, QvsToolbarItemProp::m_strTooltip);
  attrs.Text(L"tabelement", &item->m_strTabElement, bits, QvsToolbarItemProp::m_strTabElement);
  attrs.Text(L"tabelementwnd", &item->m_strTabElementWnd, bits, QvsToolbarItemProp::m_strTabElementWnd);
  attrs.Text(L"tabelementwndless", &item->m_strTabElementWndless, bits,
             QvsToolbarItemProp::m_strTabElementWndless);
  attrs.Text(L"closeelement", &item->m_strCloseElement, bits, QvsToolbarItemProp::m_strCloseElement);
  ReadStrictTrue(attrs, L"select", &item->m_bSelect, bits, QvsToolbarItemProp::m_bSelect);
}

using Row = QvsAttrRow<CQVSDrawElementToolbarItem>;
using T = CQVSDrawElementToolbarItem;
// The rows below and the type read in LoadToolbarItemElement mark their bits in this one field, so
// their bit values must not overlap.
constexpr ULONGLONG T::*kBits = &T::m_ullItemBits;
namespace Template = QvsToolbarItemElementProp;

// A button template's own attributes besides its "type".
constexpr Row kTemplateRows[] = {
    Row::Text(L"textelement", &T::m_strTextElement, kBits, Template::m_strTextElement),
    Row::Text(L"iconelement", &T::m_strIconElement, kBits, Template::m_strIconElement),
    Row::Text(L"icon", &T::m_strIcon, kBits, Template::m_strIcon),
    Row::Text(L"popcmd", &T::m_strPopCmd, kBits, Template::m_strPopCmd),
    Row::Text(L"tabelement", &T::m_strTabElement, kBits, Template::m_strTabElement),
    Row::Text(L"tabelementwnd", &T::m_strTabElementWnd, kBits, Template::m_strTabElementWnd),
    Row::Text(L"tabelementwndless", &T::m_strTabElementWndless, kBits, Template::m_strTabElementWndless),
    Row::Text(L"closeelement", &T::m_strCloseElement, kBits, Template::m_strCloseElement),
    Row::Number(L"select", QvsAttrKind::kBool, &T::m_bItemSelect, kBits, Template::m_bItemSelect),
};

}  // namespace

// Reads from wherever the caller has put the reader, and serves three callers' cases: a "tbinfo"
// child, a "tabinfo" child standing in for it, and an element's own node. Null arguments count as
// nothing to read, not as an error.
int CQVSBarKindReader::_ReadToolbarInfoData(CMarkup* reader, CQVSToolbarInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &data->m_ullToolbarBits;
  attrs.Size(L"itemwidth", &data->m_itemWidth, false, bits, QvsToolbarProp::m_itemWidth);
  attrs.Size(L"itemheight", &data->m_itemHeight, true, bits, QvsToolbarProp::m_itemHeight);
  // The spacing is read as a horizontal size whatever "orient" says.
  attrs.Size(L"itemspace", &data->m_itemSpace, false, bits, QvsToolbarProp::m_itemSpace);
  attrs.Enum(L"orient", QVS_PT_ORIENT, &data->m_nOrient, bits, QvsToolbarProp::m_nOrient);
  attrs.Enum(L"arrowstyle", QVS_PT_ARROWSTYLE, &data->m_nArrowStyle, bits, QvsToolbarProp::m_nArrowStyle);
  attrs.Text(L"itemtemplate", &data->m_strItemTemplate, bits, QvsToolbarProp::m_strItemTemplate);
  attrs.Bool(L"singleselection", &data->m_bSingleSelection, bits, QvsToolbarProp::m_bSingleSelection);
  attrs.Bool(L"tabmode", &data->m_bTabMode, bits, QvsToolbarProp::m_bTabMode);
  // These two fall back to their defaults when the attribute is absent or empty.
  if (*attrs.Get(L"floatarrow") == L'\0') data->m_bFloatArrow = 0;
  attrs.Bool(L"floatarrow", &data->m_bFloatArrow, bits, QvsToolbarProp::m_bFloatArrow);
  // The opposite default to "floatarrow": 1, not 0. The reset sets no bit, so a default can still
  // be told from a written value.
  if (*attrs.Get(L"autohidearrow") == L'\0') data->m_bAutoHideArrow = 1;
  attrs.Bool(L"autohidearrow", &data->m_bAutoHideArrow, bits, QvsToolbarProp::m_bAutoHideArrow);
  return QVS_OK;
}

// Marks in m_ullTabBits, apart from the tool bar's bits. This lets both info readers run over the
// same node, as happens for a tab element and for a "tabinfo" without a "tbinfo".
int CQVSBarKindReader::_ReadTabInfoData(CMarkup* reader, CQVSTabInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &data->m_ullTabBits;
  attrs.Size(L"marginleft", &data->m_marginLeft, false, bits, QvsTabProp::m_marginLeft);
  attrs.Size(L"margintop", &data->m_marginTop, true, bits, QvsTabProp::m_marginTop);
  attrs.Size(L"tabspace", &data->m_tabSpace, false, bits, QvsTabProp::m_tabSpace);
  ReadPos(attrs, L"tableft", &data->m_tabLeft, false, bits, QvsTabProp::m_tabLeft);
  ReadPos(attrs, L"tabright", &data->m_tabRight, false, bits, QvsTabProp::m_tabRight);
  ReadPos(attrs, L"tabtop", &data->m_tabTop, true, bits, QvsTabProp::m_tabTop);
  ReadPos(attrs, L"tabbottom", &data->m_tabBottom, true, bits, QvsTabProp::m_tabBottom);
  attrs.Text(L"tabareaelement", &data->m_strTabAreaElement, bits, QvsTabProp::m_strTabAreaElement);
  attrs.Text(L"onchange", &data->m_strOnChange, bits, QvsTabProp::m_strOnChange);
  return QVS_OK;
}

// Null arguments give QVS_E_NOTFOUND here, while the info readers give QVS_OK. The callers in this
// file ignore the result, so a bar without items still loads. The attributes are gathered anew
// inside the callback because they belong to the child the reader stands on at that moment.
int CQVSBarKindReader::_ReadToolbarItems(CMarkup* reader, CQVList2* items) {
  if (reader == nullptr || items == nullptr) return QVS_E_NOTFOUND;
  // Forward from the reader's current child.
  return QvsReadFoundItemList<CQVSToolbarItemInfo>(
      reader, L"tbitem", items, &CQVSToolbarItemInfo::m_dwNodePos,
      [reader](CQVSToolbarItemInfo* item) { ReadToolbarItem(QvsChildAttrs(reader), item); });
}

int CQVSBarKindReader::_LoadToolbarInfo(CMarkup* reader, CQVSToolbarInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Forward only: "tbinfo" after "property", the items after "tbinfo".
  if (reader->FindChildElem(L"tbinfo")) {
    // Taken while the reader still stands on "tbinfo"; the item search below moves it on.
    info->m_dwInfoPos = reader->GetChildPos();
    _ReadToolbarInfoData(reader, info);
  }
  _ReadToolbarItems(reader, &info->m_items);
  return QVS_OK;
}

// Expects the children in the order "tbinfo", "tabinfo", "tbitem", because each search starts
// where the last one stopped. Each info child may be missing, and the items are read in any case.
int CQVSBarKindReader::_LoadTabInfo(CMarkup* reader, CQVSTabInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Kept for the "tabinfo" step: when "tbinfo" exists, an "itemwidth" written on "tabinfo" is not
  // read; when it does not, that is where it comes from.
  const bool toolbarInfo = reader->FindChildElem(L"tbinfo");
  if (toolbarInfo) {
    info->m_dwInfoPos = reader->GetChildPos();
    _ReadToolbarInfoData(reader, info);
  }
  if (reader->FindChildElem(L"tabinfo")) {
    info->m_dwTabInfoPos = reader->GetChildPos();
    _ReadTabInfoData(reader, info);
    // Without "tbinfo" the tool-bar attributes stand on "tabinfo" too.
    if (!toolbarInfo) _ReadToolbarInfoData(reader, info);
  }
  _ReadToolbarItems(reader, &info->m_items);
  return QVS_OK;
}

// The result is LoadCtrlElement's alone. The data and item reads after it run whatever it
// returned, and their own results are dropped.
int CQVSBarKindReader::LoadToolbarElement(CMarkup* reader, CQVSDrawElementToolbar* element,
                                          CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  // The element's own node holds the data; its "tbitem" children the items.
  const QvsFromFirstChild children(reader);
  _ReadToolbarInfoData(reader, element);
  // The real type of the element decides whether the tab attributes are read, so a plain tool bar
  // skips them.
  if (auto* tab = dynamic_cast<CQVSDrawElementTab*>(element)) _ReadTabInfoData(reader, tab);
  _ReadToolbarItems(reader, &element->m_items);
  return code;
}

// Needs no tab code of its own, since the cast in LoadToolbarElement recognises the tab element.
int CQVSBarKindReader::LoadTabElement(CMarkup* reader, CQVSDrawElementTab* element, CQVSObject* owner) {
  return LoadToolbarElement(reader, element, owner);
}

int CQVSBarKindReader::LoadToolbarItemElement(CMarkup* reader, CQVSDrawElementToolbarItem* element,
                                              CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  // The template's own node holds both the group's and the button's attributes.
  QvsAttribs attribs(reader);
  // The same gathered attributes serve the group loader and the button reads below, so the node is
  // walked once for both.
  const int code = m_doc.LoadGroupElement(reader, attribs, element, owner);
  {
    const QvsChildAttrs attrs(attribs);
    ULONGLONG* bits = &element->m_ullItemBits;
    const wchar_t* type = attrs.Get(L"type");
    // An empty type leaves the item type and its bit untouched.
    if (*type != L'\0') {
      // The item type names, or a number as written.
      const int named = ParseItemType(type);
      // "separator" gives 2 by name; "1" matches no name, so its leading number 1 is stored. The
      // bit is set in both cases.
      element->m_nItemType = named >= 0 ? named : QvsLeadingInt(type);
      *bits |= Template::m_nItemType;
    }
    QvsReadRows<CQVSDrawElementToolbarItem>(attrs, element, kTemplateRows);
  }
  return code;
}
