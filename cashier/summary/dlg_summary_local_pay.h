// The page of local payments of the payment summary view (template 169, skin
// "DlgSummaryLocalPay"): a range of days picked with two date pickers and the
// business's takings over it, from the local payment records: all takings,
// cash, bank card, transfer, WeChat, Alipay, member card, points and
// recharges, each a total and a count of payments. Prints them as a payment
// summary.
#pragma once

#include "platform/afx/win/dialog_ex.h"
#include "platform/win/systime.h"

class CDlgSummaryLocalPay : public CDialogEx {
 public:
  enum { IDD = 169 };

  // The page's clock; tests put a fixed one in (null: the system's).
  using Clock = __time64_t (*)();
  static Clock SetClock(Clock clock);

  CDlgSummaryLocalPay();
  ~CDlgSummaryLocalPay() override;

  // Reads the nine figures of the range and writes them into the skin. A
  // figure that could not be read shows "—" (never a zero it did not read),
  // and one floating message tells of it; the number of figures not read.
  int Refresh();

  __time64_t GetFromDate() const { return m_tFromDate; }
  __time64_t GetToDate() const { return m_tToDate; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // A page of the view: Enter and Escape do not end it.
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCmdToday();
  afx_msg void OnCmdQuery();
  afx_msg void OnCmdPrevDay();
  afx_msg void OnCmdNextDay();
  afx_msg void OnCmdPrint();
  afx_msg void OnUpdateCmdAlways(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  // Both ends of the range moved to the single day that many days from the from date.
  void MoveToDay(int days);

  __time64_t m_tFromDate = 0;
  __time64_t m_tToDate = 0;
};
