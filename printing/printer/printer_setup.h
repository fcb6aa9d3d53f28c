// The printer setup of the printer program: a printer's device mode and device
// names, as the print dialog hands them over, with the document's paper.
#pragma once

#include "platform/print/devmode.h"
#include "platform/print/winspool.h"
#include "platform/win/cstring.h"
#include "platform/win/global_memory.h"
#include "platform/win/types.h"
#include "printing/printer/printer_paper.h"

// Owns a device-mode block and a device-names block (GlobalAlloc'd).
class CPrinterSetup {
 public:
  CPrinterSetup() = default;
  ~CPrinterSetup() { Reset(); }
  CPrinterSetup(const CPrinterSetup&) = delete;
  CPrinterSetup& operator=(const CPrinterSetup&) = delete;

  void Reset();
  // Takes both blocks.
  void Attach(HGLOBAL hDevMode, HGLOBAL hDevNames);
  // Hands both blocks over; the setup is empty afterwards.
  void Detach(HGLOBAL& hDevMode, HGLOBAL& hDevNames) {
    hDevMode = m_hDevMode;
    hDevNames = m_hDevNames;
    m_hDevMode = m_hDevNames = nullptr;
  }
  BOOL IsEmpty() const { return !m_hDevMode || !m_hDevNames; }

  HGLOBAL GetDevMode() const { return m_hDevMode; }
  HGLOBAL GetDevNames() const { return m_hDevNames; }
  CString GetDriverName() const { return NameAt(0); }
  CString GetDeviceName() const { return NameAt(1); }
  CString GetPortName() const { return NameAt(2); }

 private:
  CString NameAt(int index) const;
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
};

// Gives the device mode the paper: custom paper as DMPAPER_USER with its width
// and length in tenths of a millimetre (the three fields marked, "logic size"
// logged), else the paper code (width and length unmarked, so the code holds).
void PelkApplyPaper(DEVMODEW* pMode, const PrinterPaper& paper);

// The named printer's setup with the paper applied: its level-2 information
// read, its device mode copied with the driver's extra bytes, and the driver,
// device and port names. FALSE, the setup untouched, when the printer cannot be
// opened or read.
BOOL PelkCustomPrinter(LPCTSTR lpszPrinter, const PrinterPaper& paper, CPrinterSetup& setup);
// The default printer's setup as it is; FALSE when there is none.
BOOL PelkDefaultPrinter(CPrinterSetup& setup);
