// CPrintObject: the base of everything the system prints. It carries a small
// header (business, station, cashier, remark), the print settings, the text of
// its print template and data of its own; it writes all of this into a print
// file and reads it back, and draws itself on a device context.
//
// The print file is the hand-over between the cashier and the printer program:
// one UTF-8 XML document with the root "print" (print_file_save.cpp and
// print_file_load.cpp). Settings are millimetres and points; they become device
// pixels only while drawing (print_context.h).
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/afx/win/afx_geometry.h"
#include "platform/afx/win/dc.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"
#include "platform/xml/markup.h"
#include "printing/print_context.h"

class CView;
// Data handed to template tag handlers; each kind says what it is
// (print_template_data.h).
struct CPrintData;

// The print file's extension.
constexpr wchar_t PELK_PRINT_FILE_EXTENSION[] = L".pelkprint";
// One pixel at 96 dots per inch, in millimetres: the default narrowest bar.
constexpr float PELK_DEFAULT_BARCODE_PEN = 0.2645833f;
// The pen that a width of 0 stands for: the same pixel, written with more digits
// (a neighbouring float), as the print templates' settings give it.
constexpr float PELK_ZERO_BARCODE_PEN = 0.264583319f;
// A4, the paper used when a paper code is unknown.
constexpr int PELK_DEFAULT_PAGE_ID = 9;

class CPrintObject : public CObject {
  DECLARE_DYNAMIC(CPrintObject)

 public:
  explicit CPrintObject(LPCTSTR lpszTypeName);
  ~CPrintObject() override;
  CPrintObject(const CPrintObject&) = delete;
  CPrintObject& operator=(const CPrintObject&) = delete;

  // Inside "data": what the concrete class carries. The default writes nothing
  // and returns 0; the default reader returns RESULT_UNSUPPORTED.
  virtual DWORD SaveData(CMarkup& xml);
  virtual DWORD LoadData(CMarkup& xml);
  // Inside "template". RESULT_UNSUPPORTED (the default) asks Save to write the
  // template text as the element's content; the default reader returns 0.
  virtual DWORD SaveTemplate(CMarkup& xml);
  virtual DWORD LoadTemplate(CMarkup& xml);
  // Draws the whole document into the page rectangle, flowing over as many
  // pages of its height as needed, and reports the size drawn.
  virtual void OnDraw(CView* pView, CDC* pDC, const CRect& rcPage, CSize& sizeDoc) = 0;

  void SetBusinessAccount(LPCTSTR lpszText) { m_strBusinessAccount = lpszText; }
  void SetBusiness(LPCTSTR lpszText) { m_strBusiness = lpszText; }
  void SetStation(LPCTSTR lpszText) { m_strStation = lpszText; }
  void SetCashier(LPCTSTR lpszText) { m_strCashier = lpszText; }
  void SetRemark(LPCTSTR lpszText) { m_strRemark = lpszText; }
  void SetPrinter(LPCTSTR lpszText) { m_strPrinter = lpszText; }
  void SetTemplate(LPCTSTR lpszText) { m_strTemplate = lpszText; }
  void SetFontSize(int nPoints) { m_nFontSize = nPoints; }
  void SetPageSpace(int nMM) { m_nPageSpace = nMM; }
  void SetRowSpace(int nMM) { m_nRowSpace = nMM; }
  void SetColumnSpace(int nMM) { m_nColumnSpace = nMM; }
  // A standard paper by its code; an unknown code gives A4.
  void SetStandardPageSize(int nPageId);
  // A paper of its own size in mm; the page id stays.
  void SetCustomPageSize(CSize sizeMM);
  // 0 gives the default pen.
  void SetBarcodePenWidth(float fMM);

