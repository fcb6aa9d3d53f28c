#include "printing/printer/printer_setup.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "printing/printer/printer_log.h"

namespace {

// DEVNAMES offsets count characters from the block's start; the names start
// after the four-word head, at character 4.
constexpr size_t kFirstName = 4;

#define SETUP_LOG(level, ...) \
  __LogOutputA(level, L"CPelkPrinterView", nullptr, "CPelkPrinterView::CustomPrinter", __LINE__, __VA_ARGS__)

// The field is a short: a length past it is kept at its largest, not wrapped round.
short TenthsOfMM(int nMM) { return static_cast<short>(std::clamp(nMM, 0, SHRT_MAX / 10) * 10); }

// A device-names block for the three names; null when out of memory.
HGLOBAL MakeDevNames(LPCWSTR driver, LPCWSTR device, LPCWSTR port) {
  const std::wstring names[3] = {driver ? driver : L"", device ? device : L"", port ? port : L""};
  const size_t chars = kFirstName + names[0].size() + names[1].size() + names[2].size() + 3;
  if (chars > 0xFFFF) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, chars * sizeof(WCHAR));
  if (!block) return nullptr;
  auto* text = static_cast<WCHAR*>(GlobalLock(block));
  auto* head = reinterpret_cast<DEVNAMES*>(text);
  WORD offsets[3];
  size_t at = kFirstName;
  for (int i = 0; i < 3; ++i) {
    offsets[i] = static_cast<WORD>(at);
    std::wmemcpy(text + at, names[i].c_str(), names[i].size() + 1);
    at += names[i].size() + 1;
  }
  head->wDriverOffset = offsets[0];
  head->wDeviceOffset = offsets[1];
  head->wOutputOffset = offsets[2];
  head->wDefault = 0;
  GlobalUnlock(block);
  return block;
}

// A copy of the device mode with the driver's extra bytes; null when out of memory.
HGLOBAL CopyDevMode(const DEVMODEW* pMode) {
  const size_t bytes = static_cast<size_t>(pMode->dmSize) + pMode->dmDriverExtra;
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), pMode, bytes);
  GlobalUnlock(block);
  return block;
}

// The printer's setup read through its level-2 information; the paper applied when given.
BOOL ReadPrinter(LPCTSTR lpszPrinter, const PrinterPaper* pPaper, CPrinterSetup& setup) {
  HANDLE hPrinter = nullptr;
  if (!lpszPrinter || !*lpszPrinter || !OpenPrinterW(const_cast<LPWSTR>(lpszPrinter), &hPrinter, nullptr))
    return FALSE;
  DWORD cbNeeded = 0;
  GetPrinterW(hPrinter, 2, nullptr, 0, &cbNeeded);
  std::vector<BYTE> info(cbNeeded);
  const BOOL bRead = cbNeeded > 0 && GetPrinterW(hPrinter, 2, info.data(), cbNeeded, &cbNeeded);
  ClosePrinter(hPrinter);
  if (!bRead) return FALSE;
  const auto* pInfo = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
  if (!pInfo->pDevMode) return FALSE;

  HGLOBAL hDevMode = CopyDevMode(pInfo->pDevMode);
  HGLOBAL hDevNames = MakeDevNames(pInfo->pDriverName, lpszPrinter, pInfo->pPortName);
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
  Reset();
  m_hDevMode = hDevMode;
  m_hDevNames = hDevNames;
}

CString CPrinterSetup::NameAt(int index) const {
  if (!m_hDevNames) return CString();
  const auto* text = static_cast<const WCHAR*>(GlobalLock(m_hDevNames));
  const auto* head = reinterpret_cast<const DEVNAMES*>(text);
  const WORD offset = index == 0   ? head->wDriverOffset
                      : index == 1 ? head->wDeviceOffset
                                   : head->wOutputOffset;
  CString name(text + offset);
  GlobalUnlock(m_hDevNames);
  return name;
}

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
  pMode->dmPaperWidth = TenthsOfMM(paper.nWidthMM);
  pMode->dmPaperLength = TenthsOfMM(paper.nHeightMM);
}

BOOL PelkCustomPrinter(LPCTSTR lpszPrinter, const PrinterPaper& paper, CPrinterSetup& setup) {
  return ReadPrinter(lpszPrinter, &paper, setup);
}

BOOL PelkDefaultPrinter(CPrinterSetup& setup) {
  DWORD chars = 0;
  GetDefaultPrinterW(nullptr, &chars);
  if (chars == 0) return FALSE;
  std::vector<WCHAR> name(chars + 1, 0);
  if (!GetDefaultPrinterW(name.data(), &chars)) return FALSE;
  return ReadPrinter(name.data(), nullptr, setup);
}
