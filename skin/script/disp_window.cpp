// The window object's members.
#include "skin/script/disp_window.h"

#include "skin/toolkit/skin_log.h"

QV_BEGIN_DISPATCH_MAP(CQVSDispWindow, CQVSDispObject)
QV_END_DISPATCH_MAP()

CQVSDispWindow::CQVSDispWindow(CQVSWndPanel* panel, HWND hwnd) : m_pPanel(panel), m_hWnd(hwnd) {}

void CQVSDispWindow::Close() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispWindow::Close", __LINE__, L"m_pww=%p,ref=%d\n", m_pPanel,
                 static_cast<int>(GetRefCount()));
  m_pPanel = nullptr;
  CQVSDispObject::Close();
}
