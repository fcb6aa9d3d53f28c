// What the print list's files share: the lock of the column tables, the
// reading of a layout text's numbers, the cell heights a drawing pass keeps
// and the list's log lines.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"
#include "printing/print_list.h"

// Log lines of the lists: the class tag "CPrintList".
#define PRINT_LIST_LOG(level, function, ...) \
  __LogOutputA(level, L"CPrintList", this, function, __LINE__, __VA_ARGS__)

namespace pelkprint {

// Guards the rows of every list's column table: they are shared by all
// instances in the process.
std::mutex& ColumnTableLock();

// A piece of a layout text as an int: leading blanks, a sign and the digits
// up to the first other character; no digits give 0, values past the int
// range its ends.
int ParseLayoutInt(const wchar_t* text);

}  // namespace pelkprint

// Cell heights by column width and text, valid for one font at one
// resolution of a device that draws in pixels.
struct CPrintList::CellHeights {
  static constexpr size_t kMaxEntries = 250000;  // a bound on what a long list keeps

  int dpiX = 0;
  int dpiY = 0;
  int fontSize = 0;
  CString fontFace;
  size_t entries = 0;
  std::unordered_map<int, std::unordered_map<std::wstring, int>> byWidth;

  // Keeps the heights when they were measured under the same conditions; FALSE
  // when none can be kept (a device in another mapping mode).
  bool Match(CDC* pDC, int nFontSize, const CString& strFace) {
    if (pDC->GetMapMode() != MM_TEXT) return false;
    const int x = pDC->GetDeviceCaps(LOGPIXELSX), y = pDC->GetDeviceCaps(LOGPIXELSY);
    if (x != dpiX || y != dpiY || nFontSize != fontSize || strFace != fontFace || entries > kMaxEntries) {
      byWidth.clear();
      entries = 0;
      dpiX = x;
      dpiY = y;
      fontSize = nFontSize;
      fontFace = strFace;
    }
    return true;
  }
};
