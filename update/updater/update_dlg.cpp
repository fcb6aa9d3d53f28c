/*
 * Carries out an update job in three steps: end the listed processes, copy the listed files, run
 * the listed programs. The steps run on a work thread while the thread in DoModal pumps messages
 * and draws. Status and bar changes are posted to that thread, but the steps' questions call the
 * view directly and block the work thread until answered. A failure clears m_bSuccess, which stops
 * the running loop and the steps after it. The work thread's last message leads to
 * OnExitWorkThread, which reports the outcome and may start the main program.
 */
#include "update/updater/update_dlg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "foundation/kit/file_helpers.h"
#include "foundation/kit/size_text.h"
#include "foundation/log/qvlog.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/path_encoding.h"
#include "platform/win/process.h"
#include "platform/win/thread.h"
#include "update/updater/job_helpers.h"

namespace {

#define DLG_LOG(level, fn, ...) __LogOutputT(level, L"update", L"CUpdateDlg", this, fn, __LINE__, __VA_ARGS__)
#define STEP_LOG(fn) CMethodLog log_('i', L"update", L"CUpdateDlg", this, fn, __LINE__, L"")

// Failed terminations of one process, and failed opens of one destination,
// after which the step gives up.
constexpr int kMaxTerminateFailures = 3;
constexpr int kMaxOpenFailures = 20;
constexpr size_t kCopyBlock = 16384;

// Names a numbered section of the state file: prefix "tp" and index 0 give "tp0".
CString Section(LPCWSTR prefix, int index) {
  CString s;
  s.Format(L"%s%d", prefix, index);
  return s;
}

bool Running(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

}  // namespace

CUpdateDlg::CUpdateDlg(upc::CConfigManager& config, IUpdateView& view, bool start, bool silent)
    : m_config(config), m_view(view), m_bStart(start), m_bSilent(silent) {}

// The time unit of the process and file-open waits; callers scale it, as in 5 * step or half a
// step.
DWORD CUpdateDlg::WaitStepMs() {
  // Tests shorten the wait through the environment.
  if (const char* ms = std::getenv("PELK_UPDATE_WAIT_MS"); ms != nullptr && *ms != '\0')
    return static_cast<DWORD>(std::strtoul(ms, nullptr, 10));
  return 1000;
}

bool CUpdateDlg::DoModal() {
  m_dwDlgThread = GetCurrentThreadId();
  // The queue must exist before the work thread posts to it.
  MSG peek;
  PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE);
  m_view.SetCaption(L"更新程序...");
  m_view.SetStatusText(L"正在更新程序，请稍候...");
  // On false no work thread exists, so there is nothing to wait for or close.
  if (!OnInitDialog()) return false;
  // Timer 1 ticks while the dialog lives; a tick shows something only while
  // a file is being copied.
  HWND window = m_view.Window();
  // Without a window SetTimer picks its own id, so the returned value, not kCopyTimer, must be
  // used to recognise and kill the timer.
  const UINT_PTR timer = SetTimer(window, window != nullptr ? kCopyTimer : 0, 1000, nullptr);
  MSG msg;
  while (!m_bEnded && GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg, window, timer);
  KillTimer(window, timer);
  // Left early (WM_QUIT): the work thread still sends its questions here.
  while (MsgWaitForMultipleObjects(1, &m_hWorkThread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    // The queue is emptied on each wake, because MsgWaitForMultipleObjects does not wake again for
    // messages it has already reported.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Thread messages are dropped here, WM_UPDATE_WORK_END among them, so after an early exit
      // OnExitWorkThread does not run and the main program is not started.
      if (msg.hwnd != nullptr) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
  }
  CloseHandle(m_hWorkThread);
  m_hWorkThread = nullptr;
  // Read after the work thread has ended, so the result is final.
  return m_bSuccess;
}

void CUpdateDlg::Dispatch(MSG& msg, HWND window, UINT_PTR timer) {
  // Ticks are consumed here even when no file is being copied. Without a window both handles are
  // null and the id alone tells this timer apart.
  if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == timer) {
    if (m_bCopying) OnTimer();
    return;
  }
  // Messages from PostThreadMessageW carry no window, so DispatchMessageW would deliver them
  // nowhere; they have to be handled here.
  if (msg.hwnd == nullptr) {
    switch (msg.message) {
      case WM_UPDATE_WORK_END: OnExitWorkThread(); return;
      case WM_UPDATE_ITEM_BAR:
      case WM_UPDATE_STEP_BAR: {
        const bool item = msg.message == WM_UPDATE_ITEM_BAR;
        int& min = item ? m_itemMin : m_stepMin;
        int& max = item ? m_itemMax : m_stepMax;
        // wParam 0 brings a new range, which is stored without drawing. Any other value brings a
        // position, drawn with the range stored last, so a range must be posted before its
        // positions.
        if (msg.wParam == 0) {
          min = LOWORD(msg.lParam);
          max = HIWORD(msg.lParam);
        } else {
          (item ? m_view.SetItemBar(min, max, static_cast<int>(msg.lParam))
                : m_view.SetStepBar(min, max, static_cast<int>(msg.lParam)));
        }
        return;
      }
      case WM_UPDATE_STATUS: {
        CString text;
        {
          // The message is just a signal and the text waits in m_csPendingStatus. If two texts are
          // set before the first signal is handled, the newer one is shown twice. Copying it out
          // keeps the lock from being held during the view call.
          std::lock_guard<std::mutex> lock(m_mutex);
          text = m_csPendingStatus;
        }
        m_view.SetStatusText(text);
        return;
      }
      default: break;
    }
  }
  // Gives the dialog window its keyboard handling; a message it takes must not be dispatched a
  // second time.
  if (window != nullptr && IsDialogMessageW(window, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

BOOL CUpdateDlg::OnInitDialog() {
  if (!m_bStart) {
    DLG_LOG('e', "CUpdateDlg::OnInitDialog", L"no start flag,exit program!");
    return FALSE;
  }
  m_csAppName = m_config.GetStr(upc::UPC_SYS_APPN);
  CString caption;
  caption.Format(L"正在更新 %s ...", m_csAppName.GetString());
  m_view.SetCaption(caption);
  // Started last, because the work thread uses m_csAppName as the caption of its questions.
  m_hWorkThread = CreateThread(nullptr, 0, &CUpdateDlg::WorkThread, this, 0, nullptr);
  return m_hWorkThread != nullptr;
}

DWORD WINAPI CUpdateDlg::WorkThread(LPVOID param) {
  auto* self = static_cast<CUpdateDlg*>(param);
  self->DoWork();
  // Posted after DoWork returns, on failure too. It therefore follows the steps' own messages in
  // the queue, and DoModal's loop relies on it to end.
  self->Post(WM_UPDATE_WORK_END, 0, 0);
  return 0;
}

void CUpdateDlg::DoWork() {
  // Starts as true so that a job with empty lists succeeds: each step returns this flag unchanged
  // when its count is zero or less.
  m_bSuccess = true;
  // The job runs programs: only a file of the user's own, that no one else
  // can change, may give it. A missing file is an empty job.
  CString why;
  struct stat st {};
  if (stat(win::NativePath(m_config.GetConfigFile()).c_str(), &st) == 0 &&
      !IsOwnFile(m_config.GetConfigFile(), &why)) {
    DLG_LOG('e', "CUpdateDlg::DoWork", L"unsafe job file=%s,%s", m_config.GetConfigFile().GetString(),
            why.GetString());
    m_bSuccess = false;
    return;
  }
  // The order matters: processes end before their files are replaced, and programs run after every
  // copy has succeeded.
  if (CtrlEndDestProcess() && CtrlCopyFiles()) CtrlExecFiles();
}

void CUpdateDlg::Post(UINT msg, WPARAM wParam, LPARAM lParam) {
  PostThreadMessageW(m_dwDlgThread, msg, wParam, lParam);
}

void CUpdateDlg::SetStatusText(LPCWSTR format, ...) {
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  // Limits the text kept for the dialog thread to 8192 characters.
  if (text.GetLength() > 8192) text = text.Left(8192);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_csPendingStatus = text;
  }
  Post(WM_UPDATE_STATUS, 0, 0);
}

void CUpdateDlg::SetItemRange(int min, int max) {
  // Packs both bounds into one value, so each must fit in 16 bits. For 0 and 100 this is 100 << 16
  // = 6553600, which Dispatch splits back into low word 0 and high word 100.
  Post(WM_UPDATE_ITEM_BAR, 0, static_cast<LPARAM>((max << 16) | min));
}
void CUpdateDlg::SetItemPos(int pos) { Post(WM_UPDATE_ITEM_BAR, 1, pos); }
void CUpdateDlg::SetStepRange(int min, int max) {
  Post(WM_UPDATE_STEP_BAR, 0, static_cast<LPARAM>((max << 16) | min));
}
void CUpdateDlg::SetStepPos(int pos) { Post(WM_UPDATE_STEP_BAR, 1, pos); }

// Takes the "tp" entries one by one and repeats the search for each name until FindProcess returns
// null, so several instances of one program are ended in turn.
BOOL CUpdateDlg::CtrlEndDestProcess() {
  STEP_LOG("CUpdateDlg::CtrlEndDestProcess");
  SetStatusText(L"正在关闭待更新进程...");
  const int count = m_config.GetInt(upc::UPC_SYS_TPS);
  DLG_LOG('i', "CUpdateDlg::CtrlEndDestProcess", L"terminate process count=%d", count);
  if (count <= 0) return m_bSuccess;
  SetStepRange(0, count);
  SetStepPos(0);
  const DWORD step = WaitStepMs();
  upc::CProfileFile profile = m_config.Profile();
  for (int i = 0; i < count && m_bSuccess; ++i) {
    profile.SetSection(Section(L"tp", i));
    const CString file = profile.GetString(L"file", L"");
    const int force = profile.GetInt(L"forceTerminate", 0);
    // Counted per process id, so that one stubborn instance does not use up the attempts of
    // another. A new id starts at 0, and its third failure ends the job.
    std::map<DWORD, int> failures;
    DWORD pid = 0;
    // An entry without a file name is skipped and still counts as a finished step.
    while (!file.IsEmpty() && m_bSuccess) {
      HANDLE h = FindProcess(file, PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION | SYNCHRONIZE, &pid);
      if (h == nullptr) break;
      DLG_LOG('i', "CUpdateDlg::CtrlEndDestProcess", L"wait process terminate=(%u)%s", pid, file.GetString());
      SetStatusText(L"等待关闭%s", file.GetString());
      SetItemRange(0, 100);
      SetItemPos(0);
      // Gives the process time to leave by itself: pos runs from 10 to 100 in steps of 5, which is
      // 19 waits, or about 19 seconds at the default step.
      for (int pos = 5; Running(h) && pos < 100;) {
        pos += 5;
        SetItemPos(pos);
        WaitForSingleObject(h, step);  // ends early when the process does
      }
      if (Running(h)) {
        if (force) {
          SetStatusText(L"强制关闭进程 %s", file.GetString());
          if (TerminateProcess(h, 0)) {
            // Allows up to five steps for the process to disappear. If it is still listed
            // afterwards, the next pass finds it again and starts over.
            WaitForSingleObject(h, 5 * step);
          } else {
            SetStatusText(L"强制关闭进程 %s 失败", file.GetString());
            if (++failures[pid] >= kMaxTerminateFailures) {
              DLG_LOG('e', "CUpdateDlg::CtrlEndDestProcess", L"terminate process failed=(%u)%s", pid,
                      file.GetString());
              m_bSuccess = false;
            } else {
              Sleep(5 * step);
            }
          }
        } else {
          CString text;
          text.Format(L"请退出进程后重试：%s", file.GetString());
          // Retry goes round the loop with a fresh search and a full new wait; cancel fails the
          // whole job.
          if (m_view.MessageBox(text, m_csAppName, MB_RETRYCANCEL) == IDCANCEL) m_bSuccess = false;
        }
      }
      // Each pass closes its own handle, since the next search opens another.
      CloseHandle(h);
    }
    SetStepPos(i + 1);
  }
  return m_bSuccess;
}

BOOL CUpdateDlg::CtrlCopyFiles() {
  STEP_LOG("CUpdateDlg::CtrlCopyFiles");
  SetStatusText(L"正在复制文件...");
  const int count = m_config.GetInt(upc::UPC_SYS_FILES);
  DLG_LOG('i', "CUpdateDlg::CtrlCopyFiles", L"copy files count=%d", count);
  if (count <= 0) return m_bSuccess;
  SetStepRange(0, count);
  upc::CProfileFile profile = m_config.Profile();
  for (int i = 1; i <= count && m_bSuccess; ++i) {
    // Sections count from 0 while i counts from 1, so that i is also the number of finished steps:
    // the first pass reads "file0" and then posts position 1.
    profile.SetSection(Section(L"file", i - 1));
    const CString src = profile.GetString(L"src", L"");
    const CString dst = profile.GetString(L"dst", L"");
    DLG_LOG('i', "CUpdateDlg::CtrlCopyFiles", L"copy files from=%s,to=%s", src.GetString(), dst.GetString());
    // An entry that lacks either path is passed over without failing the job.
    if (!src.IsEmpty() && !dst.IsEmpty()) {
      SetItemRange(0, 100);
      SetItemPos(0);
      if (!CopyOne(src, dst)) m_bSuccess = false;
      SetItemPos(100);
    }
    SetStepPos(i);
  }
  return m_bSuccess;
}

// Copies into a temporary file beside the destination and renames it into
// place when complete, so a failed copy leaves the old file whole.
bool CUpdateDlg::CopyOne(const CString& src, const CString& dst) {
  const CString from = ResolvePath(src);
  FILE* in = std::fopen(win::NativePath(from).c_str(), "rb");
  if (in == nullptr) {
    DLG_LOG('e', "CUpdateDlg::CopyOne", L"copy source cannot be read=%s", from.GetString());
    return false;
  }
  struct stat st {};
  // The source's permission bits are needed below, when the temporary file is created.
  fstat(fileno(in), &st);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_csCurrentName = dst;
  }
  m_nSize = static_cast<uint64_t>(QVGetFileSize64(from));
  m_nCopied = 0;
  const CString to = ResolvePath(dst);
  const std::string target = win::NativePath(to);
  // Lying in the destination's folder keeps the rename within one file system, where it replaces
  // the old file in one step. The process id sets this updater's temporary file apart from
  // another's.
  const std::string temp = target + ".update-" + std::to_string(getpid());
  int fd = -1;
  for (int failures = 0;;) {
    // O_TRUNC empties a leftover of the same name, and O_NOFOLLOW makes the open fail if that name
    // is a symbolic link. The new file takes the source's read, write and execute bits, less the
    // umask.
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, st.st_mode & 0777);
    if (fd >= 0) break;
    if (++failures >= kMaxOpenFailures) {
      DLG_LOG('e', "CUpdateDlg::CopyOne", L"open file failed=%s", to.GetString());
      std::fclose(in);
      return false;
    }
    SetStatusText(L"重试打开文件%s...", to.GetString());
    // At the default step each pause is 500 ms. The twentieth failure returns without pausing, so
    // giving up takes 19 pauses, about 9.5 seconds.
    Sleep(WaitStepMs() / 2);
  }
  // Raised after the name, size and count have been set for this file, because OnTimer reads them
  // on the dialog thread while the flag is up.
  m_bCopying = true;
  bool ok = true;
  char block[kCopyBlock];
  for (;;) {
    const size_t n = std::fread(block, 1, sizeof(block), in);
    if (n == 0) {
      // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
      ok = !std::ferror(in);
      break;
    }
    const ssize_t written = write(fd, block, n);
    // A short write, as on a full disk, fails the copy and is not resumed.
    if (written != static_cast<ssize_t>(n)) {
      ok = false;
      break;
    }
    m_nCopied += n;
  }
  m_bCopying = false;
  std::fclose(in);
  // Closing can still report a failed write, so it has to come before the rename puts the new file
  // in place.
  if (close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    DLG_LOG('e', "CUpdateDlg::CopyOne", L"copy file failed=%s (%S)", to.GetString(), std::strerror(errno));
    // Also reached when the rename fails, so that no temporary file stays beside the destination.
    unlink(temp.c_str());
  }
  return ok;
}

