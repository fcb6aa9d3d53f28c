// CQVSGridCtrlItem: one tile of the engine's grid window. The item is a copy
// of the grid's item template; its link in the grid's item list is the
// handle hosts hold. The control-item base's text and image element names
// stay empty, so a text given without an element name lands in the item's
// own "text" property; the item keeps its own text element name, image
// source and image element name beside them.
#pragma once

#include "skin/windowed/lists/linked_ctrl_item.h"

class CQVSGridCtrlItem : public CQVSLinkedCtrlItem {
 public:
  CQVSGridCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
                   CQVSCtrlInst* ctrl, CQVSObject* itemSkin);
  // An item freed while still in its grid's list leaves the list first.
  ~CQVSGridCtrlItem() override;

  // A written "height" makes the height the item's own.
  void ApplyChange(const QVSINSTCHANGE& change) override;

  // The item's texts are its own "text" property.
  const wchar_t* TextElement() const override { return nullptr; }

  const CQVString& GetGridTextElement() const { return m_strGridTextElement; }
  void SetGridTextElement(const wchar_t* name) { m_strGridTextElement.Assign(name); }
  const CQVString& GetGridImage() const { return m_strGridImage; }
  const CQVString& GetGridImageElement() const { return m_strGridImageElement; }
  // The image source shown on the named child (the image element without one).
  int SetGridImage(const wchar_t* source, const wchar_t* element);

 private:
  CQVString m_strGridTextElement;
  CQVString m_strGridImage;
  CQVString m_strGridImageElement;
};
