// CMainFrame: the printer program's frame, maximised, the document's name in
// its caption: a menu bar, a tool bar and a status bar of its own, and a
// read-only properties pane with the file's printer and paper. Its View menu
// shows or hides them and chooses the application look, which the program
// keeps in its profile ("ApplicationLook").
#pragma once

#include "platform/afx/win/dockable_pane.h"
#include "platform/afx/win/frame_wnd_ex.h"
#include "platform/afx/win/menu_bar.h"
#include "platform/afx/win/property_grid.h"
#include "platform/afx/win/status_bar.h"
#include "platform/afx/win/tool_bar.h"

class CPelkPrinterView;

// The properties pane's control id, also the View menu's command for it.
#define ID_VIEW_PROPERTIESWND 150

class CMainFrame : public CFrameWndEx {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  CMainFrame() = default;

  // The properties pane and the status bar show the view's file and page.
  void ShowDocumentPage(const CPelkPrinterView& view);

  CMFCMenuBar& GetMenuBarPane() { return m_wndMenuBar; }
  CMFCToolBar& GetToolBar() { return m_wndToolBar; }
  CMFCStatusBar& GetStatusBar() { return m_wndStatusBar; }
  CDockablePane& GetPropertiesPane() { return m_wndProperties; }
  CMFCPropertyGridCtrl& GetPropertyGrid() { return m_wndPropList; }

  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void ActivateFrame(int nCmdShow = -1) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  afx_msg void OnApplicationLook(UINT nID);
  afx_msg void OnUpdateApplicationLook(CCmdUI* pCmdUI);

  CMFCMenuBar m_wndMenuBar;
  CMFCToolBar m_wndToolBar;
  CMFCStatusBar m_wndStatusBar;
  CDockablePane m_wndProperties;
  CMFCPropertyGridCtrl m_wndPropList;

  DECLARE_MESSAGE_MAP()
};
