// CQVSTBCtrlItem: one button of a tool bar (the tool-bar window's, and the
// base of the windowless tool bar's), a group instance built from its own
// copy of a tool-bar item template. It keeps its node in the
// bar's item tree (the handle hosts hold), its state (selected, expanded),
// the host's data, and in tab mode the window or skin element it shows while
// it is selected.
#pragma once

#include "skin/toolkit/qv_tree.h"
#include "skin/windowed/items/ctrl_item.h"

class CQVSToolbarOwner;
class CQVSDrawElementToolbarItem;

// Size flags of an item.
constexpr DWORD QVS_TBSF_OWNWIDTH = 0x01;
constexpr DWORD QVS_TBSF_OWNHEIGHT = 0x02;
constexpr DWORD QVS_TBSF_CLOSE = 0x04;
constexpr DWORD QVS_TBSF_TABSHOWN = 0x08;

class CQVSTBCtrlItem : public CQVSCtrlItem {
 public:
  // The definition is the item's own template copy (a tool-bar item element).
  CQVSTBCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
                 CQVSCtrlInst* ctrl, CQVSObject* itemSkin, CQVSToolbarOwner* bar);
  // An item still in the tree (destroyed by the element layer) leaves it
  // without its instance being freed again.
  ~CQVSTBCtrlItem() override;

  void ApplyChange(const QVSINSTCHANGE& change) override;
  // With an element name: its "src"; else the select icon while drawn
  // selected (when the template has one), else the image set last.
  int GetImage(CQVString* out, const wchar_t* element) override;
  BOOL SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                     const RECT* within) override;

  // Shows or hides the item's tab window or tab element (area: window
  // coordinates of the tab window, may be null).
  void ShowTabElement(BOOL show, const RECT* area);
  // The close element's instance (found once), or null.
  CQVSDrawElementInst* GetCloseElementInstance();
  // The tab window (cached while it is a window), or null: the attached one,
  // else the bar's host child named by "tabelementwnd" (a control id, else
  // a window text).
  HWND GetTabWindow();
  void SetTabWindow(HWND hwnd) { m_hTabWnd = hwnd; }
  // Stores the popup command and gives it to the "arrow" part as its command.
  void SetPopupCommand(const wchar_t* command);

  // The item's own template copy, or null.
  CQVSDrawElementToolbarItem* GetItemTemplate() const;
  QVTREENODE* GetNode() const { return m_pNode; }
  void SetNode(QVTREENODE* node) { m_pNode = node; }
  CQVSToolbarOwner* GetBar() const { return m_pBar; }
  DWORD GetSizeFlags() const { return m_dwSizeFlags; }
  void SetSizeFlags(DWORD set, DWORD clear) { m_dwSizeFlags = (m_dwSizeFlags & ~clear) | set; }
  UINT GetState() const { return m_nState; }
  void SetState(UINT set, UINT clear) { m_nState = (m_nState & ~clear) | set; }
  DWORD_PTR GetData() const { return m_dwData; }
  void SetData(DWORD_PTR data) { m_dwData = data; }
  // The close flag from the template's "closeelement".
  void UpdateCloseFlag();

 protected:
  QVTREENODE* m_pNode = nullptr;
  DWORD m_dwSizeFlags = 0;
  UINT m_nState = 0;
  CQVString m_strArrowPart{L"arrow"};
  HWND m_hTabWnd = nullptr;
  DWORD_PTR m_dwData = 0;  // the host's data, pointer-sized
  CQVSDrawElementInst* m_pCloseInst = nullptr;
  CQVSToolbarOwner* m_pBar;
  DWORD m_dwDrawState = 0;  // the mouse-state word last passed to the parts
};
