/*
 * Builds the updater's dialog in code and puts it behind the view interface, or falls back to the
 * headless view. CreateUpdateView makes sure a screen is open, then CreateWindowView registers the
 * template, creates the dialog from it and hands the window to a CWindowView, which destroys it in
 * the end. The view finds each control by the id the template gave it. The dialog is modeless, so
 * it stays responsive only while the caller's loop dispatches its messages.
 */
#include "update/updater/window_view.h"

#include <cstdlib>
#include <string>

#include "foundation/log/qvlog.h"
#include "platform/ui/controls/commctrl.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/module.h"
#include "platform/win/resources.h"

namespace {

#define VIEW_LOG(level, fn, ...) \
  __LogOutputT(level, L"update", L"CUpdateDlg", nullptr, fn, __LINE__, __VA_ARGS__)

constexpr int kTemplateId = 102;
// The template and the setters below share these ids; a control built under another id would
// simply stop updating.
constexpr int kStatusId = 1000;
constexpr int kItemBarId = 1260;
constexpr int kStepBarId = 1261;

// Enter, Esc and the close box do nothing: the dialog stays until the job ends.
INT_PTR CALLBACK UpdateDlgProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    // A nonzero return marks the message as handled, which keeps the dialog manager's default
    // action from running.
    case WM_COMMAND: return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
    case WM_CLOSE: return TRUE;
    default: return FALSE;
  }
}

class CWindowView final : public IUpdateView {
 public:
  explicit CWindowView(HWND dlg) : m_hWnd(dlg) {}
  ~CWindowView() override {
    // The window may already be gone by now, so the handle is checked before it is destroyed.
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  }

  HWND Window() const override { return m_hWnd; }
  void SetCaption(LPCWSTR text) override { ::SetWindowTextW(m_hWnd, text); }
  void SetStatusText(LPCWSTR text) override { ::SetDlgItemTextW(m_hWnd, kStatusId, text); }
  void SetItemBar(int min, int max, int pos) override { SetBar(kItemBarId, min, max, pos); }
  void SetStepBar(int min, int max, int pos) override { SetBar(kStepBarId, min, max, pos); }
  int MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) override {
    // From the work thread the box runs on the screen thread while it waits.
    return ::MessageBoxW(m_hWnd, text, caption, type);
  }

 private:
  // The range goes first because a progress bar clamps its position to the current range: with 0
  // to 100 still set, position 150 of a new 0 to 200 would end at 100.
  void SetBar(int id, int min, int max, int pos) {
    ::SendDlgItemMessageW(m_hWnd, id, PBM_SETRANGE32, min, max);
    ::SendDlgItemMessageW(m_hWnd, id, PBM_SETPOS, pos, 0);
  }

  HWND m_hWnd;
};

}  // namespace

void RegisterUpdateDialogTemplate() {
  // The static's initializer runs once per process, so later calls register nothing again.
  static const bool registered = [] {
    using ui::DialogAtom;
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    ui::DialogTemplateBuilder(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                              RECT{0, 0, 238, 53}, L"更新程序...")
        .Font(9, L"宋体")
        .Item(DialogAtom::Static, kStatusId, RECT{7, 7, 231, 17}, kChild | SS_LEFT | SS_ENDELLIPSIS,
              L"正在更新程序，请稍候...")
        .Item(PROGRESS_CLASSW, kItemBarId, RECT{7, 20, 231, 30}, kChild | WS_BORDER)
        .Item(PROGRESS_CLASSW, kStepBarId, RECT{7, 35, 231, 45}, kChild | WS_BORDER)
        .Register(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplateId));
    return true;
  }();
  (void)registered;
}

std::unique_ptr<IUpdateView> CreateWindowView() {
  RegisterUpdateDialogTemplate();
  HMODULE module = ::GetModuleHandleW(nullptr);
  HWND dlg = ::CreateDialogParamW(module, MAKEINTRESOURCEW(kTemplateId), nullptr, &UpdateDlgProc, 0);
  // Checked before the window is shown, so a failure leaves nothing to clean up and the caller can
  // fall back.
  if (dlg == nullptr) return nullptr;
  ::ShowWindow(dlg, SW_SHOW);
  ::UpdateWindow(dlg);
  return std::make_unique<CWindowView>(dlg);
}

std::unique_ptr<IUpdateView> CreateUpdateView() {
  // A screen that is already open is used as it is, without reading PELK_SCREEN.
  if (!ui::IsScreenOpen()) {
    const char* name = std::getenv("PELK_SCREEN");
    if (name == nullptr || *name == '\0') {
      VIEW_LOG('w', "CUpdateDlg::CreateView", L"no screen set,running without a window");
      return CreateHeadlessView();
    }
    std::string error;
    if (!ui::OpenScreen(name, &error)) {
      // A kiosk screen the cashier still holds, or no display at all.
      VIEW_LOG('w', "CUpdateDlg::CreateView", L"screen %S cannot be opened (%S),running without a window",
               name, error.c_str());
      return CreateHeadlessView();
    }
  }
  if (std::unique_ptr<IUpdateView> view = CreateWindowView()) return view;
  VIEW_LOG('e', "CUpdateDlg::CreateView", L"update dialog cannot be created,running without a window");
  return CreateHeadlessView();
}
