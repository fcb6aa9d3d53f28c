// The writer pointer and the callbacks are read by every logging thread while
// the UI thread adds or removes callbacks and Cleanup deletes the writer: both
// sit behind one reader/writer mutex, held for the whole line, so a removed
// callback or a deleted writer is never in use.
#include "foundation/framework/log_manager.h"

#include <cstdarg>
#include <cwchar>
#include <mutex>
#include <new>

#include "foundation/framework/config_manager.h"
#include "foundation/framework/event_data.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/matrix.h"
#include "foundation/log/log_buffer.h"
#include "foundation/log/log_line.h"
#include "platform/win/codepage.h"
#include "platform/win/handle.h"
#include "platform/win/message.h"
#include "platform/win/module.h"
#include "platform/win/thread.h"

namespace {

std::atomic<CLogManager*> g_pLogManager{nullptr};

}  // namespace

// One state, one event id; its only cell does nothing.
class CMatrixLog : public CMatrix {
 public:
  // The cast is needed because the table stores pointers to members of the base class.
  CMatrixLog() : CMatrix(1, 1) { SetMatrixFunc(0, 0, static_cast<MATRIX_FUNC>(&CMatrixLog::OnNothing)); }
  DWORD OnNothing(CEventData*) { return 0; }

  CManager* m_pEventManager = nullptr;
  CLogManager* m_pLogManager = nullptr;
};

IMPLEMENT_DYNCREATE(CLogManager, CManager)

CLogManager::CLogManager() {
  // From here on log calls can find the manager. Until Initialize installs a writer, lines reach
  // only registered callbacks.
  g_pLogManager.store(this);
  QVSetLogSink(this);
}

CLogManager::~CLogManager() {
  // The sink and the instance pointer are withdrawn before the threads stop, so later lookups do
  // not find a manager that is being taken down.
  QVClearLogSink(this);
  CLogManager* self = this;
  g_pLogManager.compare_exchange_strong(self, nullptr);
  StopLogThread();
  StopEventThread();
}

CLogManager* CLogManager::GetInstance() { return g_pLogManager.load(std::memory_order_acquire); }

DWORD CLogManager::Initialize() {
  CConfigManager* pConfig = CConfigManager::GetInstance();
  if (pConfig && pConfig->GetInt(INI_LOG_LOG_TO_DB) != 0) {
    __LogOutputA('i', L"CLogManager", this, "CLogManager::Initialize", __LINE__,
                 L"enable record log to database");
    m_bLogToDB.store(TRUE);
  }
  // The writer is set up completely while still local and is published under the write lock below,
  // so no logging thread meets a half-configured one.
  auto pWriter = std::make_unique<COCXLogCtl>();
  std::wstring name;
  {
    CQVNestedRead guard(&m_lock);
    name = m_strFileName;
  }
  // The temporary string lives until this call returns, which keeps its c_str valid for the call.
  pWriter->SetLogfilename(name.empty() ? QVLogProgramFileName().c_str() : name.c_str());
  pWriter->SetLogPath(win::GetProgramFolder().c_str());
  pWriter->SetLogFileNum(OCXLOG_MAX_BACKUPS);
  pWriter->SetLogLevel(pConfig ? pConfig->GetInt(INI_LOG_LEVEL) : QVLOG_DEFAULT_THRESHOLD);
  {
    m_lock.LockWrite();
    CQVSmartLock guard(&m_lock);
    m_pWriter = std::move(pWriter);
  }

  if (!m_pMatrix) {
    m_pMatrix.reset(new (std::nothrow) CMatrixLog);
    if (!m_pMatrix) return RESULT_OUT_OF_MEMORY;
    m_pMatrix->m_pLogManager = this;
    m_pMatrix->m_pEventManager = CEventManager::GetInstance();
  }
  DWORD ret = StartEventThread();
  if (ret != RESULT_OK) return ret;
  // The result is not passed on: a failed start is logged, and the manager still initialises
  // without that thread.
  StartLogThread();
  return CManager::Initialize();
}

void CLogManager::Cleanup() {
  // Both threads end before the writer and the matrix are released.
  StopLogThread();
  StopEventThread();
  SetStarted(FALSE);
  std::unique_ptr<COCXLogCtl> pWriter;
  {
    m_lock.LockWrite();
    CQVSmartLock guard(&m_lock);
    // Only the move happens under the lock. The writer is destroyed when the function returns, so
    // logging threads do not wait for that. Callbacks stay registered.
    pWriter = std::move(m_pWriter);
  }
  m_pMatrix.reset();
}

CMatrix* CLogManager::GetMatrix() { return m_pMatrix.get(); }

