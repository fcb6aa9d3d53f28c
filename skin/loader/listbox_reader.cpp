// Reading the list-box data: a "listbox" or "combolistbox" window's
// "listboxinfo" and "listitem" children, and a list box element of an element tree.
#include "skin/ctrlskins/listbox_skin.h"
#include "skin/loader/list_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

namespace {

using Data = CQVSListBoxInfoData;
constexpr ULONGLONG Data::*kBits = &Data::m_ullListBoxBits;
constexpr QvsAttrRow<Data> kListBoxRows[] = {QVS_LISTBOX_PROPS(QVS_ATTR_PROP)};

}  // namespace

int CQVSListKindReader::_LoadListBoxInfo(CMarkup* reader, CQVSListBoxInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Forward only: the items after the info child, or after "property" without one.
  if (reader->FindChildElem(L"listboxinfo")) {
    info->m_dwInfoPos = reader->GetChildPos();
    _ReadListBoxInfoData(reader, info);
  }
  _ReadListBoxItems(reader, &info->m_items);
  return QVS_OK;
}

int CQVSListKindReader::_ReadListBoxInfoData(CMarkup* reader, CQVSListBoxInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  QvsReadRows<Data>(QvsChildAttrs(reader), data, kListBoxRows);
  return QVS_OK;
}

int CQVSListKindReader::_ReadListBoxItems(CMarkup* reader, CQVList2* items) {
  if (reader == nullptr || items == nullptr) return QVS_OK;
  // A list-box item has no cells: its children are not read.
  return QvsReadItemList<CQVSListViewItemInfo>(
      reader, L"listitem", items, &CQVSListViewItemInfo::m_dwIndex,
      [reader](CQVSListViewItemInfo* item) { QvsReadListItemAttrs(QvsChildAttrs(reader), item); });
}

int CQVSListKindReader::LoadListBoxElement(CMarkup* reader, CQVSDrawElementListBox* element,
                                           CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadListBoxInfoData(reader, element);
  _ReadListBoxItems(reader, &element->m_items);
  return code;
}
