// Item lists of the control kinds: owned lists of item infos in the info
// data that holds them (columns, list items, grid items, pane items, ...).
#pragma once

#include <memory>

#include "platform/win/types.h"
#include "skin/toolkit/qv_list.h"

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
// set-bits, alike in each of those kinds.
constexpr ULONGLONG kQvsItemId = 0x1;
constexpr ULONGLONG kQvsItemTemplate = 0x2;
constexpr ULONGLONG kQvsItemTextElement = 0x4;
constexpr ULONGLONG kQvsItemText = 0x8;
constexpr ULONGLONG kQvsItemIconElement = 0x10;
constexpr ULONGLONG kQvsItemIcon = 0x20;

template <class Item>
void QvsCopyItemNames(const Item& from, Item* to) {
  to->m_strId = from.m_strId;
  to->m_strTemplate = from.m_strTemplate;
  to->m_strTextElement = from.m_strTextElement;
  to->m_strText = from.m_strText;
  to->m_strIconElement = from.m_strIconElement;
  to->m_strIcon = from.m_strIcon;
}
