// Printer device contexts: drawing through platform/gdi onto a PDF of the
// device mode's paper, handed to the print system (CUPS) as one job.
//
// The page is the device mode's paper: DMPAPER_USER (or DM_PAPERWIDTH and
// DM_PAPERLENGTH both marked) takes dmPaperWidth x dmPaperLength in tenths of
// a millimetre, another code its standard size, an unknown code A4; without
// DM_PAPERSIZE it is the queue's default media, else A4. DMORIENT_LANDSCAPE
// turns it. The resolution (one for both directions) is the device mode's
// DM_PRINTQUALITY when marked and positive, else the queue's, else 300 dpi. GetDeviceCaps answers
// LOGPIXELSX/Y, HORZRES/VERTRES and PHYSICALWIDTH/HEIGHT in those pixels, HORZSIZE/VERTSIZE in millimetres.
//
// StartDoc creates the job on the queue with its media ("iso_a4_210x297mm",
// "custom_80x200mm", ...) and copies; EndDoc (pdf_dc.h) sends the PDF as the
// job's one document; AbortDoc cancels the job. The PDF is a 0600 temporary
// file that goes at EndDoc, AbortDoc or DeleteDC, whichever comes first. One
// document per DC.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/pdf_dc.h"  // StartPage, EndPage, EndDoc, SP_ERROR
#include "platform/print/devmode.h"
#include "platform/print/winspool.h"  // ERROR_INVALID_PRINTER_NAME

typedef struct _DOCINFOW {
  int cbSize;
  LPCWSTR lpszDocName;  // the job's title; "Document" when null or empty
  LPCWSTR lpszOutput;   // a file to write the PDF to in place of the queue, or null
  LPCWSTR lpszDatatype;
  DWORD fwType;
} DOCINFOW, *LPDOCINFOW;
typedef DOCINFOW DOCINFO;

// A DC for the printer named `device` (when null or empty, the device mode's
// dmDeviceName). `driver` and `port` are not needed. Null when the server does
// not know the printer (ERROR_INVALID_PRINTER_NAME) or the temporary file
// cannot be made.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* devMode);
// The same measures without a document: StartDoc fails on it.
HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* devMode);

// The job's id (> 0), or SP_ERROR: not a printer DC, a document already
// started, or the server refused the job. Pages drawn before StartDoc, or
// after EndDoc or AbortDoc, fail with SP_ERROR.
int StartDocW(HDC dc, const DOCINFOW* info);
inline int StartDoc(HDC dc, const DOCINFOW* info) { return StartDocW(dc, info); }
// Cancels the started job and drops its pages; SP_ERROR when no document is open.
int AbortDoc(HDC dc);
