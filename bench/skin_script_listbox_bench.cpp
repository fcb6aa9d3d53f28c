// Filling the engine's list box with 10,000 rows from a skin script, through
// the list box's script object (addItem with an id, a text and the default
// template), beside the same rows added from C++ through the list box
// exports. Each pass starts from an empty list and ends when the list box
// has laid the rows out. Prints both times and the ratio.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_clock.h"
#include "bench/listbox_bench_skin.h"
#include "bench/skinned_bench_window.h"
#include "skin/api/listbox_exports.h"
#include "skin/model/skin_set.h"
#include "skin/script/disp_pxy.h"
#include "skin/script/ms_script_control.h"
#include "skin/script/script_engine.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kRows = 10000;
constexpr int kWidth = 300, kHeight = 400;

using bench_clock::Seconds;

// The list box's posted layout and drawing run.
void Settle() {
  pelk::testing::Pump();
  pelk::testing::Advance(60);
  pelk::testing::Pump();
}

// The script's fill: kRows rows through the object's addItem; false when the
// call fails or the count is off.
bool ScriptFill(CMSScriptControl* script, IDispatch* object) {
  SAFEARRAY* args = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  VARIANT value;
  VariantInit(&value);
  LONG index = 0;
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  SafeArrayPutElement(args, &index, &value);
  index = 1;
  value.vt = VT_I4;
  value.lVal = kRows;
  SafeArrayPutElement(args, &index, &value);
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = script->Run(L"fill", args, &result);
  SafeArrayDestroy(args);
  const bool ok = SUCCEEDED(hr) && result.vt == VT_I4 && result.lVal == kRows;
  VariantClear(&result);
  return ok;
}

// The same rows through the exports.
void ExportFill(void* control) {
  for (int r = 0; r < kRows; ++r) {
    const std::wstring id = L"r" + std::to_wstring(r);
    const std::wstring text = L"row " + std::to_wstring(r);
    qvsListBoxInsertItem(control, id.c_str(), text.c_str(), nullptr);
  }
}

}  // namespace

int main() {
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsScriptListBoxBench")) return 1;
  CQVSSet* set = skin_bench::LoadSkinDocument(skin_bench::ListBoxSkinDocument(), "skin_script_listbox_bench.xml");
  if (set == nullptr) return 1;
  auto list = std::make_unique<CQVSListBox>(set);
  if (!skin_bench::CreateBenchCtrl(*list, set, L"lb", kWidth, kHeight, "list box")) return 1;
  auto* engine = static_cast<CQVSJScriptEngine*>(CQVSScriptEngine::Get());
  CQVSDispPxy* object = list->GetDispatchPxy();
  if (engine == nullptr || object == nullptr ||
      engine->AddScript(L"function fill(o, n) {\n"
                        L"  for (var i = 0; i < n; ++i) o.addItem('r' + i, 'row ' + i, '', '');\n"
                        L"  return o.count;\n"
                        L"}\n") != QVS_OK) {
    std::fprintf(stderr, "no script engine or no script object of the list box\n");
    return 1;
  }
  void* control = static_cast<CQVSWndPxy*>(list.get());
  double script = 0, exports = 0;
  for (int pass = 0; pass < 2; ++pass) {  // the first warms the engine and the fonts up
    qvsListBoxDeleteAllItems(control);
    Settle();
    const auto scripted = std::chrono::steady_clock::now();
    if (!ScriptFill(engine->GetScriptControl(), object->GetIDispatch(FALSE))) {
      std::fprintf(stderr, "the script did not add %d rows\n", kRows);
      return 1;
    }
    Settle();
    script = Seconds(scripted);

    qvsListBoxDeleteAllItems(control);
    Settle();
    const auto exported = std::chrono::steady_clock::now();
    ExportFill(control);
    Settle();
    exports = Seconds(exported);
    if (qvsListBoxGetItemCount(control) != kRows) {
      std::fprintf(stderr, "the exports added %d rows\n", qvsListBoxGetItemCount(control));
      return 1;
    }
  }
  std::printf("%d rows added to a list box and laid out\n", kRows);
  bench_clock::PrintAgainstRaw("through the list box's script object", script, "through the list box exports",
                               exports, kRows, "row", 2);
  DestroyWindow(list->GetHwnd());
  pelk::testing::Pump();
  list.reset();
  g_qvsWndMang.GlobalCleanup();
  return 0;
}
