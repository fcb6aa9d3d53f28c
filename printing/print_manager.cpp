// The print manager's life cycle and reading print files back into print objects.
#include "printing/print_manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>
#include <string>

#include "foundation/framework/result_codes.h"
#include "foundation/helpers/text_helpers.h"
#include "platform/win/codepage.h"
#include "platform/win/path_encoding.h"
#include "platform/xml/markup.h"
#include "printing/print_handover.h"
#include "printing/print_manager_log.h"
#include "printing/print_manager_types.h"
#include "printing/print_object.h"
#include "printing/print_object_factory.h"

// Publishes the current print manager through an atomic pointer, prepares printing at start-up,
// and rebuilds print objects from files or XML text. Initialize fills the type registry that both
// loading paths depend on, so it belongs before the first load. LoadFile leaves reading and
// parsing to CPrintObjectFactory and turns its result code into a log line; the LoadXml pair
// parses here, checks the type and then lets the factory build the object. Either way a failure
// ends as a log line and a null pointer.
IMPLEMENT_DYNCREATE(CPrintManager, CManager)

namespace {

std::atomic<CPrintManager*> g_instance{nullptr};

// Print files older than this are left-overs of earlier runs.
constexpr LONGLONG kPrintFileMaxAge = 24 * 60 * 60;

enum class ReadResult { kOk, kCannotOpen, kNoMemory };

// The whole file and 32 zero bytes, so the text ends however the file was cut.
ReadResult ReadWholeFile(LPCTSTR lpszPath, std::string& text) {
  // O_CLOEXEC keeps the descriptor out of a program that another thread starts while the file is
  // being read.
  const int fd = open(win::NativePath(lpszPath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadResult::kCannotOpen;
  const INT64 length = PELKGetFileLength(fd);
  // An empty file counts as unreadable, and so does a negative length, which must not reach the
  // size_t casts below.
  ReadResult result = length > 0 ? ReadResult::kOk : ReadResult::kCannotOpen;
  if (result == ReadResult::kOk) {
    // Caught here rather than passed on, so that close(fd) below still runs when the buffer cannot
    // be had.
    try {
      text.assign(static_cast<size_t>(length) + 32, '\0');
    } catch (const std::bad_alloc&) {
      result = ReadResult::kNoMemory;
    } catch (const std::length_error&) {
      result = ReadResult::kNoMemory;
    }
  }
  size_t done = 0;
  while (result == ReadResult::kOk && done < static_cast<size_t>(length)) {
    const ssize_t n = read(fd, text.data() + done, static_cast<size_t>(length) - done);
    // A signal interrupted the call before it read anything; the same range is asked for again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = ReadResult::kCannotOpen;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  // A file that shrank after its length was taken ends the loop early and still counts as read:
  // with length 100 and 90 bytes read, text goes from 132 to 90 bytes.
  if (result == ReadResult::kOk) text.resize(done);
  return result;
}

}  // namespace

CPrintManager::CPrintManager() { g_instance.store(this, std::memory_order_release); }

CPrintManager::~CPrintManager() {
  CPrintManager* self = this;
  // Clears the pointer only while it still names this object, so a manager constructed later stays
  // published. A failed exchange writes the current pointer into its first argument, hence the
  // local copy.
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CPrintManager* CPrintManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD CPrintManager::Initialize() {
  PRINT_MANAGER_SCOPE_LOG(log, "CPrintManager::Initialize", L"");
  for (const PELK_PRINT_TYPE& type : PelkPrintTypes()) {
    // A type that fails to register is logged and the rest go on; Initialize's result does not
    // show it.
    if (!CPrintObjectFactory::Register(type.lpszName, type.pClass))
      PRINT_MANAGER_LOG('e', "CPrintManager::Initialize", L"register print type fail:type=%s", type.lpszName);
  }
  // Print files are deleted by the printer program once printed; what is left
  // (a crash, a printer that never started) goes after a day.
  CString folder;
  if (pelkprint::PrivateTempFolder(folder)) {
    const int removed = pelkprint::RemoveOldPrintFiles(folder, kPrintFileMaxAge);
    if (removed > 0)
      PRINT_MANAGER_LOG('i', "CPrintManager::Initialize", L"old print files removed:count=%d", removed);
  }
  return CManager::Initialize();
}

void CPrintManager::Cleanup() {
  CManager::Cleanup();
  DeletePrinters();
}

CPrintObject* CPrintManager::LoadFile(LPCTSTR lpszPath) {
  const char* const fn = "CPrintManager::LoadFile";
  LPCTSTR path = lpszPath != nullptr ? lpszPath : L"";
  // Read by the factory, so the object knows its file.
  DWORD result = RESULT_OK;
  // On null, result holds the reason, which the switch below turns into a log line.
  CPrintObject* object = CPrintObjectFactory::LoadFile(path, &result);
  if (object != nullptr) {
    PRINT_MANAGER_LOG('i', fn, L"print object tpye=%s", object->GetTypeName());
    return object;
  }
  switch (result) {
    case RESULT_FILE_ERROR: PRINT_MANAGER_LOG('e', fn, L"open file fail:file=%s", path); break;
    case RESULT_OUT_OF_MEMORY: PRINT_MANAGER_LOG('e', fn, L"alloc memory fail:file=%s", path); break;
    case RESULT_INVALID_FORMAT: PRINT_MANAGER_LOG('e', fn, L"invalid xml format"); break;
    case RESULT_NOT_EXIST: {
      // Only this refusal names the type: read it for the log line.
      std::string text;
      CMarkup xml;
      CString type;
      // The order of the tests matters: only text that was read is parsed, and only a parsed
      // document is searched. If one fails, type stays empty and the refusal is logged all the
      // same.
      if (ReadWholeFile(path, text) == ReadResult::kOk && xml.SetDoc(win::FromUtf8(text.c_str()).c_str()) &&
          xml.FindElem(L"print"))
        type = xml.GetAttrib(L"type");
      PRINT_MANAGER_LOG('e', fn, L"print object type not register:type=%s", static_cast<LPCTSTR>(type));
      break;
    }
    default: PRINT_MANAGER_LOG('e', fn, L"load print object fail:ret=%d", result); break;
  }
  return nullptr;
}

CPrintObject* CPrintManager::LoadXml(const char* lpszUtf8) {
  if (lpszUtf8 == nullptr) {
    PRINT_MANAGER_LOG('e', "CPrintManager::LoadXml", L"invalid xml format");
    return nullptr;
  }
  // The converted temporary lives until the call returns, so the pointer is valid throughout the
  // load.
  return LoadXml(win::FromUtf8(lpszUtf8).c_str());
}

CPrintObject* CPrintManager::LoadXml(LPCWSTR lpszXml) {
  const char* const fn = "CPrintManager::LoadXml";
  CMarkup xml;
  if (lpszXml == nullptr || !xml.SetDoc(lpszXml)) {
    PRINT_MANAGER_LOG('e', fn, L"invalid xml format");
    return nullptr;
  }
  // FindElem moves the document's position; searching a copy leaves xml where SetDoc put it for
  // the factory's Load.
  CMarkup peek(xml);
  if (!peek.FindElem(L"print")) {
    PRINT_MANAGER_LOG('e', fn, L"invalid xml format");
    return nullptr;
  }
  const CString type = peek.GetAttrib(L"type");
  PRINT_MANAGER_LOG('i', fn, L"print object tpye=%s", static_cast<LPCTSTR>(type));
  // Tested before Load so that an unregistered type gets a log line with its name instead of a
  // bare result code.
  if (CPrintObjectFactory::Find(type) == nullptr) {
    PRINT_MANAGER_LOG('e', fn, L"print object type not register:type=%s", static_cast<LPCTSTR>(type));
    return nullptr;
  }
  DWORD result = RESULT_OK;
  CPrintObject* object = CPrintObjectFactory::Load(xml, &result);
  if (object == nullptr) PRINT_MANAGER_LOG('e', fn, L"load print object fail:ret=%d", result);
  return object;
}
