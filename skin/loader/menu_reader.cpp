// Reading the menu data: a "menu" window's "menuinfo" and the nested
// "menuitem" entries that follow it; the entry reader also serves the menu
// resources.
#include <cwchar>

#include "skin/ctrlskins/menu_skin.h"
#include "skin/loader/bar_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

namespace {

// "string", "check", "submenu", "separator" (any case); -1 for any other text.
int ParseMenuItemType(const wchar_t* text) {
  static const wchar_t* const kNames[] = {L"string", L"check", L"submenu", L"separator"};
  for (int i = 0; i < 4; ++i) {
    if (wcscasecmp(text, kNames[i]) == 0) return i;
  }
  return -1;
}

}  // namespace

int CQVSBarKindReader::_ReadMenuItems(CMarkup* reader, CQVList2* items) {
  if (reader == nullptr || items == nullptr) return QVS_E_NOTFOUND;
  // Forward from the reader's current child; each entry is read from inside its node.
  const auto readInside = [this, reader](CQVSMenuItemInfo* item) {
    const QvsIntoChild inside(reader);
    if (inside.Entered()) _ReadMenuItem(reader, item);
  };
  return QvsReadFoundItemList<CQVSMenuItemInfo>(reader, L"menuitem", items, &CQVSMenuItemInfo::m_dwNodePos,
                                                readInside);
}

int CQVSBarKindReader::_ReadMenuItem(CMarkup* reader, CQVSMenuItemInfo* item) {
  if (reader == nullptr || item == nullptr) return QVS_OK;
  {
    const QvsFromFirstChild children(reader);
    const QvsChildAttrs attrs(reader);
    ULONGLONG* bits = &item->m_ullBits;
    attrs.Text(L"id", &item->m_strId, bits, 0x1);
    const int type = ParseMenuItemType(attrs.Get(L"type"));
    item->m_nType = type >= 0 ? type : QVS_MI_STRING;
    if (type >= 0) *bits |= 0x2;
    QvsReadEnableCheck(attrs, item);
    QvsReadCommandItemTexts(attrs, item);
  }
  const QvsFromFirstChild children(reader);
  _ReadMenuItems(reader, &item->m_subItems);
  return QVS_OK;
}

int CQVSBarKindReader::_ReadMenuInfoData(CMarkup* reader, CQVSMenuInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  {
    const QvsChildAttrs attrs(reader);
    ULONGLONG* bits = &data->m_ullMenuBits;
    attrs.Size(L"itemwidth", &data->m_itemWidth, false, bits, 0x1);
    attrs.Size(L"itemheight", &data->m_itemHeight, true, bits, 0x2);
    attrs.Text(L"itemtemplate", &data->m_strItemTemplate, bits, 0x4);
    attrs.Text(L"submenutemplate", &data->m_strSubmenuTemplate, bits, 0x8);
    attrs.Text(L"separatortemplate", &data->m_strSeparatorTemplate, bits, 0x10);
  }
  // The entries are the window's "menuitem" children after "menuinfo".
  _ReadMenuItems(reader, &data->m_items);
  return QVS_OK;
}

int CQVSBarKindReader::_LoadMenuInfo(CMarkup* reader, CQVSMenuInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Without "menuinfo" nothing is read, not even entries.
  if (!reader->FindChildElem(L"menuinfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  _ReadMenuInfoData(reader, info);
  return QVS_OK;
}
