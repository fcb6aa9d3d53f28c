// Reading the items of the list kinds: the loop over an item tag, stepping
// into an item's node, and the item attributes that several kinds share.
#pragma once

#include <memory>

#include "platform/xml/markup.h"
#include "skin/ctrlskins/item_list.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_list.h"

class CQVSListViewItemInfo;
struct QvsCommandItemFields;

// Makes the reader's current child its main element, so that its own children
// can be searched, and puts the cursor back afterwards.
class QvsIntoChild {
 public:
  explicit QvsIntoChild(CMarkup* reader) : m_reader(reader), m_saved(reader->GetPos()) {
    m_entered = m_saved.child != 0 && reader->SetPos(MarkupPos{m_saved.main, m_saved.child, 0});
  }
  ~QvsIntoChild() { m_reader->SetPos(m_saved); }
  QvsIntoChild(const QvsIntoChild&) = delete;
  QvsIntoChild& operator=(const QvsIntoChild&) = delete;
  bool Entered() const { return m_entered; }

 private:
  CMarkup* m_reader;
  MarkupPos m_saved;
  bool m_entered = false;
};

// "width", "height", "minwidth" as scaled sizes; "id", "template",
// "textelement", "text", "iconelement", "icon" as texts.
void QvsReadListItemAttrs(const QvsChildAttrs& attrs, CQVSListViewItemInfo* item);

// Of a combo box, list view or tool-bar item: "id", "template", "textelement",
// "text", "iconelement", "icon" as texts.
template <class Item>
void QvsReadItemNameTexts(const QvsChildAttrs& attrs, Item* item, ULONGLONG* bits) {
  attrs.Text(L"id", &item->m_strId, bits, kQvsItemId);
  attrs.Text(L"template", &item->m_strTemplate, bits, kQvsItemTemplate);
  attrs.Text(L"textelement", &item->m_strTextElement, bits, kQvsItemTextElement);
  attrs.Text(L"text", &item->m_strText, bits, kQvsItemText);
  attrs.Text(L"iconelement", &item->m_strIconElement, bits, kQvsItemIconElement);
  attrs.Text(L"icon", &item->m_strIcon, bits, kQvsItemIcon);
}

// Of a menu entry, a tree item or a grid item: "template", "text",
// "textelement", "icon", "iconelement", "command" as texts.
void QvsReadCommandItemTexts(const QvsChildAttrs& attrs, QvsCommandItemFields* item);
// Of a menu entry or a tree item: enabled unless "enable" is "false", checked
// only for "check" "true"; any other text still marks.
void QvsReadEnableCheck(const QvsChildAttrs& attrs, QvsCommandItemFields* item);

// Reads each `tag` child forward from the reader's current child: a new Item
// with its document position in `pos`, its fields read by `read(item)` while
// the child is current, then appended to `items`; `found` counts the items
// appended.
template <class Item, class Read>
int QvsReadItemList(CMarkup* reader, const wchar_t* tag, CQVList2* items, DWORD Item::*pos, Read read,
                    int* found = nullptr) {
  while (reader->FindChildElem(tag)) {
    auto item = std::make_unique<Item>();
    item.get()->*pos = reader->GetChildPos();
    read(item.get());
    items->AddTail(item.release());  // the item list owns its items
    if (found != nullptr) ++*found;
  }
  return QVS_OK;
}

// The same for the kinds whose readers report only whether any item was
// found: QVS_E_NOTFOUND for none.
template <class Item, class Read>
int QvsReadFoundItemList(CMarkup* reader, const wchar_t* tag, CQVList2* items, DWORD Item::*pos, Read read) {
  int found = 0;
  QvsReadItemList<Item>(reader, tag, items, pos, read, &found);
  return found > 0 ? QVS_OK : QVS_E_NOTFOUND;
}
