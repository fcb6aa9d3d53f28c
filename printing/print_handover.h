// The steps every print operation of the print manager shares: a print object
// filled from a print template and the current business, station and cashier,
// then handed over to the printer program through a print file.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class COrderFilter;
class CPrintObject;
class CPrintTemplate;

namespace pelkprint {

// The template of that id, every column but the id. RESULT_OK, RESULT_NOT_EXIST
// for id 0 or no such row, or the data manager's failure.
DWORD ReadPrintTemplate(UINT templateId, CPrintTemplate& printTemplate);

// The filter of a bill names the order by its id (and its type when given).
void NameOrder(COrderFilter& filter, UINT orderId, LPCTSTR lpszType = nullptr);

// Printer (the template's unless lpszPrinter is given), paper, font size,
// spaces, bar-code pen and template text from the template; the font face
// stays the object's default.
void ApplyPrintTemplate(CPrintObject& object, const CPrintTemplate& printTemplate,
                        LPCTSTR lpszPrinter = nullptr);
// Business, station and cashier names of the runtime context (empty when unset).
void ApplyRuntimeHeader(CPrintObject& object);

// Writes the object into a new print file in the temporary folder and starts
// the printer program on it (print at once, quit afterwards). RESULT_OK;
// RESULT_FILE_ERROR when the file cannot be written; the start's code
// (RESULT_CREATE_THREAD_FAILED) when the program does not start, and then the
// file is removed. Each failure is logged.
DWORD HandOver(CPrintObject& object, HWND hOwner);

// The file manager's temporary folder, made owner-only (0700). False (logged)
// without a file manager or when the folder is missing or not ours.
bool PrivateTempFolder(CString& folder);
// Removes the print files in the folder last changed more than maxAgeSeconds
// ago; returns how many were removed.
int RemoveOldPrintFiles(LPCTSTR lpszFolder, LONGLONG maxAgeSeconds);

}  // namespace pelkprint
