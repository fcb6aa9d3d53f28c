// Reading the members that menu entries, tree items and grid items share.
#include "skin/ctrlskins/command_item.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

// Copies a node's attributes into the item's fields and records in m_ullBits which ones the
// document gave. Both functions only add bits to that mask, so they can run in either order on the
// same item.
void QvsReadCommandItemTexts(const QvsChildAttrs& attrs, QvsCommandItemFields* item) {
  ULONGLONG* bits = &item->m_ullBits;
  attrs.Text(L"template", &item->m_strTemplate, bits, QvsCommandItemProp::m_strTemplate);
  attrs.Text(L"text", &item->m_strText, bits, QvsCommandItemProp::m_strText);
  attrs.Text(L"textelement", &item->m_strTextElement, bits, QvsCommandItemProp::m_strTextElement);
  attrs.Text(L"icon", &item->m_strIcon, bits, QvsCommandItemProp::m_strIcon);
  attrs.Text(L"iconelement", &item->m_strIconElement, bits, QvsCommandItemProp::m_strIconElement);
  attrs.Text(L"command", &item->m_strCommand, bits, QvsCommandItemProp::m_strCommand);
}

void QvsReadEnableCheck(const QvsChildAttrs& attrs, QvsCommandItemFields* item) {
  const wchar_t* enable = attrs.Get(L"enable");
  // Only a parse result of 0 disables the item; unrecognised text enables it and is still marked.
  item->m_bEnable = QvsParseBool(enable) == 0 ? 0 : 1;
  if (*enable != L'\0') item->m_ullBits |= QvsCommandItemProp::m_bEnable;
  const wchar_t* check = attrs.Get(L"check");
  // The reverse default of "enable": anything but a parse result of 1 unchecks.
  item->m_bCheck = QvsParseBool(check) == 1 ? 1 : 0;
  if (*check != L'\0') item->m_ullBits |= QvsCommandItemProp::m_bCheck;
}
