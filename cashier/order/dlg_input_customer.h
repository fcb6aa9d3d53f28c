// The member of the current order (template 197, skin "DlgInputCustomer"): a
// card scanned or typed is looked up here and else in the cloud, the member
// found is shown, and OK with the card field empty takes that member.
#pragma once

#include "data/records/customer.h"
#include "platform/afx/afxwin.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDlgInputCustomer : public CDialog {
  DECLARE_DYNAMIC(CDlgInputCustomer)

 public:
  enum { IDD = 197 };
  // The card field: idle, waiting for the cloud (keys swallowed), showing a
  // result (the next key empties the field first).
  enum { INPUT_IDLE = 0, INPUT_WAITING = 1, INPUT_RESULT = 2 };

  explicit CDlgInputCustomer(CWnd* pParent = nullptr);
  ~CDlgInputCustomer() override;

  // Finds the member of key and shows it, or asks the cloud for it: 0 when
  // found or asked, 32 while a cloud lookup runs, 6 for no key, else the
  // failed search's or call's code.
  DWORD Lookup(LPCWSTR key);
  void SetStatusText(LPCWSTR text);
  void ShowMember();

  // The chosen member (id 0 when none).
  const CCustomer& GetCustomer() const { return m_customer; }
  int GetInputState() const { return m_nInputState; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;

  HWND CardField() const;
  void EmptyCardField();

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  int m_nInputState = INPUT_IDLE;
  CString m_strCard;        // the card field (1018)
  CString m_strPendingKey;  // the key the cloud is asked for
  CCustomer m_customer;
};
