// Printers over CUPS destinations.
#include "platform/print/winspool.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/cups_queue.h"
#include "platform/print/devmode_text.h"
#include "platform/print/paper.h"
#include "platform/win/codepage.h"

namespace {

// An open printer: its name, as the server spells it.
struct PrinterHandle {
  std::string name;
};

// Guards gHandles. It is held for the set operations and the copy of a name, not during requests
// to CUPS, so a slow server does not block other threads' handle lookups.
std::mutex gHandlesLock;
// The open printers, owned from OpenPrinterW until ClosePrinter. A HANDLE is the object's address,
// and being in this set is what makes it valid.
std::set<PrinterHandle*> gHandles;

// Copies the name out under the lock instead of returning the object, so a ClosePrinter on another
// thread cannot free it while the caller still reads. An unknown handle leaves *name as it was.
bool FindHandle(HANDLE handle, std::string* name) {
  std::lock_guard<std::mutex> lock(gHandlesLock);
  // Compares addresses without following them, so a null, closed or made-up handle is simply not
  // found.
  auto it = gHandles.find(static_cast<PrinterHandle*>(handle));
  if (it == gHandles.end()) return false;
  *name = (*it)->name;
  return true;
}

// The queue's defaults as a device mode: its media as paper (A4 when it has
// none the table knows), its resolution when it has one, portrait, one copy.
void FillDevMode(const print::CupsQueue& queue, DEVMODEW* mode) {
  // Leaves zero in what is not set below, dmDriverExtra among it: no driver data follows the
  // structure.
  std::memset(mode, 0, sizeof *mode);
  print::CopyUtf16(win::FromUtf8(queue.name).c_str(), mode->dmDeviceName, CCHDEVICENAME);
  mode->dmSpecVersion = DM_SPECVERSION;
  mode->dmSize = sizeof(DEVMODEW);
  mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
  mode->dmOrientation = DMORIENT_PORTRAIT;
  print::PaperSize paper;
  if (!print::PaperOfMedia(queue.media, &paper)) print::PaperOfCode(DMPAPER_A4, &paper);
  mode->dmPaperSize = static_cast<short>(paper.code);
  mode->dmPaperWidth = static_cast<short>(paper.widthTenthMm);
  mode->dmPaperLength = static_cast<short>(paper.heightTenthMm);
  // The measurements are filled in for any paper, but their bits are set for a custom size alone;
  // otherwise dmPaperSize names the paper.
  if (paper.code == DMPAPER_USER) mode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
  mode->dmCopies = 1;
  // Both axes must be known. A positive dmPrintQuality is read as dots per inch, with
  // dmYResolution giving the other axis.
  if (queue.dpiX > 0 && queue.dpiY > 0) {
    mode->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
    mode->dmPrintQuality = static_cast<short>(queue.dpiX);
    mode->dmYResolution = static_cast<short>(queue.dpiY);
  }
}

// A device address without the user part, which can carry a password.
std::string PortOfUri(std::string uri) {
  const size_t scheme = uri.find("://");
  if (scheme != std::string::npos) {
    // With the scheme ipp, hostStart is 6. A user part "me" puts the '@' at 8, and the erase takes
    // 8 + 1 - 6 = 3 characters, the '@' included.
    const size_t hostStart = scheme + 3;
    const size_t at = uri.find('@', hostStart);
    const size_t slash = uri.find('/', hostStart);
    // An '@' behind the first slash belongs to the path, and erasing up to it would take the host
    // away.
    if (at != std::string::npos && (slash == std::string::npos || at < slash))
      uri.erase(hostStart, at + 1 - hostStart);
  }
  return uri;
}

// Lays out level 2 in a buffer: the structure, the device mode, the texts.
class InfoLayout {
 public:
  // A null buffer makes a measuring pass: offsets advance the same way but nothing is written.
  // Both passes must make the same reservations in the same order, or the size told to the caller
  // would not match the bytes written.
  explicit InfoLayout(LPBYTE buffer) : buffer_(buffer) {}

  // Answers an offset, which is meaningful without a buffer too. Capacity is not checked here;
  // GetPrinterW and EnumPrintersW compare it with the measured size before the writing pass.
  size_t Reserve(size_t bytes, size_t align) {
    // Rounds up to a multiple of align: 13 with align 8 gives (13 + 7) / 8 * 8 = 16. The result is
    // aligned relative to the start of the buffer.
    used_ = (used_ + align - 1) / align * align;
    const size_t at = used_;
    used_ += bytes;
    return at;
  }
  LPWSTR Text(const std::string& utf8) {
    if (utf8.empty()) return nullptr;
    const std::wstring text = win::FromUtf8(utf8);
    const size_t at = Reserve((text.size() + 1) * sizeof(WCHAR), alignof(WCHAR));
    // Tested after Reserve, so that a measuring pass counts the text as well.
    if (!buffer_) return nullptr;
    auto* out = reinterpret_cast<LPWSTR>(buffer_ + at);
    std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
    return out;
  }
  size_t Used() const { return used_; }

