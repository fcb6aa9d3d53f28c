// Registering a new member (template 202, skin "DlgEditCustomer"): the member
// is stored here first, then registered in the cloud; the dialog ends with OK
// only once the cloud has taken the member. A refused or failed registration
// leaves the dialog open, and OK again updates the stored row.
#pragma once

#include "data/records/customer.h"
#include "platform/afx/afxwin.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDlgEditCustomer : public CDialog {
  DECLARE_DYNAMIC(CDlgEditCustomer)

 public:
  enum { IDD = 202 };

  explicit CDlgEditCustomer(CWnd* pParent = nullptr);
  ~CDlgEditCustomer() override;

  // Checks the form and stores the member (added the first time, updated
  // after): 1 on success, else 0 (the fault has been shown).
  int SaveMember();
  // Asks the cloud to register the stored member; its end comes back as
  // WM_FILE_TASK_NOTIFY.
  DWORD RegisterMember();

  // The member: its id is set once stored.
  const CCustomer& GetCustomer() const { return m_customer; }
  int IsNew() const { return m_bNew; }
  BOOL IsRegistering() const { return m_bRegistering; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;

  // Focus on a control of the form.
  void FocusField(int id);

  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  int m_bNew = 1;
  // A registration sent and not yet answered: OK waits for its answer.
  BOOL m_bRegistering = FALSE;
  CCustomer m_customer;
  CString m_strName;
  CString m_strMobile;
  CString m_strNumber;
  CString m_strEmail;
  int m_nGender = 0;        // 0 the first button of the group, 1 any other
  __time64_t m_tBirth = 0;  // the birth-date picker
};
