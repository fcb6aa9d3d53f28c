// Reading the grid data: a grid window's "gridinfo" and "griditem" children,
// and a grid element of an element tree with its "griditem" children.
#include "skin/ctrlskins/grid_skin.h"
#include "skin/loader/pane_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

namespace {

// Not empty: mark and store the leading number.
void ReadInt(const QvsChildAttrs& attrs, QvsAttrName name, int* field, ULONGLONG* bits, ULONGLONG bit) {
  const wchar_t* text = attrs.Get(name);
  if (*text == L'\0') return;
  *field = QvsLeadingInt(text);
  *bits |= bit;
}

void ReadGridItem(const QvsChildAttrs& attrs, CQVSGridItemInfo* item) {
  ULONGLONG* bits = &item->m_ullBits;
  attrs.Text(L"id", &item->m_strId, bits, 0x1);
  // Only "false" disables and only "true" checks; any other text is marked all the same.
  const wchar_t* enable = attrs.Get(L"enable");
  if (*enable != L'\0') {
    *bits |= 0x100;
    item->m_bEnable = QvsParseBool(enable) == 0 ? 0 : 1;
  }
  const wchar_t* check = attrs.Get(L"check");
  if (*check != L'\0') {
    *bits |= 0x200;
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
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &data->m_ullGridBits;
  attrs.Size(L"itemwidth", &data->m_itemWidth, false, bits, 0x1);
  attrs.Size(L"itemheight", &data->m_itemHeight, true, bits, 0x2);
  ReadInt(attrs, L"columns", &data->m_nColumns, bits, 0x4);
  ReadInt(attrs, L"rows", &data->m_nRows, bits, 0x8);
  attrs.Size(L"columnspace", &data->m_columnSpace, false, bits, 0x10);
  attrs.Size(L"rowspace", &data->m_rowSpace, true, bits, 0x20);
  attrs.Text(L"itemtemplate", &data->m_strItemTemplate, bits, 0x40);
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
