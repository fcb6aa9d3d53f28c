// Reading the list view data: a list view window's "lvinfo", "column" and
// "listitem" children, an item's cells, and a list view element of an element tree.
#include "skin/ctrlskins/listview_skin.h"
#include "skin/loader/list_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

// Copies the attributes of list view nodes into model objects, handing each attribute call the
// field to fill and a bit of the owning record's mask. A window enters through _LoadListViewInfo,
// which reads the info child, then the columns, then the items; the cells of an item are read from
// inside its node. An element enters through LoadListViewElement, which runs the common control
// load first and then the same info and item readers. They all move one shared reader, so the
// order of the calls decides which nodes are found. The list box reader uses the item attribute
// function too.
void QvsReadListItemAttrs(const QvsChildAttrs& attrs, CQVSListViewItemInfo* item) {
  ULONGLONG* bits = &item->m_ullBits;
  attrs.Size(L"width", &item->m_width, false, bits, QvsListItemProp::m_width);
  attrs.Size(L"height", &item->m_height, true, bits, QvsListItemProp::m_height);
  attrs.Size(L"minwidth", &item->m_minWidth, false, bits, QvsListItemProp::m_minWidth);
  // Present but empty empties the default part names too.
  QvsReadItemNameTexts(attrs, item, bits);
}

namespace {

// Needs the column's node to be the reader's current child when `attrs` is built. The marks come
// from QvsListColumnProp, since columns, items and cells each pair their own mask with their own
// set of bits.
void ReadColumn(const QvsChildAttrs& attrs, CQVSListViewColumn* column) {
  ULONGLONG* bits = &column->m_ullBits;
  // In the size calls the flag is false for a width and true for a height; a new measure has to
  // follow its axis.
  attrs.Size(L"width", &column->m_width, false, bits, QvsListColumnProp::m_width);
  attrs.Size(L"height", &column->m_height, true, bits, QvsListColumnProp::m_height);
  attrs.Size(L"minwidth", &column->m_minWidth, false, bits, QvsListColumnProp::m_minWidth);
  attrs.Text(L"id", &column->m_strId, bits, QvsListColumnProp::m_strId);
  attrs.Text(L"headtemplate", &column->m_strHeadTemplate, bits, QvsListColumnProp::m_strHeadTemplate);
  attrs.Text(L"itemtemplate", &column->m_strItemTemplate, bits, QvsListColumnProp::m_strItemTemplate);
  attrs.Text(L"textelement", &column->m_strTextElement, bits, QvsListColumnProp::m_strTextElement);
  attrs.Text(L"text", &column->m_strText, bits, QvsListColumnProp::m_strText);
  attrs.Text(L"iconelement", &column->m_strIconElement, bits, QvsListColumnProp::m_strIconElement);
  attrs.Text(L"icon", &column->m_strIcon, bits, QvsListColumnProp::m_strIcon);
}

// The "column" attribute is kept as text and not looked up here, so cells can also be read for an
// element, which has no predefined columns.
void ReadCell(const QvsChildAttrs& attrs, CQVSListViewItemColumnInfo* cell) {
  ULONGLONG* bits = &cell->m_ullBits;
  attrs.Text(L"id", &cell->m_strId, bits, QvsListCellProp::m_strId);
  attrs.Text(L"column", &cell->m_strColumn, bits, QvsListCellProp::m_strColumn);
  attrs.Text(L"template", &cell->m_strTemplate, bits, QvsListCellProp::m_strTemplate);
  attrs.Text(L"textelement", &cell->m_strTextElement, bits, QvsListCellProp::m_strTextElement);
  attrs.Text(L"text", &cell->m_strText, bits, QvsListCellProp::m_strText);
  attrs.Text(L"iconelement", &cell->m_strIconElement, bits, QvsListCellProp::m_strIconElement);
  attrs.Text(L"icon", &cell->m_strIcon, bits, QvsListCellProp::m_strIcon);
}

}  // namespace

