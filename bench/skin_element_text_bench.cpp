// One million reads of a text element object's `text` from a script loop
// (the engine qvsInit starts, a skinned dialog's element), beside the same
// loop calling a bare duktape native function that returns a string. Prints
// both times and the ratio, and the time of the same loop reading a constant
// text from a bare dispatch object: the floor the script-to-host road sets.
#include <duktape.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_clock.h"
#include "skin/api/qvs_api.h"
#include "skin/instances/element_instance.h"
#include "skin/script/disp_element.h"
#include "skin/script/qv_dispatch.h"
#include "skin/script/script_engine.h"
#include "testing/ui/ui_testing.h"

namespace {

// Both loops take this count as their argument and main divides by it, so 1 ms of loop time comes
// to 1 ns a read.
constexpr int kReads = 1000000;
constexpr int kRuns = 5;

// main looks up the window name "dlg" and the element name "status", and ObjectLoop compares each
// run's result with this content, so these strings must change together.
const char kSkin[] =
    "<theme><manifest/><dswindow><window name=\"dlg\" type=\"dialog\">"
    "<text id=\"status\" name=\"status\" left=\"10\" top=\"10\" width=\"150\" height=\"18\" "
    "content=\"Ready for the next order\"/>"
    "</window></dswindow></theme>";

// Keeps the last text read in s and returns it, which lets ObjectLoop check that the reads gave a
// real text. kBareLoop has the same shape, so the two differ only in how the text is fetched.
const wchar_t kLoop[] =
    L"function loop(e, n) { var s = ''; for (var i = 0; i < n; i++) s = e.text; return s; }";
const char kBareLoop[] = "function loop(n) { var s = ''; for (var i = 0; i < n; i++) s = text(); return s; }";

// A host object with one text property and nothing else.
class ConstantText : public CQVDispatchTarget {
 public:
  // Makes a new BSTR for each read, which the caller then owns. The words match the skin's content
  // because ObjectLoop accepts no other text.
  BSTR GetText() { return SysAllocString(L"Ready for the next order"); }
  void SetText(const wchar_t*) {}
  QV_DECLARE_DISPATCH_MAP()
};

// Ties the script name `text` to the getter and setter, so `e.text` in kLoop reaches GetText.
QV_BEGIN_DISPATCH_MAP(ConstantText, CQVDispatchTarget)
QV_DISP_PROPERTY_EX(ConstantText, L"text", GetText, SetText, VT_BSTR)
QV_END_DISPATCH_MAP()

using bench_clock::Seconds;

// The best of kRuns runs of the script loop over the object; 0 when a run
// gave another text.
double ObjectLoop(CQVSJScriptEngine* engine, IDispatch* element) {
  // Slot 0 becomes the loop's e and slot 1 its n. SafeArrayPutElement stores a copy and takes its
  // own reference on an object, so value can be reused for the count, and SafeArrayDestroy later
  // drops that reference. The caller's pointer is only borrowed.
  SAFEARRAY* args = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_DISPATCH;
  value.pdispVal = element;
  LONG index = 0;
  SafeArrayPutElement(args, &index, &value);
  value.vt = VT_I4;
  value.lVal = kReads;
  index = 1;
  SafeArrayPutElement(args, &index, &value);
  // A start value that the first good run's time replaces. Zero marks a failed run and also ends
  // the loop through the best > 0 test.
  double best = 1e9;
  for (int run = 0; run < kRuns && best > 0; ++run) {
    VARIANT result;
    VariantInit(&result);
    // The clock covers the Run call alone; checking and freeing the result stay outside it.
    const auto start = std::chrono::steady_clock::now();
    engine->GetScriptControl()->Run(L"loop", args, &result);
    const double took = Seconds(start);
    // The comparison must come before VariantClear, which frees the string. It sees the text of
    // the last read only.
    const bool read =
        result.vt == VT_BSTR && result.bstrVal && std::wstring(result.bstrVal) == L"Ready for the next order";
    VariantClear(&result);
    best = read ? std::min(best, took) : 0;
  }
  SafeArrayDestroy(args);
  return best;
}

// Returning 1 tells duktape that the value on top of the stack is the result; 0 would give the
// script undefined.
duk_ret_t NativeText(duk_context* ctx) {
  duk_push_string(ctx, "Ready for the next order");
  return 1;
}

// Runs in a duktape heap of its own, apart from the engine's. A failed call sets best to 0, and
// std::min then keeps it there through later good runs, so main sees the failure.
double BareLoop() {
  duk_context* ctx = duk_create_heap_default();
  duk_push_c_function(ctx, NativeText, 0);
  duk_put_global_string(ctx, "text");
  duk_peval_string_noresult(ctx, kBareLoop);
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    // The function goes on the stack before its argument. duk_pcall replaces both with one value,
    // a result or an error, so a single pop leaves the stack balanced either way.
    duk_get_global_string(ctx, "loop");
    duk_push_int(ctx, kReads);
    const auto start = std::chrono::steady_clock::now();
    const bool ran = duk_pcall(ctx, 1) == DUK_EXEC_SUCCESS;
    const double took = Seconds(start);
    duk_pop(ctx);
    best = ran ? std::min(best, took) : 0;
  }
  duk_destroy_heap(ctx);
  return best;
}

}  // namespace

