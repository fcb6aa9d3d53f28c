// Printer device blocks from the print system's (CUPS) destinations.
#include "foundation/helpers/printer_device.h"

#include <cups/cups.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "foundation/helpers/paper_sizes.h"
#include "platform/win/files.h"

namespace {

constexpr size_t kMaxPrinterName = 259;
constexpr int kDefaultPaper = 9;  // A4

// Wide text into UTF-16 units, cut to fit `units` with its terminator.
void CopyUtf16(LPCTSTR text, WORD* out, size_t units) {
  size_t used = 0;
  for (LPCTSTR p = text ? text : L""; *p; ++p) {
    const auto ch = static_cast<uint32_t>(*p);
    if (ch >= 0x10000) {
      if (used + 2 >= units) break;
      out[used++] = static_cast<WORD>(0xD800 + ((ch - 0x10000) >> 10));
      out[used++] = static_cast<WORD>(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
      if (used + 1 >= units) break;
      out[used++] = static_cast<WORD>(ch);
    }
  }
  out[used] = 0;
}

// The paper code of a media name: a PWG name ending in "_<w>x<h>mm" found in
// the table of standard sizes, or one of the common legacy names; else A4.
int PaperCodeOfMedia(const char* media) {
  if (!media || !*media) return kDefaultPaper;
  const char* size = std::strrchr(media, '_');
  int width = 0, height = 0;
  char unit[3] = {0};
  if (size && std::sscanf(size + 1, "%dx%d%2s", &width, &height, unit) == 3 && std::strcmp(unit, "mm") == 0) {
    for (const PRINT_PAGE_SIZE* row = garStandardPageSize; row->nPaperCode != -1; ++row)
      if (row->nWidth == width && row->nHeight == height) return row->nPaperCode;
    return kDefaultPaper;
  }
  static const struct {
    const char* name;
    int code;
  } kNames[] = {{"A3", 8}, {"A4", 9}, {"A5", 11}, {"B4", 12}, {"B5", 13}, {"A2", 66}};
  for (const auto& name : kNames)
    if (strcasecmp(media, name.name) == 0) return name.code;
  return kDefaultPaper;
}

// A device address without the user part, which can carry a password.
std::wstring PortOfUri(const char* uri) {
  if (!uri) return std::wstring();
  std::string text = uri;
  const size_t scheme = text.find("://");
  if (scheme != std::string::npos) {
    const size_t hostStart = scheme + 3;
    const size_t at = text.find('@', hostStart);
    const size_t slash = text.find('/', hostStart);
    if (at != std::string::npos && (slash == std::string::npos || at < slash))
      text.erase(hostStart, at + 1 - hostStart);
  }
  return win::FsDecode(text);
}

}  // namespace

int PelkMakePrinterDevice(LPCTSTR printerName, LPCTSTR driver, LPCTSTR port, int paperCode, HGLOBAL* devNames,
                          HGLOBAL* devMode) {
  if (!printerName || !devNames || !devMode) return 0;
  const std::wstring names[3] = {driver ? driver : L"", printerName, port ? port : L""};
  const size_t header = sizeof(PELKDEVNAMES) / sizeof(WCHAR) + (sizeof(PELKDEVNAMES) % sizeof(WCHAR) ? 1 : 0);
  const size_t first = header > 4 ? header : 4;
  const size_t chars = first + names[0].size() + names[1].size() + names[2].size() + 3;
  if (chars > 0xFFFF) return 0;

  HGLOBAL modeBlock = GlobalAlloc(GHND, sizeof(PELKDEVMODE));
  HGLOBAL namesBlock = GlobalAlloc(GHND, chars * sizeof(WCHAR));
  if (!modeBlock || !namesBlock) {
    if (modeBlock) GlobalFree(modeBlock);
    if (namesBlock) GlobalFree(namesBlock);
    return 0;
  }

  auto* mode = static_cast<PELKDEVMODE*>(GlobalLock(modeBlock));
  CopyUtf16(printerName, mode->dmDeviceName, 32);
  mode->dmSpecVersion = 0x0401;
  mode->dmSize = sizeof(PELKDEVMODE);
  mode->dmDriverExtra = 0;
  mode->dmFields = PELK_DM_ORIENTATION | PELK_DM_PAPERSIZE | PELK_DM_COPIES;
  mode->dmOrientation = 1;  // portrait
  mode->dmPaperSize = static_cast<short>(paperCode > 0 ? paperCode : kDefaultPaper);
  PELK_PAGE_MM page{};
  if (PelkGetStandardPageSize(mode->dmPaperSize, &page)) {
    mode->dmPaperWidth = static_cast<short>(page.cx * 10);
    mode->dmPaperLength = static_cast<short>(page.cy * 10);
  }
  mode->dmCopies = 1;
  GlobalUnlock(modeBlock);

  auto* block = static_cast<WCHAR*>(GlobalLock(namesBlock));
  auto* head = reinterpret_cast<PELKDEVNAMES*>(block);
  WORD offsets[3];
  size_t at = first;
  for (int i = 0; i < 3; ++i) {
    offsets[i] = static_cast<WORD>(at);
    std::wmemcpy(block + at, names[i].c_str(), names[i].size() + 1);
    at += names[i].size() + 1;
  }
  head->wDriverOffset = offsets[0];
  head->wDeviceOffset = offsets[1];
  head->wOutputOffset = offsets[2];
  head->wDefault = 0;
  GlobalUnlock(namesBlock);

  *devNames = namesBlock;
  *devMode = modeBlock;
  return 1;
}

int PelkGetPrinterDevice(LPCTSTR printerName, HGLOBAL* devNames, HGLOBAL* devMode) {
  if (!devNames || !devMode || !printerName || !*printerName) return 0;
  if (std::wcslen(printerName) > kMaxPrinterName) return 0;
  const std::string name = win::FsEncode(printerName);
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
  if (!dest) return 0;
  const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
  const std::wstring driver = model ? win::FsDecode(model) : std::wstring(L"cups");
  const std::wstring port = PortOfUri(cupsGetOption("device-uri", dest->num_options, dest->options));
  const int paper = PaperCodeOfMedia(cupsGetOption("media", dest->num_options, dest->options));
  cupsFreeDests(1, dest);
  return PelkMakePrinterDevice(printerName, driver.c_str(), port.c_str(), paper, devNames, devMode);
}
