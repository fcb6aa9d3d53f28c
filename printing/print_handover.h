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

// How long a caller waits for the printer program to print one job: a local
// print server answers in a second or two; only a hung one is waited out.
constexpr DWORD kPrintRunWaitMs = 60000;

// A print object handed to the printer program whose outcome the caller
// waits for: kitchen bills, whose lines count as sent only once printed.
class CPrintRun {
 public:
  CPrintRun() = default;
  ~CPrintRun();
  CPrintRun(const CPrintRun&) = delete;
  CPrintRun& operator=(const CPrintRun&) = delete;

  // HandOver, keeping hold of the started program. The same results.
  DWORD Start(CPrintObject& object, HWND hOwner);
  // Waits up to ms for the started program to end. RESULT_OK when it printed;
  // RESULT_OPERATION_FAILED when it ended with a failure or did not end in
  // time (GetExitCode: its code, or kNoExit), logged; RESULT_INVALID_OPERATION
  // when nothing was started. A failed program's print file is removed.
  DWORD Wait(DWORD ms = kPrintRunWaitMs);

  static constexpr int kNoExit = -1;
  int GetExitCode() const { return m_nExitCode; }
  const CString& GetFile() const { return m_strFile; }

 private:
  HANDLE m_hProcess = nullptr;
  CString m_strFile;
  int m_nExitCode = kNoExit;
};

// The file manager's temporary folder, made owner-only (0700). False (logged)
// without a file manager or when the folder is missing or not ours.
bool PrivateTempFolder(CString& folder);
// Removes the print files in the folder last changed more than maxAgeSeconds
// ago; returns how many were removed.
int RemoveOldPrintFiles(LPCTSTR lpszFolder, LONGLONG maxAgeSeconds);

}  // namespace pelkprint
