/*
 * Gathers what a printer set-up needs from the print system and packs it into memory blocks. The
 * two readers ask once for the size and once for the data, and try up to three times because the
 * answer may grow in between. MakeDevNames only lays out the strings it is given and hands the
 * caller a global block to own.
 */
#include "platform/print/printer_blocks.h"

#include <cwchar>
#include <string>

#include "platform/print/devmode.h"
#include "platform/print/winspool.h"

namespace print {
namespace {

// DEVNAMES offsets count characters from the block's start; the names start
// after the four-word head, at character 4.
constexpr size_t kFirstName = 4;
static_assert(sizeof(DEVNAMES) <= kFirstName * sizeof(WCHAR));

}  // namespace

std::vector<BYTE> ReadPrinterInfo2(LPCWSTR printer) {
  if (!printer || !*printer) return {};
  // OpenPrinterW takes a writable string, hence the copy.
  std::wstring name = printer;
  HANDLE handle = nullptr;
  if (!OpenPrinterW(name.data(), &handle, nullptr)) return {};
  std::vector<BYTE> result;
  // The queue may change between asking for the size and reading.
  for (int attempt = 0; attempt < 3 && result.empty(); ++attempt) {
    DWORD needed = 0;
    GetPrinterW(handle, 2, nullptr, 0, &needed);
    // The call above is meant to fail and only report the size; less than one record means it
    // failed for another reason.
    if (needed < sizeof(PRINTER_INFO_2W)) break;
    std::vector<BYTE> buffer(needed);
    if (GetPrinterW(handle, 2, buffer.data(), needed, &needed))
      result = std::move(buffer);
    else if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
      break;
  }
  ClosePrinter(handle);
  return result;
}

std::vector<std::wstring> PrinterNames() {
  std::vector<std::wstring> names;
  // The destinations may change between asking for the size and reading.
  for (int attempt = 0; attempt < 3; ++attempt) {
    DWORD needed = 0, count = 0;
    // Success without a buffer means there is nothing to list.
    if (EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count)) return names;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return names;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count)) continue;
    const auto* records = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    // Each name is copied out, as the records go with the buffer.
    for (DWORD i = 0; i < count; ++i) names.emplace_back(records[i].pPrinterName);
    return names;
  }
  return names;
}

HGLOBAL MakeDevNames(LPCWSTR driver, LPCWSTR device, LPCWSTR port) {
  const std::wstring names[3] = {driver ? driver : L"", device ? device : L"", port ? port : L""};
  // The 3 counts the terminators. Names of 8, 6 and 4 characters take 4 + 18 + 3 = 25, at offsets
  // 4, 13 and 20.
  const size_t chars = kFirstName + names[0].size() + names[1].size() + names[2].size() + 3;
  // Offsets are 16-bit WORDs, so a longer block could not be addressed.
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

}  // namespace print
