// One card or coupon of a member (template 137, skin "dlgCustomerCardDetail"),
// run modally by the card list: the card face, its code, description and
// details; a usable card is redeemed from here (a voucher through the voucher
// dialog, any other card through the redemption dialog).
#pragma once

#include "data/records/card.h"
#include "data/records/customer.h"
#include "data/records/customer_card.h"
#include "platform/afx/afxwin.h"

class CDlgCustomerCardDetail : public CDialog {
  DECLARE_DYNAMIC(CDlgCustomerCardDetail)

 public:
  enum { IDD = 137 };

  CDlgCustomerCardDetail(UINT ccid, CWnd* pParent);
  ~CDlgCustomerCardDetail() override;

  const CCustomerCard& GetCustomerCard() const { return m_card; }
  const CCard& GetCard() const { return m_definition; }
  const CCustomer& GetCustomer() const { return m_customer; }

  // Writes the card into the skin's elements.
  void UpdateView();
  // Redeems the card: a voucher ("CASH") pays through the voucher dialog,
  // any other card is written off through the redemption dialog.
  void Redeem();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  // Reads the card, its definition and its member; FALSE (after the
  // message box) when one cannot be read.
  BOOL ReadCard();
  void SetElementText(LPCWSTR path, LPCWSTR text);
  // The card face's frame in the card's colour.
  void SetFrameColor(LPCWSTR color);

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCmdRedeem();
  afx_msg void OnUpdateRedeem(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CCustomerCard m_card;
  CCard m_definition;
  CCustomer m_customer;
};
