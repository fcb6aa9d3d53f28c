// Printer device blocks from the printer layer's printers.
#include "foundation/helpers/printer_device.h"

#include <cwchar>
#include <string>
#include <vector>

#include "foundation/helpers/paper_sizes.h"
#include "platform/print/devmode_text.h"
#include "platform/print/printer_blocks.h"
#include "platform/print/winspool.h"

namespace {

constexpr size_t kMaxPrinterName = 259;
constexpr int kDefaultPaper = 9;  // A4

// The paper of a printer's device mode as a code of the standard table: its
// own code, else the table's paper of its size; A4 when neither is there.
int StandardPaperOf(const DEVMODEW* mode) {
  // A printer without a device mode still gets a usable paper.
  if (!mode) return kDefaultPaper;
  if (PelkGetStandardPageSize(mode->dmPaperSize, nullptr)) return mode->dmPaperSize;
  // The device mode counts tenths of a millimetre and the table whole ones, so a size not
  // divisible by 10 can't match a row.
  if (mode->dmPaperWidth <= 0 || mode->dmPaperLength <= 0 || mode->dmPaperWidth % 10 ||
      mode->dmPaperLength % 10)
    return kDefaultPaper;
  // The first row of a size wins: 2100 by 2970 gives code 9, although codes 10 and 55 have the
  // same size.
  for (const PRINT_PAGE_SIZE* row = garStandardPageSize; row->nPaperCode != -1; ++row)
    if (row->nWidth * 10 == mode->dmPaperWidth && row->nHeight * 10 == mode->dmPaperLength)
      return row->nPaperCode;
  return kDefaultPaper;
}

}  // namespace

int PelkMakePrinterDevice(LPCTSTR printerName, LPCTSTR driver, LPCTSTR port, int paperCode, HGLOBAL* devNames,
                          HGLOBAL* devMode) {
  if (!printerName || !devNames || !devMode) return 0;
  // GHND gives a movable, zero-filled block, so the fields not set below read 0.
  HGLOBAL modeBlock = GlobalAlloc(GHND, sizeof(PELKDEVMODE));
  HGLOBAL namesBlock = print::MakeDevNames(driver, printerName, port);
  // Both blocks are requested before the test, so whichever one succeeded has to be freed here.
  // The out arguments are set only at the end.
  if (!modeBlock || !namesBlock) {
    if (modeBlock) GlobalFree(modeBlock);
    if (namesBlock) GlobalFree(namesBlock);
    return 0;
  }

  auto* mode = static_cast<PELKDEVMODE*>(GlobalLock(modeBlock));
  print::CopyUtf16(printerName, mode->dmDeviceName, 32);
  mode->dmSpecVersion = 0x0401;
  mode->dmSize = sizeof(PELKDEVMODE);
  // No private driver data follows the structure.
  mode->dmDriverExtra = 0;
  // Names the fields a reader should heed; the width and length filled in below are not among
  // them.
  mode->dmFields = PELK_DM_ORIENTATION | PELK_DM_PAPERSIZE | PELK_DM_COPIES;
  mode->dmOrientation = 1;  // portrait
  mode->dmPaperSize = static_cast<short>(paperCode > 0 ? paperCode : kDefaultPaper);
  PELK_PAGE_MM page{};
  // Code 9 gives 2100 and 2970. A code outside the table is kept, with width and length left at 0.
  if (PelkGetStandardPageSize(mode->dmPaperSize, &page)) {
    mode->dmPaperWidth = static_cast<short>(page.cx * 10);
    mode->dmPaperLength = static_cast<short>(page.cy * 10);
  }
  mode->dmCopies = 1;
  GlobalUnlock(modeBlock);

  *devNames = namesBlock;
  *devMode = modeBlock;
  return 1;
}

int PelkGetPrinterDevice(LPCTSTR printerName, HGLOBAL* devNames, HGLOBAL* devMode) {
  if (!devNames || !devMode || !printerName || !*printerName) return 0;
  if (std::wcslen(printerName) > kMaxPrinterName) return 0;
  const std::vector<BYTE> buffer = print::ReadPrinterInfo2(printerName);
  if (buffer.empty()) return 0;
  // The structure and its strings are read from the buffer, which therefore has to live until the
  // call below returns.
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  return PelkMakePrinterDevice(printerName, info->pDriverName ? info->pDriverName : L"cups",
                               info->pPortName ? info->pPortName : L"", StandardPaperOf(info->pDevMode),
                               devNames, devMode);
}
