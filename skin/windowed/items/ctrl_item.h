// CQVSCtrlItem: the base of the items of the engine's own control windows
// (menu, tool-bar, tab and tree items, list-box, grid, header and list-control
// items). An item is a group instance built from an item template of the
// control's skin, so it draws itself from the skin like any other part of the
// window. The base adds the item's name, the routing of its text and image to
// named child elements of the template, and its own copy of the image source.
#pragma once

#include "skin/instances/element_instance.h"

class CQVSCtrlItem : public CQVSDrawElementGroupInst {
 public:
  // The template (a group element of the control's skin) comes first and the
  // item's control info last, as for any group instance. A non-empty name
  // becomes the name of the item's own copy of the template, never the
  // template's; without one the copy keeps the template's name.
  CQVSCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
               CQVSCtrlInst* ctrl, CQVSObject* itemSkin);
  ~CQVSCtrlItem() override;

  // With an element name: that child's text (18 when no child has the name).
  // Otherwise the text element, when one is named, shows the text too, and
  // the item's own "text" property always takes it; that write's code.
  int SetText(const wchar_t* text, const wchar_t* element, int hint) override;
  // With an element name: that child's "src"; otherwise the image source last
  // given to SetItemImage.
  int GetImage(CQVString* out, const wchar_t* element) override;
  // Stores the source (empty for null) and sets "src" on the named child,
  // else on the image element; 18 when no child answers (the stored source stays).
  int SetItemImage(const wchar_t* source, const wchar_t* element);

  const CQVString& GetTextElement() const { return m_strTextElement; }
  void SetTextElement(const wchar_t* name) { m_strTextElement.Assign(name); }
  const CQVString& GetImageElement() const { return m_strImageElement; }
  void SetImageElement(const wchar_t* name) { m_strImageElement.Assign(name); }
  const CQVString& GetImageSource() const { return m_strImage; }

 protected:
  CQVString m_strTextElement;
  CQVString m_strImageElement;
  CQVString m_strImage;
};
