/*
 * Builds a frame window around one view and steers its life from creation to deletion. LoadFrame
 * finds title and menu and calls Create, whose context travels through the creation parameters to
 * OnCreate, OnCreateClient and CreateView. InitialUpdateFrame then picks the active view, on which
 * the caption, focus, command routing and GetActiveDocument depend. OnClose leads to
 * DestroyWindow, and PostNcDestroy deletes the object, so frames must be allocated with new.
 */
#include "platform/afx/win/frame_wnd.h"

#include "platform/afx/win/afx_menu.h"
#include "platform/afx/win/app.h"
#include "platform/afx/win/cmd_ui.h"
#include "platform/afx/win/doc_template.h"
#include "platform/afx/win/document.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_CLOSE()
ON_WM_DROPFILES()
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  if (cs.lpszClass == nullptr) cs.lpszClass = afx::FrameOrViewClass();
  // The document's name comes first in the caption, as the shell shows it.
  if ((m_dwFrameStyle & FWS_ADDTOTITLE) != 0) m_dwFrameStyle |= FWS_PREFIXTITLE;
  return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCWSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  m_dwFrameStyle = dwStyle & AFX_FRAME_STYLES;
  m_strTitle = lpszWindowName != nullptr ? lpszWindowName : L"";
  HMENU menu = nullptr;
  if (lpszMenuName != nullptr) {
    menu = ::LoadMenuW(AfxGetResourceHandle(), lpszMenuName);
    if (menu == nullptr) return FALSE;
  }
  m_hMenuDefault = menu;
  // CW_USEDEFAULT is passed on as it is, since subtracting it in rectDefault would overflow an
  // int; a real rect from 10 to 210 gives 200.
  const int width = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
  const int height = rect.top == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
  if (!CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName,
                      dwStyle & ~static_cast<DWORD>(AFX_FRAME_STYLES), rect.left, rect.top, width, height,
                      pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext)) {
    if (menu != nullptr) ::DestroyMenu(menu);
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  const CString strings = afx::LoadResourceString(nIDResource);
  // A string whose first line is Pad has its newline at 3, so Left(3) gives Pad; a string without
  // a newline is used whole.
  const int end = strings.Find(L'\n');
  const CString title = end < 0 ? strings : strings.Left(end);
  // A frame without its own menu resource has none.
  LPCWSTR menuName = MAKEINTRESOURCEW(nIDResource);
  if (::FindResourceW(AfxGetResourceHandle(), menuName, RT_MENU) == nullptr) menuName = nullptr;
  return Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, menuName, 0, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  // Returning -1 makes window creation fail, so a view that cannot be made fails Create as well.
  if (!OnCreateClient(lpCreateStruct, context)) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTW, CCreateContext* pContext) {
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return TRUE;
  return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return nullptr;
  CObject* object = pContext->m_pNewViewClass->CreateObject();
  auto* view = dynamic_cast<CWnd*>(object);
  if (view == nullptr) {
    // Reached with an object that is not a window, or with null, which delete ignores.
    delete object;
    return nullptr;
  }
  // A view that fails goes with its window (PostNcDestroy).
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) {
    return nullptr;
  }
  return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (old == pViewNew) return;
  // Set before the calls, so both views find the new active view in the frame; the old one hears
  // of its loss first.
  m_pViewActive = pViewNew;
  if (!bNotify) return;
  if (old != nullptr) old->OnActivateView(FALSE, pViewNew, old);
  if (pViewNew != nullptr) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
  return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  (void)pDoc;
  CView* view = GetActiveView();
  if (view == nullptr) {
    view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
    // No notice here, as the OnActivateView call below gives it once the frame shows.
    if (view != nullptr) SetActiveView(view, FALSE);
  }
  if (bMakeVisible) {
    // Views get their initial update before the window shows, and only with bMakeVisible; a frame
    // kept hidden sends none here.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    ActivateFrame();
    if (view != nullptr) view->OnActivateView(TRUE, view, view);
  }
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
  ShowWindow(nCmdShow);
  ::BringWindowToTop(m_hWnd);
}

// For a document a.txt in program Pad the prefixed caption is a.txt - Pad. Without an active
// document, or with an empty title, it is m_strTitle alone.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* doc = GetActiveDocument();
  CString caption = m_strTitle;
  if (bAddToTitle && (m_dwFrameStyle & FWS_ADDTOTITLE) != 0 && doc != nullptr && !doc->GetTitle().IsEmpty()) {
    caption = (m_dwFrameStyle & FWS_PREFIXTITLE) != 0 ? doc->GetTitle() + L" - " + m_strTitle
                                                      : m_strTitle + L" - " + doc->GetTitle();
  }
  CString current;
  GetWindowText(current);
  // CDocument::SetTitle may call this once for each view in one frame; comparing first avoids
  // setting the same text again.
  if (current != caption) SetWindowText(caption);
}

void CFrameWnd::RecalcLayout(BOOL) {
  HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
  if (pane == nullptr) return;
  CRect client;
  GetClientRect(&client);
  ::MoveWindow(pane, client.left, client.top, client.Width(), client.Height(), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int, int) {
  // A minimized window has no useful client area, so the view keeps its size until the frame is
  // restored.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  // Focus goes on to the view, so typing reaches it when the frame is activated.
  if (m_pViewActive != nullptr) {
    m_pViewActive->SetFocus();
  } else {
    CWnd::OnSetFocus(pOldWnd);
  }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The view (and through it its document) answers before the frame, the frame before the program.
  if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnSetPreviewMode(BOOL, CPrintPreviewState*) { RecalcLayout(); }

void CFrameWnd::OnClose() {
  // A preview showing closes first; the frame stays.
  if (m_lpfnCloseProc != nullptr) {
    m_lpfnCloseProc(this);
    return;
  }
  CDocument* doc = GetActiveDocument();
  if (doc != nullptr && !doc->SaveModified()) return;
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    // Closing the documents destroys their frames, this one among them.
    HWND self = m_hWnd;
    // The handle is copied beforehand because closing may delete this frame, after which no member
    // can be read. IsWindow on the copy tells whether the window is still there to destroy, as
    // when no document was open.
    app->CloseAllDocuments(FALSE);
    if (!::IsWindow(self)) return;
  }
  DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    // Cleared before the delete, so m_pMainWnd does not keep pointing at a freed frame.
    app->m_pMainWnd = nullptr;
    ::PostQuitMessage(0);
  }
  delete this;
}

void CFrameWnd::OnDropFiles(HDROP drop) {
  SetActiveWindow();
  CWinApp* app = AfxGetApp();
  // Index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count && app != nullptr; ++i) {
    // The length leaves out the closing null, so a.txt gives 5 and the buffer takes 6.
    const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    CString path;
    ::DragQueryFileW(drop, i, path.GetBuffer(static_cast<int>(length) + 1), length + 1);
    path.ReleaseBuffer(static_cast<int>(length));
    app->OpenDocumentFile(path);
  }
  ::DragFinish(drop);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  AfxUpdateMenuCmdUI(this, pPopupMenu, bSysMenu);
}