// Runs on the dialog thread while the work thread copies, which is why it may call the view
// directly instead of posting.
void CUpdateDlg::OnTimer() {
  CString name;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    name = m_csCurrentName;
  }
  // Local copies keep the percentage and the sizes in the text consistent while the copy moves on.
  const uint64_t size = m_nSize;
  const uint64_t copied = m_nCopied;
  CString text;
  if (size > 0) {
    // With 16384 of 65536 bytes copied this gives 25. The branch's test for a size above 0 guards
    // the division.
    const auto percent = static_cast<UINT>(copied * 100 / size);
    m_view.SetItemBar(m_itemMin, m_itemMax, static_cast<int>(percent));
    text.Format(L"复制%s (%u%%)%s/%s ...", name.GetString(), percent, QVFormatFileSize64(copied).GetString(),
                QVFormatFileSize64(size).GetString());
  } else {
    text.Format(L"复制%s 已下载%s/(大小未知) ...", name.GetString(), QVFormatFileSize64(copied).GetString());
  }
  m_view.SetStatusText(text);
}

// Runs the "exec" entries in order and waits for each program to finish before starting the next,
// so a later one can rely on what an earlier one did.
BOOL CUpdateDlg::CtrlExecFiles() {
  STEP_LOG("CUpdateDlg::CtrlExecFiles");
  SetStatusText(L"安装准备中...");
  const int count = m_config.GetInt(upc::UPC_SYS_EXECS);
  DLG_LOG('i', "CUpdateDlg::CtrlExecFiles", L"exec files count=%d", count);
  if (count <= 0) return m_bSuccess;
  SetStepRange(0, count);
  upc::CProfileFile profile = m_config.Profile();
  for (int i = 1; i <= count && m_bSuccess; ++i) {
    profile.SetSection(Section(L"exec", i - 1));
    const CString file = profile.GetString(L"file", L"");
    const CString param = profile.GetString(L"param", L"");
    DLG_LOG('i', "CUpdateDlg::CtrlExecFiles", L"exec file=%s,param=%s", file.GetString(), param.GetString());
    if (file.IsEmpty()) {
      SetStepPos(i);
      continue;
    }
    SetItemRange(0, 100);
    SetItemPos(0);
    const CString program = ResolvePath(file);
    CString why;
    struct stat st {};
    // A program that exists must pass the ownership check. One that stat cannot find goes on to
    // the launch, so that its failure is handled by the branch that may ask the user.
    if (stat(win::NativePath(program).c_str(), &st) == 0 && !IsOwnFile(program, &why)) {
      DLG_LOG('e', "CUpdateDlg::CtrlExecFiles", L"unsafe program=%s,%s", program.GetString(),
              why.GetString());
      m_bSuccess = false;
      break;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // Asks ShellExecuteExW to hand back the process handle. Without it the program could not be
    // awaited nor its exit code read; the handle must then be closed here.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"open";
    info.lpFile = program;
    info.lpParameters = param;
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
    const long result = static_cast<long>(reinterpret_cast<intptr_t>(info.hInstApp));
    DLG_LOG('i', "CUpdateDlg::CtrlExecFiles", L"exec file=%s result=%ld", program.GetString(), result);
    if (info.hProcess != nullptr) {
      DLG_LOG('i', "CUpdateDlg::CtrlExecFiles", L"wait process complete...(pid=%u,file=%s)",
              GetProcessId(info.hProcess), program.GetString());
      // The wait has no time limit. Every two seconds the bar moves by one: a program that takes 7
      // seconds shows 1, 2 and 3 before the jump to 100.
      for (int pos = 1; WaitForSingleObject(info.hProcess, 2000) == WAIT_TIMEOUT; ++pos) SetItemPos(pos);
      DWORD code = 0;
      // STILL_ACTIVE is 259, so a program that really exits with 259 is treated as failed too.
      if (!GetExitCodeProcess(info.hProcess, &code) || code == STILL_ACTIVE) {
        DLG_LOG('e', "CUpdateDlg::CtrlExecFiles", L"query process exit code fail...(%s)",
                program.GetString());
        m_bSuccess = false;
      } else if (code != 0) {
        DLG_LOG('e', "CUpdateDlg::CtrlExecFiles", L"exec file %s exit code=%u", program.GetString(), code);
        m_bSuccess = false;
      }
      CloseHandle(info.hProcess);
      DLG_LOG('i', "CUpdateDlg::CtrlExecFiles", L"wait process complete done(%s)", program.GetString());
      SetItemPos(100);
      SetStepPos(i);
    } else {
      DLG_LOG('e', "CUpdateDlg::CtrlExecFiles", L"exec file %s failed", program.GetString());
      // A silent run has nobody to ask, so a failed launch ends the job. Otherwise OK keeps
      // m_bSuccess true and the next entry runs.
      if (m_bSilent) {
        m_bSuccess = false;
      } else {
        CString text;
        text.Format(L"安装程序执行失败(%ld):%s\r\n是否继续执行？", result, program.GetString());
        if (m_view.MessageBox(text, L"错误", MB_OKCANCEL) != IDOK) m_bSuccess = false;
      }
    }
  }
  // Fills the bar for entries whose failed launch the user accepted, as that branch does not
  // advance it.
  if (m_bSuccess) SetStepPos(count);
  return m_bSuccess;
}

void CUpdateDlg::OnExitWorkThread() {
  const bool execMain = m_config.GetBool(upc::UPC_SYS_ISEXECMAIN);
  // A silent run shows no closing message, whether the job succeeded or failed.
  if (m_bSilent) {
    if (m_bSuccess && execMain) StartMain();
  } else if (m_bSuccess) {
    DLG_LOG('e', "CUpdateDlg::OnExitWorkThread", L"update success");
    if (execMain) {
      m_view.MessageBox(L"更新完成，确定后自动启动程序。", m_csAppName, MB_OK);
      StartMain();
    } else {
      m_view.MessageBox(L"更新完成。", m_csAppName, MB_OK);
    }
  } else {
    DLG_LOG('e', "CUpdateDlg::OnExitWorkThread", L"update failed");
    m_view.MessageBox(L"更新失败。", L"update", MB_OK);
  }
  // Set last, so DoModal's loop ends after the closing message has been answered and the main
  // program has been launched.
  m_bEnded = true;
}

// The main program starts again only when the job asks for it; its outcome
// is not awaited.
void CUpdateDlg::StartMain() {
  const CString main = m_config.GetStr(upc::UPC_SYS_MAIN);
  const CString param = m_config.GetStr(upc::UPC_SYS_PARAM);
  if (main.IsEmpty()) return;
  const CString program = ResolvePath(main);
  CString why;
  // Unlike the "exec" entries, a missing program is refused here as well, because IsOwnFile
  // returns false when stat fails. The job's result stays as it was.
  if (!IsOwnFile(program, &why)) {
    DLG_LOG('e', "CUpdateDlg::StartMain", L"unsafe program=%s,%s", program.GetString(), why.GetString());
    return;
  }
  ShellExecuteW(nullptr, L"open", program, param, nullptr, SW_SHOWNORMAL);
}
