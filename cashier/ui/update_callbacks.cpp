// The update client's callbacks: the UI manager's own, the main window's and
// the about box's. They run on a worker thread of the file-transfer library:
// message boxes may be shown from there (the window layer runs them on the
// screen thread), but skin elements are written on the GUI thread.
#include <functional>

#include "cashier/base/main_window.h"
#include "cashier/skin_ids/dlg_about_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "platform/ui/screen.h"
#include "skin/api/element_exports.h"

namespace {

constexpr wchar_t kCaption[] = L"自动更新";
constexpr wchar_t kLatest[] = L"已经是最新版本！";

LPCWSTR Text(LPCWSTR text) { return text != nullptr ? text : L""; }

// The window of a window object that still exists on the GUI thread, found
// without looking into the object (a box closed before the check ended
// leaves a stale pointer behind).
HWND LiveWindowOf(const CWnd* wnd) {
  struct Search {
    const CWnd* wnd;
    HWND found;
  } search{wnd, nullptr};
  ::EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (CWnd::FromHandlePermanent(hwnd) != s->wnd) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs write with the window's handle on the GUI thread, when the window still exists.
void WriteOnGuiThread(const CWnd* wnd, const std::function<void(HWND)>& write) {
  ui::RunOnScreenThread([&]() -> LRESULT {
    if (HWND hwnd = LiveWindowOf(wnd)) write(hwnd);
    return 0;
  });
}

void SetMainStatus(const CWnd* main, LPCWSTR text) {
  WriteOnGuiThread(main, [text](HWND hwnd) {
    qvsSetElementText(hwnd, nullptr, cashier::skin_ids::main_window::kLoginStatus, text, nullptr, 1);
  });
}

void AskNewBuild(const UPCEVENT* event) {
  CString text;
  text.Format(L"发现新版本：%s，是否更新？\n编译版本号：%u\n发布日期：%s\n更新说明：%s", Text(event->version),
              event->buildNumber, Text(event->date), Text(event->description));
  if (::MessageBoxW(nullptr, text, kCaption, MB_OKCANCEL) == IDOK) UPCDownloadInstaller();
}

CString CheckFailedText(const UPCEVENT* event) {
  CString text;
  text.Format(L"自动更新检查失败：%d", event->result);
  return text;
}

// What every callback does when the installer download ended.
void OnDownloadEnded(const UPCEVENT* event) {
  CString text;
  if (event->result == 0) {
    text.Format(L"安装包下载完成：%s\n是否立即安装？", Text(event->path));
    if (::MessageBoxW(nullptr, text, kCaption, MB_OKCANCEL) == IDOK) UPCInstall(TRUE);
  } else {
    text.Format(L"安装包下载失败：%d", event->result);
    ::MessageBoxW(nullptr, text, kCaption, MB_OKCANCEL);
  }
}

}  // namespace

int32_t CMyUIManager::UPCEventCallback(UPCEVENT* event) {
  if (event == nullptr) return 0;
  if (event->event == UPC_EVENT_CHECKUPDATE) {
    if (event->result == 0) {
      AskNewBuild(event);
    } else if (event->result == 2) {
      __LogOutputA('i', L"CMyUIManager", event->userData, "CMyUIManager::UPCEventCallback", __LINE__,
                   kLatest);
    } else {
      ::MessageBoxW(nullptr, CheckFailedText(event), kCaption, MB_OK);
    }
  } else if (event->event == UPC_EVENT_DOWNLOADINSTALLER) {
    OnDownloadEnded(event);
  }
  return 0;
}

int32_t DlgMainCheckUpdateEventCallback(UPCEVENT* event) {
  if (event == nullptr) return 0;
  const CWnd* main = static_cast<const CWnd*>(static_cast<CMainWindow*>(event->userData));
  if (event->event == UPC_EVENT_CHECKUPDATE) {
    if (event->result == 0) {
      CString status;
      status.Format(L"发现新版本：%s", Text(event->version));
      SetMainStatus(main, status);
      AskNewBuild(event);
    } else if (event->result == 2) {
      __LogOutputA('i', L"CPelkCashierDlg", event->userData, "DlgMainCheckUpdateEventCallback", __LINE__,
                   kLatest);
      SetMainStatus(main, kLatest);
    } else {
      const CString text = CheckFailedText(event);
      SetMainStatus(main, text);
      ::MessageBoxW(nullptr, text, kCaption, MB_OK);
    }
  } else if (event->event == UPC_EVENT_DOWNLOADINSTALLER) {
    OnDownloadEnded(event);
  }
  return 0;
}

int32_t AboutCheckUpdateCallback(UPCEVENT* event) {
  if (event == nullptr) return 0;
  if (event->event == UPC_EVENT_CHECKUPDATE) {
    namespace about = cashier::skin_ids::dlg_about;
    const CWnd* box = static_cast<const CWnd*>(event->userData);
    WriteOnGuiThread(box, [](HWND hwnd) {
      qvsSetElementVisible(hwnd, nullptr, about::kUpdateStatus, 0, nullptr, 1);
      qvsSetElementVisible(hwnd, nullptr, about::kCheckUpdate, 1, nullptr, 1);
    });
    if (event->result == 0) {
      AskNewBuild(event);
    } else if (event->result == 2) {
      ::MessageBoxW(nullptr, kLatest, kCaption, MB_OK);
    } else {
      ::MessageBoxW(nullptr, CheckFailedText(event), kCaption, MB_OK);
    }
  } else if (event->event == UPC_EVENT_DOWNLOADINSTALLER) {
    OnDownloadEnded(event);
  }
  return 0;
}