int main() {
  // Set before the screen and the engine start, since fontconfig reads this variable when it loads
  // its configuration.
  setenv("FONTCONFIG_FILE", PELK_BENCH_FONTS_CONF, 1);
  if (!pelk::testing::OpenTestScreen() || qvsInit() != QVS_OK) {
    std::fprintf(stderr, "the screen or the engine did not start\n");
    return 1;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"QvsElementTextBench";
  RegisterClassExW(&wc);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "skin_element_text_bench.xml";
  // The unnamed stream closes at the end of this statement, so the whole document is on disk
  // before qvsLoadSkin opens it.
  std::ofstream(file) << kSkin;
  void* skin = nullptr;
  const int loaded = qvsLoadSkin(file.wstring().c_str(), 0, &skin, nullptr);
  std::filesystem::remove(file);
  HWND dlg = loaded == QVS_OK ? CreateWindowExW(0, L"QvsElementTextBench", L"Till", WS_POPUP | WS_VISIBLE, 10,
                                                10, 200, 60, nullptr, nullptr, nullptr, nullptr)
                              : nullptr;
  void* element = nullptr;
  // The tests run left to right: a failed load leaves dlg null and stops here, and the element is
  // looked up only once the window is skinned.
  if (dlg == nullptr || qvsSkinWindow(skin, dlg, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0) != QVS_OK ||
      qvsFindElement(dlg, nullptr, L"status", nullptr, &element) != QVS_OK) {
    std::fprintf(stderr, "the dialog or its text is missing\n");
    return 1;
  }
  pelk::testing::Pump();
  auto* instance = static_cast<CQVSDrawElementInst*>(element);
  auto* engine = static_cast<CQVSJScriptEngine*>(CQVSScriptEngine::Get());
  // The element's dispatch object must be created before GetDispatch is used below, and AddScript
  // must define `loop` before ObjectLoop runs it by name.
  if (engine == nullptr || instance->CreateDispatch() != QVS_OK || engine->AddScript(kLoop) != QVS_OK) {
    std::fprintf(stderr, "no script engine or element object\n");
    return 1;
  }

  const double element_s = ObjectLoop(engine, instance->GetDispatch()->GetIDispatch(FALSE));
  ConstantText constant;
  const double constant_s = ObjectLoop(engine, constant.GetIDispatch(FALSE));
  const double bare_s = BareLoop();
  // Catches the loops' zero mark before bare_s is used as a divisor.
  if (element_s <= 0 || constant_s <= 0 || bare_s <= 0) {
    std::fprintf(stderr, "a loop failed\n");
    return 1;
  }
  std::printf("%d reads of a text element object's text from a script loop (best of %d)\n", kReads, kRuns);
  std::printf("element object `e.text`          : %.1f ms (%.0f ns a read)\n", element_s * 1e3,
              element_s * 1e9 / kReads);
  std::printf("bare duktape native `text()`     : %.1f ms (%.0f ns a call)\n", bare_s * 1e3,
              bare_s * 1e9 / kReads);
  std::printf("constant dispatch object `c.text`: %.1f ms (%.0f ns a read)\n", constant_s * 1e3,
              constant_s * 1e9 / kReads);
  // For example, 300 ms for the element against 100 ms for the bare call prints 3.00x, the edge of
  // the aim.
  std::printf("ratio: %.2fx (aim: within 3x); the constant object's: %.2fx\n", element_s / bare_s,
              constant_s / bare_s);
  // The window goes and its messages are pumped while the engine is still running; cleanup comes
  // last.
  DestroyWindow(dlg);
  pelk::testing::Pump();
  qvsCleanup();
  return 0;
}
