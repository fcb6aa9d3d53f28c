// Reading the tree data: a "tree" window's "treeinfo" and nested "treeitem"
// children, and the "tree" element of an element tree.
#include "skin/ctrlskins/tree_skin.h"
#include "skin/loader/bar_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

namespace {

void ReadTreeItem(const QvsChildAttrs& attrs, CQVSTreeItemInfo* item) {
  attrs.Text(L"id", &item->m_strId, &item->m_ullBits, QvsCommandItemProp::m_strId);
  QvsReadCommandItemTexts(attrs, item);
  QvsReadEnableCheck(attrs, item);
  // A skin opens a group of its static items with expand="true".
  attrs.Bool(L"expand", &item->m_bExpand, &item->m_ullBits, 0x400);
}

}  // namespace

int CQVSBarKindReader::_ReadTreeInfoData(CMarkup* reader, CQVSTreeInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &data->m_ullTreeBits;
  attrs.Size(L"itemheight", &data->m_itemHeight, true, bits, QvsTreeProp::m_itemHeight);
  attrs.Size(L"indent", &data->m_indent, false, bits, QvsTreeProp::m_indent);
  // Absent or empty gives false, unmarked.
  if (*attrs.Get(L"clickexpand") == L'\0') data->m_bClickExpand = 0;
  attrs.Bool(L"clickexpand", &data->m_bClickExpand, bits, QvsTreeProp::m_bClickExpand);
  attrs.Text(L"itemtemplate", &data->m_strItemTemplate, bits, QvsTreeProp::m_strItemTemplate);
  return QVS_OK;
}

int CQVSBarKindReader::_ReadTreeItems(CMarkup* reader, CQVList2* items) {
  if (reader == nullptr || items == nullptr) return QVS_E_NOTFOUND;
  const auto readWithChildren = [this, reader](CQVSTreeItemInfo* item) {
    ReadTreeItem(QvsChildAttrs(reader), item);
    // The item's own "treeitem" children, then on with its next sibling.
    const QvsIntoChild inside(reader);
    if (inside.Entered()) _ReadTreeItems(reader, &item->m_children);
  };
  return QvsReadFoundItemList<CQVSTreeItemInfo>(reader, L"treeitem", items, &CQVSTreeItemInfo::m_dwNodePos,
                                                readWithChildren);
}

int CQVSBarKindReader::_LoadTreeInfo(CMarkup* reader, CQVSTree* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Forward only: "treeinfo" after "property", the items after "treeinfo".
  if (reader->FindChildElem(L"treeinfo")) {
    info->m_dwInfoPos = reader->GetChildPos();
    _ReadTreeInfoData(reader, info);
  }
  _ReadTreeItems(reader, &info->m_items);
  return QVS_OK;
}

int CQVSBarKindReader::LoadTreeElement(CMarkup* reader, CQVSDrawElementTree* element, CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadTreeInfoData(reader, element);
  _ReadTreeItems(reader, &element->m_items);
  return code;
}
