/*
 * Reads a printer's settings from the print system and turns them into the two global memory
 * blocks that CPrinterSetup owns. Both the named and the default printer go through ReadPrinter,
 * which copies the device mode, builds the names block and attaches the two together. Paper is
 * written only into the copy, so the queue's own settings stay as they are. A setup is replaced
 * only once both blocks exist.
 */
#include "printing/printer/printer_setup.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/print/printer_blocks.h"
#include "printing/printer/printer_log.h"

namespace {

#define SETUP_LOG(level, ...) \
  __LogOutputA(level, L"CPelkPrinterView", nullptr, "CPelkPrinterView::CustomPrinter", __LINE__, __VA_ARGS__)

// The field is a short: a length past it is kept at its largest, not wrapped round.
short TenthsOfMM(int nMM) { return static_cast<short>(std::clamp(nMM, 0, SHRT_MAX / 10) * 10); }

// A copy of the device mode with the driver's extra bytes; null when out of memory.
HGLOBAL CopyDevMode(const DEVMODEW* pMode) {
  // The driver's private data follows the public structure directly, so both lengths are needed to
  // copy it whole.
  const size_t bytes = static_cast<size_t>(pMode->dmSize) + pMode->dmDriverExtra;
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), pMode, bytes);
  GlobalUnlock(block);
  return block;
}

// The printer's setup read through its level-2 information; the paper applied when given.
BOOL ReadPrinter(LPCTSTR lpszPrinter, const PrinterPaper* pPaper, CPrinterSetup& setup) {
  const std::vector<BYTE> info = print::ReadPrinterInfo2(lpszPrinter);
  if (info.empty()) return FALSE;
  // The structure's strings and device mode lie in the same buffer, so info must live until both
  // copies are made.
  const auto* pInfo = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
  if (!pInfo->pDevMode) return FALSE;

  HGLOBAL hDevMode = CopyDevMode(pInfo->pDevMode);
  HGLOBAL hDevNames = print::MakeDevNames(pInfo->pDriverName, lpszPrinter, pInfo->pPortName);
  // Either block may have been made without the other; the one that exists is freed here because
  // the setup has not taken it.
  if (!hDevMode || !hDevNames) {
    if (hDevMode) GlobalFree(hDevMode);
    if (hDevNames) GlobalFree(hDevNames);
    return FALSE;
  }
  if (pPaper) {
    auto* pMode = static_cast<DEVMODEW*>(GlobalLock(hDevMode));
    PelkApplyPaper(pMode, *pPaper);
    if (pPaper->bCustom)
      SETUP_LOG('i', L"paper size=%d,%d", static_cast<int>(pMode->dmPaperWidth),
                static_cast<int>(pMode->dmPaperLength));
    GlobalUnlock(hDevMode);
  }
  setup.Attach(hDevMode, hDevNames);
  return TRUE;
}

}  // namespace

void CPrinterSetup::Reset() {
  if (m_hDevMode) GlobalFree(m_hDevMode);
  if (m_hDevNames) GlobalFree(m_hDevNames);
  m_hDevMode = m_hDevNames = nullptr;
}

void CPrinterSetup::Attach(HGLOBAL hDevMode, HGLOBAL hDevNames) {
  // Frees the blocks held so far, so the new ones must not be the same handles.
  Reset();
  m_hDevMode = hDevMode;
  m_hDevNames = hDevNames;
}

CString CPrinterSetup::NameAt(int index) const {
  if (!m_hDevNames) return CString();
  const auto* text = static_cast<const WCHAR*>(GlobalLock(m_hDevNames));
  const auto* head = reinterpret_cast<const DEVNAMES*>(text);
  // The offsets count characters from the start of the block, not bytes, which is why they are
  // added to a WCHAR pointer.
  const WORD offset = index == 0   ? head->wDriverOffset
                      : index == 1 ? head->wDeviceOffset
                                   : head->wOutputOffset;
  CString name(text + offset);
  GlobalUnlock(m_hDevNames);
  return name;
}

// A device mode member counts only when its bit in dmFields is set, so values and bits are changed
// together. Other settings, such as the orientation, are kept. The mode must be a locked, writable
// block.
void PelkApplyPaper(DEVMODEW* pMode, const PrinterPaper& paper) {
  if (!paper.bCustom) {
    // A width and length still marked from the queue's own paper would win over the code.
    pMode->dmFields = (pMode->dmFields | DM_PAPERSIZE) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
    pMode->dmPaperSize = static_cast<short>(paper.nPaperCode);
    return;
  }
  SETUP_LOG('i', L"logic size=%d,%d", paper.nWidthMM, paper.nHeightMM);
  pMode->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
  pMode->dmPaperSize = DMPAPER_USER;
  // 210 mm becomes 2100. Lengths are held between 0 and 3276 mm, so 4000 mm is stored as 32760.
  pMode->dmPaperWidth = TenthsOfMM(paper.nWidthMM);
  pMode->dmPaperLength = TenthsOfMM(paper.nHeightMM);
}

BOOL PelkCustomPrinter(LPCTSTR lpszPrinter, const PrinterPaper& paper, CPrinterSetup& setup) {
  return ReadPrinter(lpszPrinter, &paper, setup);
}

BOOL PelkDefaultPrinter(CPrinterSetup& setup) {
  DWORD chars = 0;
  // Called without a buffer to learn the length, so its failure is expected and the result is not
  // looked at; a length still 0 means no default printer.
  GetDefaultPrinterW(nullptr, &chars);
  if (chars == 0) return FALSE;
  std::vector<WCHAR> name(chars + 1, 0);
  if (!GetDefaultPrinterW(name.data(), &chars)) return FALSE;
  // No paper is given, so a caller that wants the document's paper applies it afterwards, as
  // SelectPrinter does.
  return ReadPrinter(name.data(), nullptr, setup);
}
