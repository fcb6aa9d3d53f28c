/*
 * Opens print files and passes their page settings to layouts. OnOpenDocument loads through
 * LoadPrintFile, which replaces the current object only after a successful load, then runs
 * ApplyPage for each printer view. The windowless print calls those two steps itself and so gets
 * no message box.
 */
#include "printing/printer/printer_doc.h"

#include "platform/afx/win/app.h"
#include "printing/print_manager.h"
#include "printing/printer/printer_layout.h"
#include "printing/printer/printer_log.h"
#include "printing/printer/printer_view.h"

IMPLEMENT_DYNCREATE(CPelkPrinterDoc, CDocument)

CPelkPrinterDoc::~CPelkPrinterDoc() = default;

void CPelkPrinterDoc::SetPrintObject(std::unique_ptr<CPrintObject> pObject) {
  // Taken before the move below empties pObject. A null argument clears the current object but
  // leaves the earlier ones in m_loaded.
  m_pObject = pObject.get();
  if (pObject) m_loaded.push_back(std::move(pObject));
}

BOOL CPelkPrinterDoc::LoadPrintFile(LPCTSTR lpszPath) {
  CPrintManager* pPrint = CPrintManager::GetInstance();
  // A missing manager and a null or empty path end in the same failure branch as a file that does
  // not load.
  std::unique_ptr<CPrintObject> pObject(pPrint && lpszPath && *lpszPath ? pPrint->LoadFile(lpszPath)
                                                                        : nullptr);
  if (!pObject) {
    PRINTER_LOG('e', L"CPelkPrinterDoc", "CPelkPrinterDoc::OnOpenDocument", L"%s", kLoadFailed);
    return FALSE;
  }
  SetPrintObject(std::move(pObject));
  const CSize page = m_pObject->GetPageSize();
  PRINTER_LOG('i', L"CPelkPrinterDoc", "CPelkPrinterDoc::OnOpenDocument", L"page size=(%d,%d),cutom=%d",
              static_cast<int>(page.cx), static_cast<int>(page.cy), m_pObject->IsCustomPage());
  return TRUE;
}

void CPelkPrinterDoc::ApplyPage(CPrinterLayout& layout) const {
  // Without an object the layout keeps the page it had.
  if (!m_pObject) return;
  const CSize page = m_pObject->GetPageSize();
  layout.SetPage(m_pObject->GetPrinter(), m_pObject->GetPageId(), m_pObject->IsCustomPage(), page.cx,
                 page.cy);
}

BOOL CPelkPrinterDoc::OnOpenDocument(LPCWSTR lpszPathName) {
  if (!LoadPrintFile(lpszPathName)) {
    AfxMessageBox(kLoadFailed);
    return FALSE;
  }
  POSITION pos = GetFirstViewPosition();
  while (CView* pView = GetNextView(pos)) {
    if (auto* pPrinterView = dynamic_cast<CPelkPrinterView*>(pView)) ApplyPage(pPrinterView->GetLayout());
  }
  return TRUE;
}
