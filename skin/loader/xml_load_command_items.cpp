// Reading the members that menu entries, tree items and grid items share.
#include "skin/ctrlskins/command_item.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

void QvsReadCommandItemTexts(const QvsChildAttrs& attrs, QvsCommandItemFields* item) {
  ULONGLONG* bits = &item->m_ullBits;
  attrs.Text(L"template", &item->m_strTemplate, bits, 0x4);
  attrs.Text(L"text", &item->m_strText, bits, 0x8);
  attrs.Text(L"textelement", &item->m_strTextElement, bits, 0x10);
  attrs.Text(L"icon", &item->m_strIcon, bits, 0x20);
  attrs.Text(L"iconelement", &item->m_strIconElement, bits, 0x40);
  attrs.Text(L"command", &item->m_strCommand, bits, 0x80);
}

void QvsReadEnableCheck(const QvsChildAttrs& attrs, QvsCommandItemFields* item) {
  const wchar_t* enable = attrs.Get(L"enable");
  item->m_bEnable = QvsParseBool(enable) == 0 ? 0 : 1;
  if (*enable != L'\0') item->m_ullBits |= 0x100;
  const wchar_t* check = attrs.Get(L"check");
  item->m_bCheck = QvsParseBool(check) == 1 ? 1 : 0;
  if (*check != L'\0') item->m_ullBits |= 0x200;
}
