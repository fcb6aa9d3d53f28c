// CPrintPaymentSummary: the takings of a business over a range of local days:
// one row per pay method with its amount and number of payments, the
// recharges and the total earning, and the number of orders committed. The
// print file carries the business account and the two times; the figures are
// summed from the local database at every draw.
#pragma once

#include "platform/win/cstring.h"
#include "printing/print_template.h"

// The summary's template when the object has none (root "doc", CR LF lines).
extern const wchar_t gszPrintPaySummaryDefaultTemplate[];

// One row of the summary.
struct tagPAYSUMMARYROW {
  CString caption;
  LONGLONG amount = 0;  // fen: a range of days may take more than 2^31
  LONG count = 0;
  BOOL failed = FALSE;  // the sum could not be read: amount and count print "--"
};

// The environment of every tag and the line data of the "pays" table.
struct tagDRAWPAYSUMMARYENV : CPrintData {
  static constexpr UINT kPrintDataKind = PRINTDATA_PAYSUMMARYENV;
  static constexpr int kMaxRows = 10;
  tagDRAWPAYSUMMARYENV() : CPrintData(kPrintDataKind) {}

  int current = 0;  // the row the row tags print
  int count = 0;    // rows filled: 0 until LoadSummary found the business
  tagPAYSUMMARYROW rows[kMaxRows];
  LONG orders = 0;  // orders committed in the range
  BOOL ordersFailed = FALSE;
};

class CPrintPaymentSummary : public CPrintXmlTemplate {
  DECLARE_DYNCREATE(CPrintPaymentSummary)

 public:
  // Type "PaySummary", its 7 tags, font 10 pt, row and column space 2 mm, page
  // space 5 mm, page 100 x 80 mm, both times 0.
  CPrintPaymentSummary();
  ~CPrintPaymentSummary() override;

  void SetSummaryDate(LONGLONG llStart, LONGLONG llEnd) {
    m_llStart = llStart;
    m_llEnd = llEnd;
  }
  LONGLONG GetStartTime() const { return m_llStart; }
  LONGLONG GetEndTime() const { return m_llEnd; }

  // "date" with "start" and "end" as 64-bit decimals. A file without "date"
  // leaves both times as they were.
  DWORD SaveData(CMarkup& xml) override;
  DWORD LoadData(CMarkup& xml) override;
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;

  // "pays" (case ignored) walks the filled rows; other ids draw nothing.
  CPrintData* BeginTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData) override;
  CPrintData* GetNextTableLineData(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pTable) override;
  void EndTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData, CPrintData* pTable) override;

  // Fills the nine rows and the order count of the business named by the
  // business account over the day range; 0, or the business look-up's code
  // (logged) with the environment left without rows.
  DWORD LoadSummary(tagDRAWPAYSUMMARYENV& env);
  // The local day range: the start's day from 00:00:00 to the end's day at
  // 23:59:59. An end before the start gives an empty range (to < from).
  static void GetDayRange(LONGLONG llStart, LONGLONG llEnd, LONGLONG& llFrom, LONGLONG& llTo);

  void DrawTagDate(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void DrawTagOrders(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void DrawTagPayMethod(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void DrawTagPayAmount(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void DrawTagPayCount(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);

 private:
  LONGLONG m_llStart = 0;  // seconds since 1970
  LONGLONG m_llEnd = 0;
};