// The info child is optional: without it the info fields are left alone, and columns and items are
// still read. With the children lvinfo, column A, listitem, column B, the column pass ends at B,
// so the listitem before B is not reached.
int CQVSListKindReader::_LoadListViewInfo(CMarkup* reader, CQVSListView* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Forward only: the info child after "property", the columns after it, the
  // items after the last column.
  if (reader->FindChildElem(L"lvinfo")) {
    // Taken while the info child is still current; the column and item passes below move the
    // reader on.
    info->m_dwInfoPos = reader->GetChildPos();
    _ReadListViewInfoData(reader, info);
  }
  _ReadListViewColumns(reader, &info->m_columns);
  _ReadListViewItems(reader, &info->m_items);
  return QVS_OK;
}

// Serves both the window and the element, which each pass as the info data. It reads whatever node
// the reader stands on, so the caller has to position it first.
int CQVSListKindReader::_ReadListViewInfoData(CMarkup* reader, CQVSListViewInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &data->m_ullListViewBits;
  attrs.Size(L"itemwidth", &data->m_itemWidth, false, bits, QvsListViewProp::m_itemWidth);
  attrs.Size(L"itemheight", &data->m_itemHeight, true, bits, QvsListViewProp::m_itemHeight);
  attrs.Text(L"itemtemplate", &data->m_strItemTemplate, bits, QvsListViewProp::m_strItemTemplate);
  attrs.Text(L"columntemplate", &data->m_strColumnTemplate, bits, QvsListViewProp::m_strColumnTemplate);
  attrs.Bool(L"singleselection", &data->m_bSingleSelection, bits, QvsListViewProp::m_bSingleSelection);
  // A missing or unknown mode is "list", unmarked.
  attrs.Enum(L"mode", QVS_PT_LISTMODE, &data->m_nMode, bits, QvsListViewProp::m_nMode, QVS_LIST_LIST);
  attrs.Text(L"header", &data->m_strHeader, bits, QvsListViewProp::m_strHeader);
  return QVS_OK;
}

// _LoadListViewInfo drops the code returned here, so a failed column pass does not keep the items
// from being read.
int CQVSListKindReader::_ReadListViewColumns(CMarkup* reader, CQVList2* columns) {
  if (reader == nullptr || columns == nullptr) return QVS_OK;
  return QvsReadItemList<CQVSListViewColumn>(
      reader, L"column", columns, &CQVSListViewColumn::m_dwIndex,
      [reader](CQVSListViewColumn* column) { ReadColumn(QvsChildAttrs(reader), column); });
}

int CQVSListKindReader::_ReadListViewItems(CMarkup* reader, CQVList2* items) {
  if (reader == nullptr || items == nullptr) return QVS_OK;
  // Attributes are read while the item is the current child, the cells only after stepping into
  // it. `inside` is confined to the lambda because the list loop goes on from the item's own level
  // once the lambda returns. An item that cannot be entered keeps its attributes and gets no
  // cells.
  const auto readWithCells = [this, reader](CQVSListViewItemInfo* item) {
    QvsReadListItemAttrs(QvsChildAttrs(reader), item);
    const QvsIntoChild inside(reader);
    if (inside.Entered()) _ReadListItemColumns(reader, item);
  };
  return QvsReadItemList<CQVSListViewItemInfo>(reader, L"listitem", items, &CQVSListViewItemInfo::m_dwIndex,
                                               readWithCells);
}

// Cells carry the same "column" tag as the list's own columns, and only the reader's level tells
// them apart. Called at window level, this would take the window's columns for cells.
int CQVSListKindReader::_ReadListItemColumns(CMarkup* reader, CQVSListViewItemInfo* item) {
  if (reader == nullptr || item == nullptr) return QVS_OK;
  return QvsReadItemList<CQVSListViewItemColumnInfo>(
      reader, L"column", &item->m_cells, &CQVSListViewItemColumnInfo::m_dwIndex,
      [reader](CQVSListViewItemColumnInfo* cell) { ReadCell(QvsChildAttrs(reader), cell); });
}

// The code returned is that of the common control load alone. A failure there does not stop the
// info and the items from being read.
int CQVSListKindReader::LoadListViewElement(CMarkup* reader, CQVSDrawElementListView* element,
                                            CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  // The element's own node is the main element: read it, then its items (an
  // element has no predefined columns).
  const QvsFromFirstChild children(reader);
  _ReadListViewInfoData(reader, element);
  _ReadListViewItems(reader, &element->m_items);
  return code;
}