DWORD CLogManager::StartLogThread() {
  // A thread that is already running is kept, so a second call creates no other.
  if (m_hLogThread) return RESULT_OK;
  m_hLogThread = CreateThread(nullptr, 0, &CLogManager::LogThread, this, 0, &m_dwLogThreadId);
  if (!m_hLogThread) {
    __LogOutputA('e', L"CLogManager", this, "CLogManager::StartLogThread", __LINE__,
                 L"create log thread failed:error=%d", GetLastError());
    return RESULT_CREATE_THREAD_FAILED;
  }
  return RESULT_OK;
}

// Waits for the thread to end, so it must not be called on the log thread itself. The wait of 1 ms
// in the loop also ends the retries when the thread is already gone.
void CLogManager::StopLogThread() {
  if (!m_hLogThread) return;
  // The thread may not have made its queue yet: retry the post until it takes.
  while (!PostThreadMessage(m_dwLogThreadId, WM_MANAGER_QUIT, 0, 0) &&
         WaitForSingleObject(m_hLogThread, 1) == WAIT_TIMEOUT) {
  }
  WaitForSingleObject(m_hLogThread, INFINITE);
  CloseHandle(m_hLogThread);
  // Clearing the handle turns a repeated stop into a no-op, as when the destructor follows
  // Cleanup, and lets StartLogThread start a new thread.
  m_hLogThread = nullptr;
  m_dwLogThreadId = 0;
}

DWORD WINAPI CLogManager::LogThread(LPVOID pParam) {
  auto* self = static_cast<CLogManager*>(pParam);
  MSG msg;
  // Makes the thread's message queue; until then a post to this thread fails, which is why
  // StopLogThread retries.
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  self->m_bLogThreadRunning.store(TRUE);
  for (;;) {
    BOOL ret = GetMessage(&msg, nullptr, 0, 0);
    // An error or WM_MANAGER_QUIT ends the loop. A result of 0, which stands for WM_QUIT, does
    // not.
    if (ret == -1 || (ret != 0 && msg.message == WM_MANAGER_QUIT)) break;
    if (ret != 0 && msg.message == WM_MANAGER_EVENT) {
      // The message carries ownership of the event, so it must be taken over here to be freed.
      std::unique_ptr<CEventData> pEvent(reinterpret_cast<CEventData*>(msg.wParam));  // nothing to do with it
    }
  }
  self->m_bLogThreadRunning.store(FALSE);
  return 0;
}

DWORD CLogManager::WriteLogToDB(char, LPCWSTR, LPCWSTR, LPCWSTR, int, LPCWSTR) {
  if (!m_bLogToDB.load() || !m_bLogThreadRunning.load()) return RESULT_UNSUPPORTED;
  return RESULT_OK;
}

// Takes text that is already formatted. The result is 0 even when the line is dropped.
int CLogManager::WriteLog(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction,
                          int nLine, LPCWSTR lpszText) {
  CQVNestedRead guard(&m_lock);
  WriteLogLocked(chLevel, lpszClass, pObject, lpszFunction, nLine, lpszText);
  return 0;
}

void CLogManager::WriteLogLocked(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction,
                                 int nLine, LPCWSTR lpszText) {
  // The caller must hold the lock. Nulls become empty text here, so callbacks need not check these
  // three arguments.
  if (!lpszText) lpszText = L"";
  if (!lpszClass) lpszClass = L"";
  if (!lpszFunction) lpszFunction = L"";
  // An overlong line is dropped whole, for the callbacks too, and not shortened.
  if (std::wcslen(lpszText) > static_cast<size_t>(QVLOG_MAX_TEXT)) return;
  if (!m_pWriter && m_callbacks.empty()) return;
  // Callbacks get lines of every level, since the threshold is tested only further down. They run
  // on the logging thread with the lock held, so a slow one holds up whoever wants to change the
  // callbacks or the writer.
  for (const auto& entry : m_callbacks) {
    const tagLOGCALLBACK& cb = entry.second;
    cb.pfnCallback(cb.pUserData, chLevel, lpszClass, pObject, lpszFunction, nLine, lpszText);
  }
  if (!m_pWriter) return;
  const int level = QVLogLevelNumber(chLevel);
  // A higher number means a less important line: with a threshold of 3, level 3 is written and
  // level 4 is not.
  if (level > m_pWriter->GetLogLevel()) return;
  QVLogTextW buffer;
  // A reference to the array keeps its size, which _countof needs below.
  wchar_t(&line)[QVLOG_BUFFER_CHARS] = buffer.Get();
  QVFormatLogLine(line, _countof(line), QVLogNow(), chLevel, GetCurrentThreadId(), nLine, pObject, lpszClass,
                  lpszFunction, lpszText);
  m_pWriter->WriteLog(line, level);
}

