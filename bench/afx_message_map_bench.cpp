// 1,000,000 mixed messages sent to a dialog whose class has a 40-entry
// message map, beside the same answers from a plain switch window procedure:
// on a dialog (unhandled messages to the dialog's own procedure, as the map
// passes them) and on a plain window (unhandled ones to DefWindowProc).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/ui/controls/dialog_template.h"

namespace {

// A multiple of kMix's 16 entries: each pass runs the mix 62,500 times in full, and 3 of every 16
// messages are unhandled (WM_NULL, WM_USER + 1000, WM_APP + 999).
constexpr int kMessages = 1000000;
constexpr UINT kFirstApp = WM_APP + 100;

// The mix: map entries of every kind, and messages no entry handles.
const std::array<UINT, 16> kMix = {kFirstApp + 3,  WM_COMMAND,     kFirstApp + 17, WM_TIMER,
                                   kFirstApp + 29, WM_NOTIFY,      WM_NULL,        kFirstApp + 1,
                                   WM_USER + 1000, WM_COMMAND,     kFirstApp + 8,  WM_MOVE,
                                   WM_TIMER,       kFirstApp + 25, WM_APP + 999,   WM_NOTIFY};

// Volatile, so the compiler keeps each handler's write. One pass adds about 16 million, nearly all
// of it timer ids, so the five passes of a benchmark stay far below the LONG limit.
volatile LONG g_sink = 0;

// The handlers do next to no work, so the time measured is mostly that of finding and calling
// them. A change to a handler or a map entry needs the same change in SwitchProc, or the timings
// no longer compare.
class CBenchDlg : public CDialog {
 protected:
  afx_msg LRESULT OnApp(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam + 1); }
  afx_msg void OnTimer(UINT_PTR id) { g_sink = g_sink + static_cast<LONG>(id); }
  afx_msg void OnMove(int x, int) { g_sink = g_sink + x; }
  afx_msg void OnSave() { g_sink = g_sink + 1; }
  afx_msg void OnPrint() { g_sink = g_sink + 2; }
  afx_msg void OnClick(NMHDR*, LRESULT* result) { *result = 3; }
  afx_msg void OnSize(UINT, int cx, int) { g_sink = g_sink + cx; }
  // Default passes the message to the default handling, which validates the window; an empty
  // handler would leave WM_PAINT coming back.
  afx_msg void OnPaint() { Default(); }
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnDestroy() { Default(); }
  DECLARE_MESSAGE_MAP()
};

// 30 application messages, 4 window messages, 6 commands and notifications.
BEGIN_MESSAGE_MAP(CBenchDlg, CDialog)
ON_MESSAGE(kFirstApp + 0, OnApp)
ON_MESSAGE(kFirstApp + 1, OnApp)
ON_MESSAGE(kFirstApp + 2, OnApp)
ON_MESSAGE(kFirstApp + 3, OnApp)
ON_MESSAGE(kFirstApp + 4, OnApp)
ON_MESSAGE(kFirstApp + 5, OnApp)
ON_MESSAGE(kFirstApp + 6, OnApp)
ON_MESSAGE(kFirstApp + 7, OnApp)
ON_MESSAGE(kFirstApp + 8, OnApp)
ON_MESSAGE(kFirstApp + 9, OnApp)
ON_MESSAGE(kFirstApp + 10, OnApp)
ON_MESSAGE(kFirstApp + 11, OnApp)
ON_MESSAGE(kFirstApp + 12, OnApp)
ON_MESSAGE(kFirstApp + 13, OnApp)
ON_MESSAGE(kFirstApp + 14, OnApp)
ON_MESSAGE(kFirstApp + 15, OnApp)
ON_MESSAGE(kFirstApp + 16, OnApp)
ON_MESSAGE(kFirstApp + 17, OnApp)
ON_MESSAGE(kFirstApp + 18, OnApp)
ON_MESSAGE(kFirstApp + 19, OnApp)
ON_MESSAGE(kFirstApp + 20, OnApp)
ON_MESSAGE(kFirstApp + 21, OnApp)
ON_MESSAGE(kFirstApp + 22, OnApp)
ON_MESSAGE(kFirstApp + 23, OnApp)
ON_MESSAGE(kFirstApp + 24, OnApp)
ON_MESSAGE(kFirstApp + 25, OnApp)
ON_MESSAGE(kFirstApp + 26, OnApp)
ON_MESSAGE(kFirstApp + 27, OnApp)
ON_MESSAGE(kFirstApp + 28, OnApp)
ON_MESSAGE(kFirstApp + 29, OnApp)
ON_WM_TIMER()
ON_WM_MOVE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_COMMAND(2001, OnSave)
ON_COMMAND(2002, OnPrint)
ON_BN_CLICKED(2003, OnSave)
ON_NOTIFY(NM_CLICK, 2004, OnClick)
END_MESSAGE_MAP()