 private:
  LPBYTE buffer_;
  size_t used_ = 0;
};

// Lays out what one level-2 record points at (its device mode, then its
// texts) and fills the record; with no buffer only measures.
void LayOutInfo2Data(const print::CupsQueue& queue, bool isDefault, InfoLayout& layout, LPBYTE buffer,
                     PRINTER_INFO_2W* info) {
  // Aligned because, from the second queue on, this follows the previous queue's texts, which may
  // end at any WCHAR boundary.
  const size_t modeAt = layout.Reserve(sizeof(DEVMODEW), 8);
  *info = PRINTER_INFO_2W{};
  info->pPrinterName = layout.Text(queue.name);
  info->pPortName = layout.Text(PortOfUri(queue.deviceUri));
  info->pDriverName = layout.Text(queue.makeAndModel.empty() ? "cups" : queue.makeAndModel);
  info->pComment = layout.Text(queue.info);
  info->pLocation = layout.Text(queue.location);
  info->pDatatype = layout.Text("RAW");
  // What follows reserves nothing, so a measuring pass can stop here with the right size.
  if (!buffer) return;
  auto* mode = reinterpret_cast<DEVMODEW*>(buffer + modeAt);
  FillDevMode(queue, mode);
  info->pDevMode = mode;
  info->Attributes = PRINTER_ATTRIBUTE_LOCAL | (isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0) |
                     (queue.shared ? PRINTER_ATTRIBUTE_SHARED : 0);
  info->Status = queue.stopped ? PRINTER_STATUS_PAUSED : 0;
}

// Fills level 2 of a run of queues into `buffer` (null: only measures): the
// records first, then what each points at; answers the bytes needed.
size_t LayOutInfo2(const std::vector<print::CupsQueue>& queues, const std::string& defaultName,
                   LPBYTE buffer) {
  InfoLayout layout(buffer);
  // Has to be the first reservation: it puts the records at offset 0, where the loop finds record
  // i at i * sizeof(PRINTER_INFO_2W).
  layout.Reserve(queues.size() * sizeof(PRINTER_INFO_2W), alignof(PRINTER_INFO_2W));
  for (size_t i = 0; i < queues.size(); ++i) {
    // Built on the stack so that the measuring pass has a record to fill too. Its pointers already
    // aim into the caller's buffer and stay right when the record is copied there.
    PRINTER_INFO_2W info;
    LayOutInfo2Data(queues[i], queues[i].name == defaultName, layout, buffer, &info);
    if (buffer) std::memcpy(buffer + i * sizeof(PRINTER_INFO_2W), &info, sizeof info);
  }
  return layout.Used();
}

// The queues of an enumeration with what level 2 tells of them; a queue that
// went away since the listing is left out.
std::vector<print::CupsQueue> ReadQueues(const std::vector<std::string>& names) {
  std::vector<print::CupsQueue> queues;
  for (const std::string& name : names) {
    print::CupsQueue queue;
    // The result can be shorter than names, so level 2 reports the number of queues read and not
    // the number listed.
    if (print::ReadCupsQueue(name, &queue)) queues.push_back(std::move(queue));
  }
  return queues;
}

}  // namespace

