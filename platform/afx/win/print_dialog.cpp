/*
 * Wraps PrintDlgW around one PRINTDLGW that every method reads or changes. DoModal or GetDefaults
 * fills in the device blocks, then the name and copy getters read them, and CreatePrinterDC turns
 * them into a DC. The blocks are movable global memory, so they are locked before being read.
 */
#include "platform/afx/win/print_dialog.h"

#include "platform/print/printer_dc.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd(m_pdActual) {
  // m_pd refers to m_pdActual, which is zeroed before this body runs, so only the fields that
  // differ from zero are set.
  m_pd.lStructSize = sizeof(PRINTDLGW);
  m_pd.Flags = dwFlags;
  if (bPrintSetupOnly)
    m_pd.Flags |= PD_PRINTSETUP;
  else
    m_pd.Flags |= PD_RETURNDC;
  m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal() {
  if (m_pd.hwndOwner == nullptr) m_pd.hwndOwner = PreModal();
  const BOOL ok = ::PrintDlgW(&m_pd);
  PostModal();
  return ok ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  const DWORD flags = m_pd.Flags;
  // PrintDlgW accepts PD_RETURNDEFAULT only with both block handles null. The DC flags are dropped
  // so that no DC is made.
  m_pd.Flags = (flags | PD_RETURNDEFAULT) & ~(PD_RETURNDC | PD_RETURNIC);
  m_pd.hDevMode = nullptr;
  m_pd.hDevNames = nullptr;
  const BOOL ok = ::PrintDlgW(&m_pd);
  // Restored so that a later DoModal shows the dialog again.
  m_pd.Flags = flags;
  return ok;
}

int CPrintDialog::GetCopies() const {
  if ((m_pd.Flags & PD_USEDEVMODECOPIES) != 0) {
    if (const DEVMODEW* mode = GetDevMode(); mode != nullptr && (mode->dmFields & DM_COPIES) != 0)
      return mode->dmCopies;
  }
  return m_pd.nCopies;
}

LPDEVMODEW CPrintDialog::GetDevMode() const {
  return m_pd.hDevMode != nullptr ? static_cast<LPDEVMODEW>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

CString CPrintDialog::NameAt(int index) const {
  if (m_pd.hDevNames == nullptr) return CString();
  const auto* text = static_cast<const WCHAR*>(::GlobalLock(m_pd.hDevNames));
  if (text == nullptr) return CString();
  const auto* head = reinterpret_cast<const DEVNAMES*>(text);
  // DEVNAMES offsets count characters from the start of the block, hence the WCHAR pointer.
  const WORD offset = index == 0   ? head->wDriverOffset
                      : index == 1 ? head->wDeviceOffset
                                   : head->wOutputOffset;
  CString name(text + offset);
  ::GlobalUnlock(m_pd.hDevNames);
  return name;
}

CString CPrintDialog::GetDriverName() const { return NameAt(0); }
CString CPrintDialog::GetDeviceName() const { return NameAt(1); }
CString CPrintDialog::GetPortName() const { return NameAt(2); }

HDC CPrintDialog::CreatePrinterDC() {
  // Without a names block a DC already held stays as it is.
  if (m_pd.hDevNames == nullptr) return nullptr;
  if (m_pd.hDC != nullptr) {
    ::DeleteDC(m_pd.hDC);
    m_pd.hDC = nullptr;
  }
  const CString device = GetDeviceName();
  const auto* mode =
      m_pd.hDevMode != nullptr ? static_cast<const DEVMODEW*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
  m_pd.hDC = ::CreateDCW(GetDriverName(), device, GetPortName(), mode);
  // Unlocked only after CreateDCW has read the device mode.
  if (m_pd.hDevMode != nullptr) ::GlobalUnlock(m_pd.hDevMode);
  return m_pd.hDC;
}
