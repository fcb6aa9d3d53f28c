// CFrameWnd: a top-level window with a menu around one view: it routes
// commands view first, then itself, then the application; it keeps its
// caption as "document - program"; it opens files dropped on it.
#pragma once

#include "platform/afx/win/view.h"
#include "platform/ui/drop_files.h"

// Frame styles, kept by the frame rather than the window: the caption
// shows the document's title, before the program's name.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define AFX_FRAME_STYLES (FWS_ADDTOTITLE | FWS_PREFIXTITLE)

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  static const CRect rectDefault;  // the system's default place and size

  CFrameWnd() = default;

  using CWnd::Create;
  BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCWSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  // The caption is the first line of string resource nIDResource, the menu
  // menu resource nIDResource (none is fine).
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // Creates the context's view class as child nID; null when it cannot.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  // The document is shown: views get their initial update, the frame shows.
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // The first view fills the client area.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // Print preview begins or ends (preview_view.cpp): a frame hides or shows
  // again what the preview replaces (its bars); the default lays out again.
  virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
  // Set while a preview shows: the frame's close command closes the preview instead.
  void (*m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
  const CString& GetTitle() const { return m_strTitle; }
  void SetTitle(LPCWSTR lpszTitle) { m_strTitle = lpszTitle; }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

  HMENU m_hMenuDefault = nullptr;
  UINT m_nIDHelp = 0;

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext* pContext);
  // Frames delete themselves with their windows; the program's main frame
  // ends the program's loop.
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnClose();
  // Each file opens through the application, as File Open does.
  afx_msg void OnDropFiles(HDROP hDropInfo);
  // Items are enabled when a command target handles them.
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

  CView* m_pViewActive = nullptr;
  CString m_strTitle;
  DWORD m_dwFrameStyle = 0;

  DECLARE_MESSAGE_MAP()
};