// Reads the queue to prove that the name exists and keeps nothing but its name. *phPrinter is
// written on success alone.
BOOL OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW /*pDefault*/) {
  if (!phPrinter) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  print::CupsQueue queue;
  if (!pPrinterName || !*pPrinterName || !print::ReadCupsQueue(win::ToUtf8(pPrinterName), &queue)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  auto* handle = new PrinterHandle{queue.name};
  {
    // The handle joins the set before the caller sees it, so it is valid from its first use.
    std::lock_guard<std::mutex> lock(gHandlesLock);
    gHandles.insert(handle);
  }
  *phPrinter = handle;
  return TRUE;
}

// The erase decides who deletes: if two threads close the same handle, one gets a count of 1 and
// goes on, the other gets 0 and ERROR_INVALID_HANDLE.
BOOL ClosePrinter(HANDLE hPrinter) {
  auto* handle = static_cast<PrinterHandle*>(hPrinter);
  {
    std::lock_guard<std::mutex> lock(gHandlesLock);
    if (gHandles.erase(handle) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  delete handle;
  return TRUE;
}

BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded) {
  std::string name;
  if (!FindHandle(hPrinter, &name)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (Level != 2) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (!pcbNeeded) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  print::CupsQueue queue;
  // The queue may have gone since it was opened; the call then fails, but the handle stays open
  // until ClosePrinter.
  if (!print::ReadCupsQueue(name, &queue)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  const std::string defaultName = print::DefaultCupsQueue();
  // Both passes work from this one reading and the same default name, so the second writes exactly
  // the bytes the first measured.
  const std::vector<print::CupsQueue> one{queue};
  const size_t needed = LayOutInfo2(one, defaultName, nullptr);
  *pcbNeeded = static_cast<DWORD>(needed);
  if (!pPrinter || cbBuf < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  LayOutInfo2(one, defaultName, pPrinter);
  return TRUE;
}

BOOL GetDefaultPrinterW(LPWSTR pszBuffer, LPDWORD pcchBuffer) {
  if (!pcchBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string name = print::DefaultCupsQueue();
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  const std::wstring wide = win::FromUtf8(name);
  // A two-letter name needs 3 characters. The comparison below is in characters, the copy in
  // bytes.
  const DWORD needed = static_cast<DWORD>(wide.size() + 1);
  if (!pszBuffer || *pcchBuffer < needed) {
    *pcchBuffer = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(pszBuffer, wide.c_str(), needed * sizeof(WCHAR));
  *pcchBuffer = needed;
  return TRUE;
}

BOOL EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded,
                   LPDWORD pcReturned) {
  // An empty Name is taken like a null one.
  if (!pcbNeeded || !pcReturned || (Name && *Name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (Level != 2 && Level != 4) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  *pcReturned = 0;
  const std::string defaultName = print::DefaultCupsQueue();
  std::vector<std::string> names;
  // The default bit wins over the others: combined with PRINTER_ENUM_LOCAL it still gives one
  // queue. With none of the three bits the list stays empty and the call succeeds with no records.
  if (Flags & PRINTER_ENUM_DEFAULT) {
    if (!defaultName.empty()) names.push_back(defaultName);
  } else if (Flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS)) {
    names = print::ListCupsQueues();
  }
  if (Level == 2) {
    const std::vector<print::CupsQueue> queues = ReadQueues(names);
    const size_t needed = LayOutInfo2(queues, defaultName, nullptr);
    *pcbNeeded = static_cast<DWORD>(needed);
    if (!pPrinterEnum || cbBuf < needed) {
      // With nothing to list, even a null buffer is enough; *pcReturned is already 0.
      if (needed == 0) return TRUE;
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    LayOutInfo2(queues, defaultName, pPrinterEnum);
    *pcReturned = static_cast<DWORD>(queues.size());
    return TRUE;
  }
  // The records first, then the names they point at.
  std::vector<std::wstring> wide;
  // Names of 2 and 5 letters need 2 * sizeof(PRINTER_INFO_4W) + (3 + 6) * sizeof(WCHAR). This
  // level asks the server nothing more about the queues.
  size_t needed = names.size() * sizeof(PRINTER_INFO_4W);
  for (const std::string& name : names) {
    wide.push_back(win::FromUtf8(name));
    needed += (wide.back().size() + 1) * sizeof(WCHAR);
  }
  *pcbNeeded = static_cast<DWORD>(needed);
  if (!pPrinterEnum || cbBuf < needed) {
    if (needed == 0) return TRUE;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  auto* records = reinterpret_cast<PRINTER_INFO_4W*>(pPrinterEnum);
  auto* text = reinterpret_cast<WCHAR*>(pPrinterEnum + names.size() * sizeof(PRINTER_INFO_4W));
  for (size_t i = 0; i < names.size(); ++i) {
    std::memcpy(text, wide[i].c_str(), (wide[i].size() + 1) * sizeof(WCHAR));
    records[i].pPrinterName = text;
    records[i].pServerName = nullptr;
    records[i].Attributes =
        PRINTER_ATTRIBUTE_LOCAL | (names[i] == defaultName ? PRINTER_ATTRIBUTE_DEFAULT : 0);
    // Steps over the terminator too, to where the next name goes.
    text += wide[i].size() + 1;
  }
  *pcReturned = static_cast<DWORD>(names.size());
  return TRUE;
}