  CSize GetPageSize() const { return m_sizePage; }
  LPCTSTR GetFile() const { return m_strFile; }
  LPCTSTR GetTypeName() const { return m_strTypeName; }
  LPCTSTR GetPrinter() const { return m_strPrinter; }
  LPCTSTR GetTemplate() const { return m_strTemplate; }
  LPCTSTR GetBusinessAccount() const { return m_strBusinessAccount; }
  LPCTSTR GetBusiness() const { return m_strBusiness; }
  LPCTSTR GetStation() const { return m_strStation; }
  LPCTSTR GetCashier() const { return m_strCashier; }
  LPCTSTR GetRemark() const { return m_strRemark; }
  LPCTSTR GetFontFace() const { return m_strFontFace; }
  int GetFontSize() const { return m_nFontSize; }
  int GetRowSpace() const { return m_nRowSpace; }
  int GetColumnSpace() const { return m_nColumnSpace; }
  int GetPageSpace() const { return m_nPageSpace; }
  int GetBarcodeHeight() const { return m_nBarcodeHeight; }
  float GetBarcodePenWidth() const { return m_fBarcodePen; }
  int GetPageId() const { return m_nPageId; }
  BOOL IsCustomPage() const { return m_bCustomPage; }

  // The "print" element at the markup's position. Load gives
  // RESULT_INVALID_FORMAT when there is none.
  DWORD Save(CMarkup& xml);
  DWORD Load(CMarkup& xml);
  // Null or empty path: the object's file, else a new temporary print file.
  // The path becomes the object's file. RESULT_FILE_ERROR when it cannot be written.
  DWORD SaveFile(LPCTSTR lpszPath = nullptr);
  // RESULT_FILE_ERROR for a missing or empty file, RESULT_OUT_OF_MEMORY,
  // RESULT_INVALID_FORMAT for text that is not a print file.
  DWORD LoadFile(LPCTSTR lpszPath);
  DWORD LoadXml(const char* lpszUtf8);
  DWORD LoadXml(LPCWSTR lpszXml);

  // Template tag handlers: the header strings as one text cell each.
  void DrawBusiness(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void DrawStation(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void DrawCashier(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void DrawRemark(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);

  // Drawing primitives (print_draw*.cpp): lay out cells and rows from the top
  // of the first page downwards.
  void PrepareDrawContext(CDC* pDC, CPrintContext& ctx, const CRect& rcDraw);
  void DrawTextCell(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx);
  // DrawTextCell in its two steps, for a caller that knows a cell's height:
  // MeasureTextCell gives the cell its rectangle (the text's height at the
  // cell's width); PlaceTextCell moves it onto the next page where needed,
  // draws the text when the cell meets pVisible (null: always) and moves on.
  void MeasureTextCell(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx);
  void PlaceTextCell(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx, const RECT* pVisible = nullptr);
  void DrawTextCellEndRow(CPrintContext& ctx);
  // nFormat 0 means DT_WORDBREAK.
  void DrawTextRow(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx, UINT nFormat = 0);
  // The line is drawn only when it meets pVisible (null: always); the row ends either way.
  void DrawLine(CDC* pDC, CPrintContext& ctx, const RECT* pVisible = nullptr);
  void DrawBarcodeCell(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx);
  void DrawBarcodeLine(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx);

 protected:
  CString m_strTypeName;
  CString m_strFile;
  int m_nFontSize = 12;  // points
  CString m_strFontFace;
  int m_nRowSpace = 2;                             // mm
  int m_nColumnSpace = 2;                          // mm
  int m_nPageSpace = 10;                           // mm
  int m_nBarcodeHeight = 10;                       // mm; not in the print file
  float m_fBarcodePen = PELK_DEFAULT_BARCODE_PEN;  // mm
  CString m_strPrinter;                            // empty: the default printer
  int m_nPageId = PELK_DEFAULT_PAGE_ID;
  BOOL m_bCustomPage = FALSE;
  CSize m_sizePage{210, 297};  // mm
  CString m_strTemplate;
  CString m_strBusinessAccount;
  CString m_strBusiness;
  CString m_strStation;
  CString m_strCashier;
  CString m_strRemark;
  CPrintContext m_context;

 private:
  friend class CPrintObjectFactory;  // reads a file once to learn its type and fill the object
  // The whole file as UTF-8 text and a terminating zero; RESULT_OK, RESULT_FILE_ERROR
  // for a file that cannot be opened or is empty, or RESULT_OUT_OF_MEMORY.
  static DWORD ReadPrintFile(LPCTSTR lpszPath, std::vector<char>& buffer);
};
