// CCmdUI: one command's user-interface item (a menu item or a dialog control)
// being brought up to date by the target's ON_UPDATE_COMMAND_UI handler.
#pragma once

#include "platform/afx/win/cmd_target.h"
#include "platform/win/types.h"

class CMenu;
class CWnd;

class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;  // menu item position
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;     // the popup a popup item stands for
  CMenu* m_pParentMenu = nullptr;  // the menu bar or popup holding m_pMenu
  CWnd* m_pOther = nullptr;        // a control, when not a menu item
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;  // menu item count while updating a menu

  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCWSTR lpszText);
  // The handler declines; the command goes on to the next target.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Offers the item to pTarget's update handler; without one, and when
  // bDisableIfNoHndler, the item is enabled exactly when the target has a
  // handler for the command. TRUE when an update handler answered.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Brings each item of a popup menu up to date before it shows (the
// WM_INITMENUPOPUP step of frames): separators are skipped, a popup item
// follows the first command of its sub-menu, and items below the system
// command range are disabled when pTarget has no handler.
void AfxUpdateMenuCmdUI(CCmdTarget* pTarget, CMenu* pPopupMenu, BOOL bSysMenu);
