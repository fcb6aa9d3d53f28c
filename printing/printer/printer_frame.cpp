/*
 * Builds the main window and keeps its side displays up to date. OnCreate makes the bars and the
 * properties pane, then applies the look stored in the profile; the look commands change it and
 * store it again. ShowDocumentPage takes a view's layout and fills both the property list and the
 * status bar's page count from it.
 */
#include "printing/printer/printer_frame.h"

#include "foundation/helpers/paper_sizes.h"
#include "platform/afx/win/app.h"
#include "platform/afx/win/cmd_ui.h"
#include "platform/afx/win/document.h"
#include "platform/afx/win/visual_manager.h"
#include "printing/printer/printer_resources.h"
#include "printing/printer/printer_view.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
ON_WM_CREATE()
ON_COMMAND_RANGE(ID_VIEW_APPLOOK_FIRST, ID_VIEW_APPLOOK_LAST, OnApplicationLook)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_APPLOOK_FIRST, ID_VIEW_APPLOOK_LAST, OnUpdateApplicationLook)
END_MESSAGE_MAP()

namespace {

constexpr int kPropertiesWidth = 260;
constexpr UINT kPropertyGridId = 2;

const AFX_TOOLBAR_BUTTON kButtons[] = {
    {ID_FILE_OPEN, L"打开"},
    {0, nullptr},
    {ID_FILE_PRINT, L"打印"},
    {ID_FILE_PRINT_DIRECT, L"快速打印"},
    {ID_FILE_PRINT_PREVIEW, L"打印预览"},
};

// The order fixes the pane numbers: the page count is pane 1, which ShowDocumentPage writes to by
// index.
const UINT kIndicators[] = {AFX_IDS_IDLEMESSAGE, IDS_PAGE_COUNT_PANE};

const AFX_FRAME_ACCEL kAccels[] = {
    {'O', FALSE, ID_FILE_OPEN},
    {'P', FALSE, ID_FILE_PRINT},
};

// The table ends at code -1. A code it does not list, or lists without a name, is shown as its
// number, so an unlisted 300 gives "300".
CString PaperName(int nPaperCode) {
  for (const PRINT_PAGE_SIZE* size = garStandardPageSize; size->nPaperCode != -1; ++size)
    if (size->nPaperCode == nPaperCode && size->lpszName != nullptr) return size->lpszName;
  CString code;
  code.Format(L"%d", nPaperCode);
  return code;
}

}  // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style |= WS_MAXIMIZE;
  return CFrameWndEx::PreCreateWindow(cs);
}

void CMainFrame::ActivateFrame(int nCmdShow) {
  // The program's window always comes up maximised.
  if (nCmdShow == -1 || nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_SHOW) nCmdShow = SW_SHOWMAXIMIZED;
  // Other show commands, such as SW_HIDE, pass through unchanged.
  CFrameWndEx::ActivateFrame(nCmdShow);
}

int CMainFrame::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  // Each failed creation returns -1, which makes Windows abandon the frame. The base class goes
  // first, as the bars need a working parent window.
  if (CFrameWndEx::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndMenuBar.Create(this)) return -1;
  SetMenuBar(&m_wndMenuBar);
  if (!m_wndToolBar.Create(this)) return -1;
  m_wndToolBar.SetButtons(kButtons, static_cast<int>(std::size(kButtons)));
  AddPane(&m_wndToolBar);
  if (!m_wndStatusBar.Create(this)) return -1;
  m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));
  AddPane(&m_wndStatusBar);
  if (!m_wndProperties.Create(L"属性", this, kPropertiesWidth, ID_VIEW_PROPERTIESWND, CBRS_ALIGN_RIGHT))
    return -1;
  // The grid is a child of the properties pane, so the pane has to exist before it.
  if (!m_wndPropList.Create(WS_VISIBLE, CRect(0, 0, 0, 0), &m_wndProperties, kPropertyGridId)) return -1;
  AddPane(&m_wndProperties);
  // The grid was created with an empty rectangle after the pane already had its size, so the pane
  // is sent a size message to lay it out.
  m_wndProperties.SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  SetAccelerators(kAccels, static_cast<int>(std::size(kAccels)));

  CWinApp* app = AfxGetApp();
  const UINT look = app != nullptr ? app->GetProfileInt(kProfileSection, kProfileLook, ID_VIEW_APPLOOK_BLUE)
                                   : static_cast<UINT>(ID_VIEW_APPLOOK_BLUE);
  // The profile may hold an id that is no known look; SetLook then fails and blue is used instead.
  if (!CMFCVisualManager::SetLook(look)) CMFCVisualManager::SetLook(ID_VIEW_APPLOOK_BLUE);
  return 0;
}

void CMainFrame::OnApplicationLook(UINT nID) {
  // A look that cannot be set is not stored, so the profile keeps the last one that worked.
  if (!CMFCVisualManager::SetLook(nID)) return;
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kProfileSection, kProfileLook, static_cast<int>(nID));
}

void CMainFrame::OnUpdateApplicationLook(CCmdUI* pCmdUI) {
  // A look that is not found has its menu item greyed; the current one carries the radio mark.
  pCmdUI->Enable(CMFCVisualManager::FindLook(pCmdUI->m_nID) != nullptr);
  pCmdUI->SetRadio(CMFCVisualManager::GetLook() == pCmdUI->m_nID);
}

void CMainFrame::ShowDocumentPage(const CPelkPrinterView& view) {
  const CPrinterLayout& layout = view.GetLayout();
  CDocument* doc = GetActiveDocument();
  CString number;
  // Emptied first, so that opening another file does not add its rows below the old ones.
  m_wndPropList.RemoveAll();
  m_wndPropList.AddGroup(L"打印文件");
  m_wndPropList.SetProperty(L"文件", doc != nullptr ? doc->GetTitle().GetString() : L"");
  number.Format(L"%d", layout.GetPageCount());
  m_wndPropList.SetProperty(L"页数", number);
  m_wndPropList.AddGroup(L"打印机");
  const CString printer = layout.GetPrinterName();
  // An empty printer name is shown as the default printer.
  m_wndPropList.SetProperty(L"名称", printer.IsEmpty() ? L"默认打印机" : printer.GetString());
  m_wndPropList.AddGroup(L"纸张");
  m_wndPropList.SetProperty(L"纸张",
                            layout.IsCustomPage() ? CString(L"自定义") : PaperName(layout.GetPaperCode()));
  // Width and height are given in millimetres for standard and custom paper alike.
  number.Format(L"%d 毫米", layout.GetPageWidthMM());
  m_wndPropList.SetProperty(L"宽度", number);
  number.Format(L"%d 毫米", layout.GetPageHeightMM());
  m_wndPropList.SetProperty(L"高度", number);
  number.Format(L"共 %d 页", layout.GetPageCount());
  m_wndStatusBar.SetPaneText(1, number);
}
