// The updater's dialog: runs the job of "upc.ini" on a work thread (end the
// listed processes, copy the listed files, run the listed programs) and
// shows its progress through the view.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/win/cstring.h"
#include "platform/win/message.h"
#include "update/config_manager.h"
#include "update/updater/update_view.h"

#define WM_UPDATE_WORK_END (WM_USER + 111)
#define WM_UPDATE_ITEM_BAR (WM_USER + 112)
#define WM_UPDATE_STEP_BAR (WM_USER + 113)
#define WM_UPDATE_STATUS (WM_USER + 115)

class CUpdateDlg {
 public:
  CUpdateDlg(upc::CConfigManager& config, IUpdateView& view, bool start, bool silent);
  CUpdateDlg(const CUpdateDlg&) = delete;
  CUpdateDlg& operator=(const CUpdateDlg&) = delete;

  // Runs the dialog until the job has ended; true when it succeeded (false
  // too without the start flag, when nothing is done).
  bool DoModal();

  // The one-second wait step of ending a process, and the pauses derived
  // from it (retrying a destination, after a failed termination).
  static DWORD WaitStepMs();

 private:
  static constexpr UINT_PTR kCopyTimer = 1;

  BOOL OnInitDialog();
  // One message of the dialog's loop.
  void Dispatch(MSG& msg, HWND window, UINT_PTR timer);
  void OnExitWorkThread();
  void OnTimer();
  void StartMain();

  static DWORD WINAPI WorkThread(LPVOID param);
  void DoWork();
  BOOL CtrlEndDestProcess();
  BOOL CtrlCopyFiles();
  BOOL CtrlExecFiles();
  // One copy; false fails the step.
  bool CopyOne(const CString& src, const CString& dst);

  // From the work thread to the dialog's thread.
  void SetStatusText(LPCWSTR format, ...);
  void SetItemRange(int min, int max);
  void SetItemPos(int pos);
  void SetStepRange(int min, int max);
  void SetStepPos(int pos);
  void Post(UINT msg, WPARAM wParam, LPARAM lParam);

  upc::CConfigManager& m_config;
  IUpdateView& m_view;
  const bool m_bStart;
  const bool m_bSilent;
  std::atomic<bool> m_bSuccess{true};
  CString m_csAppName;
  DWORD m_dwDlgThread = 0;
  HANDLE m_hWorkThread = nullptr;
  bool m_bEnded = false;

  std::mutex m_mutex;  // the pending status text and the current copy's name
  CString m_csPendingStatus;
  CString m_csCurrentName;
  // Written by the work thread, read by the copy timer.
  std::atomic<uint64_t> m_nSize{0};
  std::atomic<uint64_t> m_nCopied{0};
  std::atomic<bool> m_bCopying{false};

  int m_itemMin = 0, m_itemMax = 100, m_stepMin = 0, m_stepMax = 100;
};
