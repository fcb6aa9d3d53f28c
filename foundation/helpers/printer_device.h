// The device-names and device-mode blocks of a named printer, as the common
// print dialog hands them to its caller.
#pragma once

#include "platform/win/global_memory.h"
#include "platform/win/types.h"

// The fixed part of a printer's device mode: 220 bytes, names in UTF-16
// units, followed in its block by dmDriverExtra bytes of the driver.
#pragma pack(push, 2)
struct PELKDEVMODE {
  WORD dmDeviceName[32];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;  // tenths of a millimetre
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  WORD dmFormName[32];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
#pragma pack(pop)
static_assert(sizeof(PELKDEVMODE) == 220, "the device mode's fixed part is 220 bytes");

constexpr DWORD PELK_DM_ORIENTATION = 0x00000001;
constexpr DWORD PELK_DM_PAPERSIZE = 0x00000002;
constexpr DWORD PELK_DM_PAPERLENGTH = 0x00000004;
constexpr DWORD PELK_DM_PAPERWIDTH = 0x00000008;
constexpr DWORD PELK_DM_COPIES = 0x00000100;

// The head of the device-names block: offsets counted in WCHARs from the
// block's start to the driver, device and port names (each terminated).
struct PELKDEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};

// 1 and both blocks (the caller frees them with GlobalFree); 0 when an out
// argument is missing, the name is empty or longer than 259 characters, or no
// printer has that name; the out arguments are then untouched.
int PelkGetPrinterDevice(LPCTSTR printerName, HGLOBAL* devNames, HGLOBAL* devMode);

// Makes the two blocks from a printer's data (what the look-up does once it
// has found the printer); 0 when out of memory or an argument is missing.
int PelkMakePrinterDevice(LPCTSTR printerName, LPCTSTR driver, LPCTSTR port, int paperCode, HGLOBAL* devNames,
                          HGLOBAL* devMode);
