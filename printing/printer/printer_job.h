// The print path of the printer program: the printer setup of the document's
// printer (the default printer when the print system does not know it) with
// the document's paper, and the print loop over the view's pages.
#pragma once

#include "platform/win/types.h"

class CPelkPrinterDoc;
class CPrinterLayout;

// Prints every page of the view's page count (at least one) at once, without a
// dialog. RESULT_OK once the job is handed to the print system;
// RESULT_NOT_EXIST when there is no printer (logged and on standard error);
// RESULT_INVALID_PARAM when the document's printer is unknown and
// bDefaultIfUnknown is false (logged and on standard error); or
// RESULT_FILE_ERROR when the printer device context or the job fails.
DWORD PelkPrintDirect(CPelkPrinterDoc& doc, CPrinterLayout& view, bool bDefaultIfUnknown = true);
