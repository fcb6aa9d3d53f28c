/*
 * Makes a bare dialog or pop-up, adds its placed controls and has the skin engine dress it by
 * name, keeping the answer in code_. The constructor stops at the first step that fails, so code()
 * must be read before anything is expected of the skin. Both window procedures append to one list
 * shared by the whole process, and nothing here empties it, so entries from earlier windows stay
 * until a caller clears them. Place comes after skinning, because own-size placing measures the
 * window as it then stands.
 */
#include "cashier/tests/skinned_window.h"

#include "platform/ui/controls/dialog.h"
#include "platform/ui/controls/dialog_template.h"
#include "skin/api/qvs_api.h"
#include "skin/model/skin_set.h"
#include "testing/ui/ui_testing.h"

namespace cashier::skin_tests {

namespace {

constexpr wchar_t kPlainClass[] = L"CashierSkinTestWindow";
constexpr int kWindowNames = 8;  // the set's name table of window definitions

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND) {
    ReceivedCommands().emplace_back(dlg, wParam);
    return TRUE;
  }
  return FALSE;
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    ReceivedCommands().emplace_back(hwnd, wParam);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void RegisterPlainClass() {
  // The static initialiser runs the registration on the first call only; registering the same
  // class name a second time would fail.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kPlainClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

HWND MakeDialog(DWORD style) {
  ui::DialogTemplateBuilder builder(style, RECT{0, 0, 200, 120}, L"");
  builder.Font(9, L"MS Shell Dlg");
  // The bytes are held in a named vector because the template pointer passed below must stay valid
  // until the dialog has been created.
  const std::vector<BYTE> bytes = builder.Bytes();
  return CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                    DialogProc, 0);
}

}  // namespace

std::vector<std::pair<HWND, WPARAM>>& ReceivedCommands() {
  static std::vector<std::pair<HWND, WPARAM>> received;
  return received;
}

std::string SkinFailure(int code) {
  return code == SkinnedWindow::kNoSuchWindow ? "no window of that name in the skin"
                                              : "qvsSkinWindow answered " + std::to_string(code);
}

RECT WorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

SkinnedWindow::SkinnedWindow(void* skin, const skin_ids::SkinWindowIds& ids) : placement_(ids.placement) {
  const DWORD style = WS_POPUP | (ids.placement == skin_ids::Placement::kHidden ? 0 : WS_VISIBLE);
  if (ids.kind == skin_ids::kKindDialog) {
    hwnd_ = MakeDialog(style);
  } else {
    RegisterPlainClass();
    hwnd_ = CreateWindowExW(0, kPlainClass, ids.name, style, 0, 0, 200, 120, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  }
  if (hwnd_ == nullptr) return;
  placed_.Make(hwnd_, ids.placed);
  // The engine answers a name it lacks with a message box; ask the set first.
  auto* set = static_cast<CQVSSet*>(skin);
  // A null set is treated like a missing name, and the engine is not called in either case.
  if (set == nullptr || set->FindObjectId(kWindowNames, ids.name) == 0) {
    code_ = kNoSuchWindow;
    return;
  }
  code_ = qvsSkinWindow(skin, hwnd_, static_cast<QVS_CTLTYPE>(ids.kind), ids.name, 0, 0);
  pelk::testing::Pump();
}

SkinnedWindow::~SkinnedWindow() {
  // The handle may already be dead if the window was closed earlier, hence the IsWindow check.
  if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  pelk::testing::Pump();
}

void SkinnedWindow::Place(const RECT& view) {
  const RECT work = WorkArea();
  RECT r = work;
  switch (placement_) {
    case skin_ids::Placement::kScreen: break;
    case skin_ids::Placement::kView: r = view; break;
    case skin_ids::Placement::kOwnSize: {
      RECT own{};
      GetWindowRect(hwnd_, &own);
      const int w = own.right - own.left, h = own.bottom - own.top;
      // Half the spare room goes on each side: a window 800 wide in a work area from 0 to 1920
      // starts at 0 + (1920 - 800) / 2 = 560. The work area's own left and top are added because a
      // taskbar can move them off zero.
      r.left = work.left + (work.right - work.left - w) / 2;
      r.top = work.top + (work.bottom - work.top - h) / 2;
      r.right = r.left + w;
      r.bottom = r.top + h;
      break;
    }
    // Leaves before the move and the pump, so a hidden window keeps its position and size.
    case skin_ids::Placement::kHidden: return;
  }
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
  pelk::testing::Pump();
}

}  // namespace cashier::skin_tests
