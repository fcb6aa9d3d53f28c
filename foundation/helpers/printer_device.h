// The device-names and device-mode blocks of a named printer, as the common
// print dialog hands them to its caller.
#pragma once

#include "platform/print/devmode.h"
#include "platform/win/global_memory.h"
#include "platform/win/types.h"

// The device mode and device-names blocks are the printer layer's.
using PELKDEVMODE = DEVMODEW;
using PELKDEVNAMES = DEVNAMES;

constexpr DWORD PELK_DM_ORIENTATION = DM_ORIENTATION;
constexpr DWORD PELK_DM_PAPERSIZE = DM_PAPERSIZE;
constexpr DWORD PELK_DM_PAPERLENGTH = DM_PAPERLENGTH;
constexpr DWORD PELK_DM_PAPERWIDTH = DM_PAPERWIDTH;
constexpr DWORD PELK_DM_COPIES = DM_COPIES;

// 1 and both blocks (the caller frees them with GlobalFree); 0 when an out
// argument is missing, the name is empty or longer than 259 characters, or no
// printer has that name; the out arguments are then untouched.
int PelkGetPrinterDevice(LPCTSTR printerName, HGLOBAL* devNames, HGLOBAL* devMode);

// Makes the two blocks from a printer's data (what the look-up does once it
// has found the printer); 0 when out of memory or an argument is missing.
int PelkMakePrinterDevice(LPCTSTR printerName, LPCTSTR driver, LPCTSTR port, int paperCode, HGLOBAL* devNames,
                          HGLOBAL* devMode);
