// What printer set-ups are made of: a printer's level-2 information read whole,
// and the device-names block naming driver, device and port.
#pragma once

#include <string>
#include <vector>

#include "platform/win/global_memory.h"
#include "platform/win/types.h"

namespace print {

// The named printer's PRINTER_INFO_2W with everything it points at; empty when
// the printer cannot be opened or read.
std::vector<BYTE> ReadPrinterInfo2(LPCWSTR printer);
// The names of the print system's printers (EnumPrintersW level 4), as it orders them.
std::vector<std::wstring> PrinterNames();
// A GlobalAlloc'd DEVNAMES block holding the three names (null reads as empty)
// from character 4 on, default flag 0; null when out of memory or too long.
HGLOBAL MakeDevNames(LPCWSTR driver, LPCWSTR device, LPCWSTR port);

}  // namespace print
