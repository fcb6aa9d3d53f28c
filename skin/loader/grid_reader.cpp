// Reading the grid data: a grid window's "gridinfo" and "griditem" children,
// and a grid element of an element tree with its "griditem" children.
#include "skin/ctrlskins/grid_skin.h"
#include "skin/loader/pane_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

namespace {

using Data = CQVSGridInfoData;
constexpr ULONGLONG Data::*kBits = &Data::m_ullGridBits;
constexpr QvsAttrRow<Data> kGridRows[] = {QVS_GRID_PROPS(QVS_ATTR_PROP)};

void ReadGridItem(const QvsChildAttrs& attrs, CQVSGridItemInfo* item) {
  ULONGLONG* bits = &item->m_ullBits;
  attrs.Text(L"id", &item->m_strId, bits, QvsCommandItemProp::m_strId);
  // Only "false" disables and only "true" checks; any other text is marked all the same.
  const wchar_t* enable = attrs.Get(L"enable");
  if (*enable != L'\0') {
    *bits |= QvsCommandItemProp::m_bEnable;
    item->m_bEnable = QvsParseBool(enable) == 0 ? 0 : 1;
  }
  const wchar_t* check = attrs.Get(L"check");
  if (*check != L'\0') {
    *bits |= QvsCommandItemProp::m_bCheck;
    item->m_bCheck = QvsParseBool(check) == 1 ? 1 : 0;
  }
  QvsReadCommandItemTexts(attrs, item);
}

}  // namespace

int CQVSPaneKindReader::_LoadGridInfo(CMarkup* reader, CQVSGridInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Forward only: the info child after "property", the items after the info child.
  if (reader->FindChildElem(L"gridinfo")) {
    info->m_dwInfoPos = reader->GetChildPos();
    _ReadGridInfoData(reader, info);
  }
  _ReadGridItems(reader, &info->m_items);
  return QVS_OK;
}

int CQVSPaneKindReader::_ReadGridInfoData(CMarkup* reader, CQVSGridInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  QvsReadRows<CQVSGridInfoData>(QvsChildAttrs(reader), data, kGridRows);
  return QVS_OK;
}

int CQVSPaneKindReader::_ReadGridItems(CMarkup* reader, CQVList2* items) {
  if (reader == nullptr || items == nullptr) return QVS_OK;
  return QvsReadItemList<CQVSGridItemInfo>(
      reader, L"griditem", items, &CQVSGridItemInfo::m_dwPos,
      [reader](CQVSGridItemInfo* item) { ReadGridItem(QvsChildAttrs(reader), item); });
}

int CQVSPaneKindReader::LoadGridElement(CMarkup* reader, CQVSDrawElementGrid* grid, CQVSObject* owner) {
  if (reader == nullptr || grid == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, grid, owner);
  // The element's own node is the main element; its items are its children.
  const QvsFromFirstChild children(reader);
  _ReadGridInfoData(reader, grid);
  _ReadGridItems(reader, &grid->m_items);
  return code;
}
