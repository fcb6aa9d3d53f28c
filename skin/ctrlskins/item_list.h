// Item lists of the control kinds: owned lists of item infos in the info
// data that holds them (columns, list items, grid items, pane items, ...).
#pragma once

#include <memory>

#include "platform/win/types.h"
#include "skin/ctrlskins/item_props.h"
#include "skin/toolkit/qv_list.h"
#include "skin/toolkit/qv_string.h"

// Appends a copy of each item of `from` to `to`, in order. Item needs a copy
// constructor; the count is taken first, so a list can be appended to itself.
template <class Item>
void QvsAppendItemCopies(const CQVList2& from, CQVOwnedList2* to) {
  if (to == nullptr) return;
  CQVListNode* node = from.GetHead();
  for (int left = from.GetCount(); left > 0 && node != nullptr; --left, node = node->GetNext()) {
    to->AddTail(std::make_unique<Item>(*static_cast<const Item*>(node)));
  }
}

// The six names a combo box, list view or tool-bar item carries, and their
// set-bits, alike in each of those kinds (item_props.h).
constexpr ULONGLONG kQvsItemId = QvsItemNameProp::m_strId;
constexpr ULONGLONG kQvsItemTemplate = QvsItemNameProp::m_strTemplate;
constexpr ULONGLONG kQvsItemTextElement = QvsItemNameProp::m_strTextElement;
constexpr ULONGLONG kQvsItemText = QvsItemNameProp::m_strText;
constexpr ULONGLONG kQvsItemIconElement = QvsItemNameProp::m_strIconElement;
constexpr ULONGLONG kQvsItemIcon = QvsItemNameProp::m_strIcon;

template <class Item>
void QvsCopyItemNames(const Item& from, Item* to) {
  to->m_strId = from.m_strId;
  to->m_strTemplate = from.m_strTemplate;
  to->m_strTextElement = from.m_strTextElement;
  to->m_strText = from.m_strText;
  to->m_strIconElement = from.m_strIconElement;
  to->m_strIcon = from.m_strIcon;
}

// The six names as an insert call passes them: each one given (not null) is
// set and marked.
template <class Item>
void QvsSetGivenItemNames(Item* item, const wchar_t* itemTemplate, const wchar_t* id,
                          const wchar_t* textElement, const wchar_t* text, const wchar_t* iconElement,
                          const wchar_t* icon) {
  const auto set = [item](const wchar_t* value, CQVString* field, ULONGLONG bit) {
    if (value == nullptr) return;
    field->Assign(value);
    item->m_ullBits |= bit;
  };
  set(itemTemplate, &item->m_strTemplate, kQvsItemTemplate);
  set(id, &item->m_strId, kQvsItemId);
  set(textElement, &item->m_strTextElement, kQvsItemTextElement);
  set(text, &item->m_strText, kQvsItemText);
  set(iconElement, &item->m_strIconElement, kQvsItemIconElement);
  set(icon, &item->m_strIcon, kQvsItemIcon);
}
