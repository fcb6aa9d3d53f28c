// CQVSTBLItem: one button of the windowless tool bar: the tool-bar item,
// whose text falls back to the item's own "text" when the named element is
// missing, and whose image is the source stored last.
#pragma once

#include "skin/windowed/bars/toolbar_core_item.h"

class CQVSTBLItem : public CQVSTBCtrlItem {
 public:
  using CQVSTBCtrlItem::CQVSTBCtrlItem;

  // The element defaults to the template's text element; without such a
  // child (or one that refuses) the item's own "text" takes the text.
  int SetText(const wchar_t* text, const wchar_t* element, int hint) override;
  // With an element name: its "src"; else the image source stored last.
  int GetImage(CQVString* out, const wchar_t* element) override;
};
