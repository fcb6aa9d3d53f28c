// CDialog: a dialog box made from a dialog template (a resource by id or
// name, or template bytes in memory), modal (DoModal, MFC's modal loop with
// WM_KICKIDLE) or modeless (Create; a WS_CHILD template makes a child page).
#pragma once

#include <vector>

#include "platform/afx/win/wnd.h"

class CDataExchange;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // A template in memory (kept by the caller while the dialog is made).
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  // IDOK, IDCANCEL or the EndDialog value; -1 when the dialog cannot be made
  // (no template, a control that cannot be created) or WM_QUIT ended it.
  virtual INT_PTR DoModal();
  using CWnd::Create;
  virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  // Ends a modal dialog's loop with nResult; a modeless dialog only hides.
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnSetFont(CFont* pFont) { (void)pFont; }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
  DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }
  void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
  BOOL IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessageW(m_hWnd, lpMsg); }

  LPCWSTR m_lpszTemplateName = nullptr;
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;
  HWND m_hWndTop = nullptr;  // the top-level window a modal dialog disabled

 protected:
  // The owner of a modal dialog (disabling the top-level window above it).
  virtual HWND PreModal();
  virtual void PostModal();
  // Makes the window from the template bytes; TRUE when it exists.
  BOOL CreateFromTemplate(const void* bytes, HINSTANCE instance, HWND hWndParent);
  // Resolves m_lpszTemplateName / m_lpDialogTemplate to bytes.
  bool LoadTemplate(std::vector<BYTE>* storage, const void** bytes, HINSTANCE* instance) const;

  afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM) { return 0; }

  DECLARE_MESSAGE_MAP()

 private:
  bool m_autoCenter = false;  // the template gives no position
};

// The dialog procedure of every CDialog: WM_INITDIALOG reaches OnInitDialog.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
