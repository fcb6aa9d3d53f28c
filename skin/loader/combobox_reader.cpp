// Reading the combo data: a "combobox" window's "comboboxinfo" and
// "comboboxitem" children, and a combo box element of an element tree.
#include <cwchar>

#include "skin/ctrlskins/combobox_skin.h"
#include "skin/loader/list_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

namespace {

// "sort" has a parser of its own: a known name stores its index and marks;
// anything else leaves the value unmarked.
void ReadSort(const QvsChildAttrs& attrs, int* field, ULONGLONG* bits, ULONGLONG bit) {
  static const wchar_t* const kNames[] = {L"none", L"asc", L"desc"};
  const wchar_t* text = attrs.Get(L"sort");
  for (int i = 0; i < 3; ++i) {
    if (wcscasecmp(text, kNames[i]) != 0) continue;
    *field = i;
    *bits |= bit;
    return;
  }
}

// "autolistwidth" falls back to 0, not to the current value: only "true" is 1.
void ReadAutoListWidth(const QvsChildAttrs& attrs, int* field, ULONGLONG* bits, ULONGLONG bit) {
  const wchar_t* text = attrs.Get(L"autolistwidth");
  *field = QvsParseBool(text) == 1 ? 1 : 0;
  if (*text != L'\0') *bits |= bit;
}

void ReadComboboxItem(const QvsChildAttrs& attrs, CQVSComboboxItemInfo* item) {
  ULONGLONG* bits = &item->m_ullBits;
  attrs.Size(L"width", &item->m_width, false, bits, QvsComboboxItemProp::m_width);
  attrs.Size(L"height", &item->m_height, true, bits, QvsComboboxItemProp::m_height);
  QvsReadItemNameTexts(attrs, item, bits);
}

}  // namespace

int CQVSListKindReader::_LoadComboboxInfo(CMarkup* reader, CQVSComboboxInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Forward only: an entry before the info child is not seen.
  if (reader->FindChildElem(L"comboboxinfo")) {
    info->m_dwInfoPos = reader->GetChildPos();
    _ReadComboboxInfoData(reader, info);
  }
  _ReadComboboxItems(reader, info);
  return QVS_OK;
}

int CQVSListKindReader::_ReadComboboxInfoData(CMarkup* reader, CQVSComboboxInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &data->m_ullComboBits;
  attrs.Enum(L"combotype", QVS_PT_COMBOTYPE, &data->m_nComboType, bits, QvsComboboxProp::m_nComboType);
  ReadSort(attrs, &data->m_nSort, bits, QvsComboboxProp::m_nSort);
  attrs.Size(L"arrowwidth", &data->m_arrowWidth, false, bits, QvsComboboxProp::m_arrowWidth);
  attrs.Size(L"listwidth", &data->m_listWidth, false, bits, QvsComboboxProp::m_listWidth);
  attrs.Size(L"listheight", &data->m_listHeight, true, bits, QvsComboboxProp::m_listHeight);
  ReadAutoListWidth(attrs, &data->m_bAutoListWidth, bits, QvsComboboxProp::m_bAutoListWidth);
  attrs.Text(L"edit", &data->m_strEdit, bits, QvsComboboxProp::m_strEdit);
  attrs.Text(L"list", &data->m_strList, bits, QvsComboboxProp::m_strList);
  return QVS_OK;
}

int CQVSListKindReader::_ReadComboboxItems(CMarkup* reader, CQVSComboboxInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  return QvsReadItemList<CQVSComboboxItemInfo>(
      reader, L"comboboxitem", &data->m_items, &CQVSComboboxItemInfo::m_dwIndex,
      [reader](CQVSComboboxItemInfo* item) { ReadComboboxItem(QvsChildAttrs(reader), item); });
}

int CQVSListKindReader::LoadComboboxElement(CMarkup* reader, CQVSDrawElementCombobox* element,
                                            CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadComboboxInfoData(reader, element);
  _ReadComboboxItems(reader, element);
  element->UpdateTagName();
  return code;
}