void CLogManager::LogV(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCSTR lpszFunction, int nLine,
                       LPCWSTR lpszFormat, va_list args) {
  // One lock spans the check and the output, so the writer and callbacks that were asked are the
  // ones that get the line. That is why WriteLogLocked is called and not WriteLog.
  CQVNestedRead guard(&m_lock);
  // A line nobody takes is not formatted.
  if (!WantsLocked(chLevel)) return;
  const QVLogFunctionName function(lpszFunction);
  QVLogTextW message;
  QVFormatLogMessage(message.Get(), lpszFormat, args);
  WriteLogLocked(chLevel, lpszClass, pObject, function.c_str(), nLine, message.Get());
}

// The answer may be out of date once the lock is released. It only saves formatting work;
// WriteLogLocked decides again.
bool CLogManager::Wants(char chLevel) {
  CQVNestedRead guard(&m_lock);
  return WantsLocked(chLevel);
}

bool CLogManager::WantsLocked(char chLevel) const {
  // One callback is enough to make every level wanted. This test has to agree with WriteLogLocked,
  // or lines would be lost before they reach it.
  if (!m_callbacks.empty()) return true;
  return m_pWriter && QVLogLevelNumber(chLevel) <= m_pWriter->GetLogLevel();
}

DWORD CLogManager::AddLogCallback(PELK_LOG_CALLBACK pfnCallback, void* pUserData) {
  // A null function is not registered and gives 0.
  if (!pfnCallback) return 0;
  m_lock.LockWrite();
  CQVSmartLock guard(&m_lock);
  // The counter moves on with each registration, so the id of a removed callback is not handed to
  // the next one.
  DWORD id = m_dwNextCallbackId++;
  m_callbacks[id] = tagLOGCALLBACK{id, pUserData, pfnCallback};
  return id;
}

// Once this returns, no logging thread is still inside the callback, so its user data may be
// released. An unknown id changes nothing.
void CLogManager::RemoveLogCallback(DWORD dwId) {
  m_lock.LockWrite();
  CQVSmartLock guard(&m_lock);
  m_callbacks.erase(dwId);
}

void CLogManager::SetLogFileName(LPCWSTR lpszName) {
  m_lock.LockWrite();
  CQVSmartLock guard(&m_lock);
  // Kept even without a writer, because Initialize reads it when it makes one. Null or empty text
  // goes back to the program's own log name.
  m_strFileName = lpszName ? lpszName : L"";
  if (m_pWriter)
    m_pWriter->SetLogfilename(m_strFileName.empty() ? QVLogProgramFileName().c_str() : m_strFileName.c_str());
}

// The lock ends with this call, so the pointer holds only until Cleanup or another Initialize
// replaces the writer.
COCXLogCtl* CLogManager::GetLogCtrl() {
  CQVNestedRead guard(&m_lock);
  return m_pWriter.get();
}

// ---- log calls ----

namespace {

// Callers have asked Wants first: a line nobody takes is not formatted.
void LogV(CLogManager* pLog, char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction,
          int nLine, LPCWSTR lpszFormat, va_list args) {
  // Formatting happens before WriteLog takes the lock, so it does not hold up a change of
  // callbacks or writer.
  QVLogTextW message;
  QVFormatLogMessage(message.Get(), lpszFormat, args);
  pLog->WriteLog(chLevel, lpszClass, pObject, lpszFunction, nLine, message.Get());
}

}  // namespace

CMethodLog::CMethodLog(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCSTR lpszFunction, int nLine,
                       LPCWSTR lpszFormat, ...)
    : m_pObject(pObject), m_nLevel(chLevel) {
  CLogManager* pLog = CLogManager::GetInstance();
  if (!pLog || !pLog->Wants(chLevel)) return;  // no entry line: no names kept, no exit line
  // Tells the destructor that an entry line was asked for and that the names below are filled.
  m_bWritten = true;
  // Copied, because the destructor needs the names after the caller's arguments may be gone.
  m_strClass = lpszClass ? lpszClass : L"";
  m_strFunction = win::FromAnsi(lpszFunction ? lpszFunction : "");
  va_list args;
  va_start(args, lpszFormat);
  LogV(pLog, chLevel, m_strClass.c_str(), m_pObject, m_strFunction.c_str(), nLine, lpszFormat, args);
  va_end(args);
}

CMethodLog::~CMethodLog() {
  if (!m_bWritten) return;
  // Looked up again, since the manager may have gone while the method ran. The level is asked
  // again as well, so an entry line can remain without its exit line.
  CLogManager* pLog = CLogManager::GetInstance();
  const char level = static_cast<char>(m_nLevel);
  if (!pLog || !pLog->Wants(level)) return;
  // Example: "CFileManager::Startup,OUT". The line number is passed as 0 because the destructor is
  // not given one.
  std::wstring text = m_strFunction + L",OUT";
  pLog->WriteLog(level, m_strClass.c_str(), m_pObject, m_strFunction.c_str(), 0, text.c_str());
}
