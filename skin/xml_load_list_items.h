// Reading the items of the list kinds: stepping into an item's node, and the
// attributes of a list item, which the list view and the list box share.
#pragma once

#include "platform/xml/markup.h"

class QvsChildAttrs;
class CQVSListViewItemInfo;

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
