// The script object of the engine's tree window ("skinTreeCtrl"): items are
// inserted, deleted, expanded and moved, found by id and their element
// objects handed out. Items go to and from scripts as the 32-bit numbers of
// the engine's item handle table; 0xFFFF0000 is the root and 0xFFFF0001 and
// 0xFFFF0002 the first and last places, where the tree takes them. A number
// that names no item of this tree finds nothing.
#pragma once

#include "skin/script/disp_ctrl.h"

class CQVSTreeCtrl;
struct QVTREENODE;

class CQVSDispTreeCtrl : public CQVSDispCtrl {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispTreeCtrl(CQVSTreeCtrl* owner);
  const wchar_t* GetTypeName() const override { return L"skinTreeCtrl"; }

  ULONG JSInsert(const wchar_t* templ, const wchar_t* id, const wchar_t* text, const wchar_t* image,
                 ULONG parent, ULONG after, const wchar_t* textPart, const wchar_t* imagePart);
  LONG JSDelete(ULONG item);
  LONG JSDeleteById(const wchar_t* id);
  LONG JSDeleteAll();
  LONG JSDeleteAllChild(ULONG item);
  LONG JSExpand(ULONG item, LONG code);
  LONG JSMoveBefore(ULONG item, ULONG other);
  LONG JSMoveAfter(ULONG item, ULONG other);
  ULONG JSGetItemById(const wchar_t* id);
  IDispatch* JSGetItemElement(ULONG item);

 private:
  // The tree while the object has its proxy, else null.
  CQVSTreeCtrl* Tree() const;
  // The node (or position) of a script's number: 0 gives null (the tree's
  // own default); a number that names nothing of this tree gives null and
  // sets *known FALSE (logged under `method`).
  QVTREENODE* NodeOf(CQVSTreeCtrl* tree, const wchar_t* method, ULONG handle, BOOL* known);
  // The number scripts see for a node (0 for none).
  static ULONG HandleOf(CQVSTreeCtrl* tree, const QVTREENODE* node);
  LONG Move(const wchar_t* method, ULONG item, ULONG other, bool before);
};