WNDPROC g_dialogProc = nullptr;  // the dialog's procedure, under the switch

LRESULT Unhandled(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_dialogProc != nullptr) return ::CallWindowProcW(g_dialogProc, hwnd, message, wParam, lParam);
  return Unhandled(hwnd, message, wParam, lParam);
}

// The same answers from one switch.
LRESULT CALLBACK SwitchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stands for the thirty ON_MESSAGE entries: kFirstApp + 29 is the last one inside, while WM_APP
  // + 999 lies 899 above kFirstApp and goes on to the switch.
  if (message >= kFirstApp && message < kFirstApp + 30) return static_cast<INT_PTR>(wParam + 1);
  switch (message) {
    case WM_TIMER: g_sink = g_sink + static_cast<LONG>(wParam); return TRUE;
    case WM_MOVE: g_sink = g_sink + GET_X_LPARAM(lParam); return TRUE;
    case WM_SIZE: g_sink = g_sink + GET_X_LPARAM(lParam); return TRUE;
    case WM_ERASEBKGND: return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 2001: g_sink = g_sink + 1; return TRUE;
        case 2002: g_sink = g_sink + 2; return TRUE;
        case 2003:
          if (HIWORD(wParam) == BN_CLICKED) g_sink = g_sink + 1;
          return TRUE;
        default: break;
      }
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // 3 is the value OnClick stores in its result; a notification with another id or code leaves
      // the switch as unhandled.
      if (header->idFrom == 2004 && header->code == static_cast<UINT>(NM_CLICK)) return 3;
      break;
    }
    default: break;
  }
  return Unhandled(hwnd, message, wParam, lParam);
}

std::vector<BYTE> Template() {
  // The create call reads these bytes in place, so both dialog benchmarks keep the vector in a
  // local.
  return ui::DialogTemplateBuilder(WS_POPUP, RECT{0, 0, 100, 50}, L"bench").Bytes();
}

// Sends the mix; WM_COMMAND and WM_NOTIFY carry ids the maps know.
void SendMix(HWND dlg) {
  // One header on the stack serves all the notifications, as SendMessageW returns only after the
  // message has been handled.
  NMHDR header{nullptr, 2004, static_cast<UINT>(NM_CLICK)};
  for (int i = 0; i < kMessages; ++i) {
    const UINT message = kMix[static_cast<size_t>(i) % kMix.size()];
    // Serves as timer id and as the application messages' value: i = 258 sends kFirstApp + 17 with
    // 2, which is answered with 3.
    WPARAM wParam = static_cast<WPARAM>(i & 0xFF);
    LPARAM lParam = 0;
    if (message == WM_COMMAND) wParam = MAKEWPARAM(2001 + (i & 1), 0);
    if (message == WM_NOTIFY) lParam = reinterpret_cast<LPARAM>(&header);
    // The window belongs to this thread, so SendMessageW calls its procedure directly and no
    // message queue is timed; DoNotOptimize keeps the result in use.
    benchmark::DoNotOptimize(::SendMessageW(dlg, message, wParam, lParam));
  }
}

void BM_MessageMapDialog(benchmark::State& state) {
  const std::vector<BYTE> bytes = Template();
  CBenchDlg dlg;
  dlg.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()));
  // Only this loop is timed, so creating and destroying the dialog do not count.
  for (auto _ : state) SendMix(dlg.m_hWnd);
  state.SetItemsProcessed(state.iterations() * kMessages);
  dlg.DestroyWindow();
}
BENCHMARK(BM_MessageMapDialog)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SwitchProcedureDialog(benchmark::State& state) {
  const std::vector<BYTE> bytes = Template();
  HWND dlg = ::CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                          nullptr, 0);
  // Replaced only after creation, so the dialog is set up by its own procedure. The old one
  // returned here must be kept, since Unhandled passes messages on to it.
  g_dialogProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SwitchProc)));
  for (auto _ : state) SendMix(dlg);
  state.SetItemsProcessed(state.iterations() * kMessages);
  ::DestroyWindow(dlg);
  // Cleared after DestroyWindow, whose messages still pass through SwitchProc and need the saved
  // procedure.
  g_dialogProc = nullptr;
}
BENCHMARK(BM_SwitchProcedureDialog)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SwitchProcedureWindow(benchmark::State& state) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // SwitchProc is the class's own procedure here, so it gets the messages of creation too, not
  // only those of the mix.
  wc.lpfnWndProc = &SwitchProc;
  wc.lpszClassName = L"BenchSwitch";
  ::RegisterClassExW(&wc);
  HWND hwnd =
      ::CreateWindowExW(0, L"BenchSwitch", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  for (auto _ : state) SendMix(hwnd);
  state.SetItemsProcessed(state.iterations() * kMessages);
  ::DestroyWindow(hwnd);
}
BENCHMARK(BM_SwitchProcedureWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Stands outside the unnamed namespace because it defines main.
BENCHMARK_MAIN();
