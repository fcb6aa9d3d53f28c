#include "printing/printer/printer_doc.h"

#include <cstdio>

#include "platform/win/codepage.h"
#include "printing/print_manager.h"
#include "printing/printer/printer_log.h"
#include "printing/printer/printer_view.h"

namespace {

constexpr wchar_t kLoadFailed[] = L"打印数据载入失败！";

}  // namespace

CPelkPrinterDoc::~CPelkPrinterDoc() = default;

BOOL CPelkPrinterDoc::OnOpenDocument(LPCTSTR lpszPath, CPelkPrinterView& view) {
  CPrintManager* pPrint = CPrintManager::GetInstance();
  m_pObject.reset(pPrint && lpszPath && *lpszPath ? pPrint->LoadFile(lpszPath) : nullptr);
  if (!m_pObject) {
    // Headless: the message box of a windowed run goes to the log and the terminal.
    PRINTER_LOG('e', L"CPelkPrinterDoc", "CPelkPrinterDoc::OnOpenDocument", L"%s", kLoadFailed);
    std::fprintf(stderr, "%s\n", win::ToUtf8(kLoadFailed).c_str());
    return FALSE;
  }
  const CSize page = m_pObject->GetPageSize();
  view.SetPage(m_pObject->GetPrinter(), m_pObject->GetPageId(), m_pObject->IsCustomPage(), page.cx, page.cy);
  PRINTER_LOG('i', L"CPelkPrinterDoc", "CPelkPrinterDoc::OnOpenDocument", L"page size=(%d,%d),cutom=%d",
              static_cast<int>(page.cx), static_cast<int>(page.cy), m_pObject->IsCustomPage());
  return TRUE;
}
