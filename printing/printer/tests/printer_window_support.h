// The printer program's classes run in-process on the headless screen: a
// print object of numbered pages that needs no database, the program started
// with a command line, and the steps that drive its windows and modal loops.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "printing/print_object.h"
#include "printing/printer/printer_app.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_frame.h"
#include "printing/printer/printer_view.h"
#include "testing/ink_bounds.h"
#include "testing/screen_image.h"
#include "testing/temp_program_folder.h"

namespace printer_test {

// A document of m_nPages pages of its own paper: "page<n>" at the top of each;
// on a printer (more than 96 dpi) m_nPrinterPages when set, as text that lays
// out taller there.
class CTestPages : public CPrintObject {
  DECLARE_DYNCREATE(CTestPages)

 public:
  CTestPages() : CPrintObject(L"TestPages") {}
  DWORD SaveData(CMarkup& xml) override;
  DWORD LoadData(CMarkup& xml) override;
  void OnDraw(CView* pView, CDC* pDC, const CRect& rcPage, CSize& sizeDoc) override;
  int m_nPages = 1;
  int m_nPrinterPages = 0;
};

class PrinterWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A print file of pages 80 x 60 mm pages for the printer (empty: none).
  std::wstring WritePages(const std::wstring& name, int pages, const std::wstring& printer,
                          int printerPages = 0);
  // The program started with the arguments after its name; TRUE when it goes on.
  BOOL Start(std::vector<const wchar_t*> args);
  // The program ended and started again in the same folder.
  BOOL Restart(std::vector<const wchar_t*> args);
  // Runs the thread's messages, each offered to the windows' PreTranslateMessage first.
  void PumpAll();
  // The open-file dialog gets the name typed and Enter; message boxes are
  // counted and answered with Enter. *typed is cleared once typed.
  void AnswerDialogs(std::wstring* typed, int* boxes);

  CMainFrame* Frame() const;
  CPelkPrinterView* View() const;
  CPelkPrinterDoc* Doc() const;
  CString Caption() const;
  pelk::testing::ScreenImage Shot(CWnd* wnd) const;
  // The top of the text run drawn when the view paints again; -1 when none.
  int RunTop(CWnd* view, const std::wstring& text) const;
  static bool HasPixel(const pelk::testing::ScreenImage& image, pelk::testing::PixelRect area, uint32_t rgb);

  pelk::testing::TempProgramFolder folder_;
  std::unique_ptr<CPelkPrinterApp> app_;
  std::wstring three_;
  std::vector<std::wstring> args_;
  std::vector<wchar_t*> argv_;
};

}  // namespace printer_test
