// Printers: the print system's (CUPS) destinations seen as Windows printers.
//
// Every call asks the CUPS server that libcups is pointed at (CUPS_SERVER, or
// the user's and the machine's client settings). Failures set the last error:
// ERROR_INVALID_PRINTER_NAME for a name the server does not know,
// ERROR_INVALID_HANDLE, ERROR_INVALID_LEVEL, ERROR_INSUFFICIENT_BUFFER.
#pragma once

#include "platform/print/devmode.h"
#include "platform/win/types.h"

#define ERROR_INVALID_LEVEL 124L
#define ERROR_INVALID_PRINTER_NAME 1801L

#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_SHARED 0x00000008
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_STATUS_PAUSED 0x00000001

#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004

// Accepted and ignored: there are no access rights to ask for.
typedef struct _PRINTER_DEFAULTSW {
  LPWSTR pDatatype;
  LPDEVMODEW pDevMode;
  DWORD DesiredAccess;
} PRINTER_DEFAULTSW, *LPPRINTER_DEFAULTSW;

// Level 2 of GetPrinterW. The texts and the device mode lie in the caller's
// buffer after the structure; names the server has no value for are null.
typedef struct _PRINTER_INFO_2W {
  LPWSTR pServerName;  // null: the printer is reached through the default server
  LPWSTR pPrinterName;
  LPWSTR pShareName;
  LPWSTR pPortName;    // the queue's device address, without any user part
  LPWSTR pDriverName;  // the make and model, "cups" when the server names none
  LPWSTR pComment;     // the queue's description
  LPWSTR pLocation;
  LPDEVMODEW pDevMode;  // the queue's defaults: media as paper, resolution, copies 1
  LPWSTR pSepFile;
  LPWSTR pPrintProcessor;
  LPWSTR pDatatype;  // "RAW"
  LPWSTR pParameters;
  LPVOID pSecurityDescriptor;
  DWORD Attributes;  // PRINTER_ATTRIBUTE_
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD Status;  // PRINTER_STATUS_PAUSED for a stopped queue
  DWORD cJobs;
  DWORD AveragePPM;
} PRINTER_INFO_2W, *PPRINTER_INFO_2W, *LPPRINTER_INFO_2W;

// Level 4 of EnumPrintersW: the names only, in the caller's buffer after the records.
typedef struct _PRINTER_INFO_4W {
  LPWSTR pPrinterName;
  LPWSTR pServerName;  // null: the default server
  DWORD Attributes;    // PRINTER_ATTRIBUTE_LOCAL, and _DEFAULT for the default destination
} PRINTER_INFO_4W, *PPRINTER_INFO_4W, *LPPRINTER_INFO_4W;

// The server's destinations, level 2 or 4, for PRINTER_ENUM_LOCAL or
// PRINTER_ENUM_CONNECTIONS (PRINTER_ENUM_DEFAULT: the default one alone);
// Name must be null. Level 2 lays its records out as GetPrinterW does: the
// records first, then each one's device mode and texts. *pcbNeeded gets the size the answer needs and
// *pcReturned the records written; a buffer too small fails with
// ERROR_INSUFFICIENT_BUFFER. No destinations: TRUE with none.
BOOL EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded,
                   LPDWORD pcReturned);

// A handle for a destination the server knows (FALSE otherwise). The handle
// holds the name only: each GetPrinterW reads the queue again.
BOOL OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW pDefault);
BOOL ClosePrinter(HANDLE hPrinter);
// Level 2 only. *pcbNeeded gets the size the answer needs; a buffer that is
// null or smaller fails with ERROR_INSUFFICIENT_BUFFER and is left alone.
BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded);
// The default destination's name. *pcchBuffer gets its length in characters
// with the terminator; a buffer too small fails with ERROR_INSUFFICIENT_BUFFER;
// no default destination fails with ERROR_FILE_NOT_FOUND.
BOOL GetDefaultPrinterW(LPWSTR pszBuffer, LPDWORD pcchBuffer);
