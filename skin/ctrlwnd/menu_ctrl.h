// CQVSMenuCtrl: the engine's own popup menu window ("QVS_MENU"), filled from
// a menu resource of the skin or item by item, shown at a screen point; a
// choice reaches the owner window as WM_COMMAND.
#pragma once

#include "skin/window/ctrlbase/ctrl_base.h"

class CQVSMenuCtrlItem;

class CQVSMenuCtrl : public CQVSCtrlBase {
 public:
  // A hidden root menu owned by `owner`, skinned from the skin's menu window
  // (its best match); 0 and the menu in *out, or the creation's code.
  static int CreateMenu(CQVSSet* set, HWND owner, CQVSMenuCtrl** out);

  // Adds an item of `type` (0 item, 1 check item, 2 submenu, 3 separator)
  // after `after` (an item, QVLIST_HEAD, QVLIST_TAIL or null for the end);
  // texts may be null. The item, or null when no template fits.
  CQVSMenuCtrlItem* InsertItem(int type, const wchar_t* itemTemplate, CQVListNode* after, const wchar_t* id,
                               const wchar_t* textElement, const wchar_t* text, const wchar_t* iconElement,
                               const wchar_t* icon, const wchar_t* command, const wchar_t* tooltip);

  // Shows the menu at a screen point for `owner`.
  void Show(HWND owner, int x, int y);
};
