// CCommonDialog and CPrintDialog: the print and print-setup dialogs around
// PrintDlgW, with the printer's names, device mode and DC read back.
#pragma once

#include "platform/afx/win/dialog.h"
#include "platform/ui/controls/print_dialog.h"

// A dialog the system makes itself: DoModal runs the common dialog function
// instead of a template of the program's.
class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)

 public:
  explicit CCommonDialog(CWnd* pParentWnd) : CDialog() { m_pParentWnd = pParentWnd; }
};

class CPrintDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPrintDialog)

 public:
  // The structure handed to PrintDlgW. The device blocks in it are borrowed:
  // the dialog never frees them (the application's printer setup owns them).
  PRINTDLGW& m_pd;

  // bPrintSetupOnly: the setup form (paper, orientation) instead of the print form.
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                        PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  ~CPrintDialog() override = default;
  CPrintDialog(const CPrintDialog&) = delete;
  CPrintDialog& operator=(const CPrintDialog&) = delete;

  // IDOK or IDCANCEL (also for a failure: CommDlgExtendedError tells).
  INT_PTR DoModal() override;
  // The default printer's blocks without a dialog (PD_RETURNDEFAULT); FALSE
  // when there is none. The blocks are the caller's to keep or free.
  BOOL GetDefaults();

  int GetCopies() const;
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
  int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
  // The device mode locked (stays locked: the block is movable only by
  // PrintDlgW, which the caller does not run while using it); null without one.
  LPDEVMODEW GetDevMode() const;
  CString GetDriverName() const;
  CString GetDeviceName() const;
  CString GetPortName() const;
  HDC GetPrinterDC() const { return m_pd.hDC; }
  // A DC for the chosen printer and device mode, kept in m_pd.hDC (a previous
  // one is deleted); null when it cannot be made.
  HDC CreatePrinterDC();

 protected:
  PRINTDLGW m_pdActual{};

 private:
  CString NameAt(int index) const;
};
