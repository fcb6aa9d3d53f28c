// One million calls from JScript: a host method of an object described by a
// dispatch map, through the script control's proxy and the dispatch layer,
// beside a bare duktape native function doing the same addition. The
// repetitions run interleaved; the ratio of the proxy's call to the bare one
// is printed with its aim, within 3x, and so is the floor any host object
// behind a duktape proxy has (a bare get trap giving the native function).
#include <benchmark/benchmark.h>
#include <duktape.h>

#include "bench/pair_ratio.h"
#include "platform/com/script_control.h"
#include "skin/script/qv_dispatch.h"

namespace {

constexpr int kCalls = 1000000;

class Calculator : public CQVDispatchTarget {
 public:
  LONG Add(LONG a, LONG b) { return a + b; }
  QV_DECLARE_DISPATCH_MAP()
};

QV_BEGIN_DISPATCH_MAP(Calculator, CQVDispatchTarget)
QV_DISP_FUNCTION(Calculator, L"Add", Add, VT_I4, VTS_I4 VTS_I4)
QV_END_DISPATCH_MAP()

const char kLoop[] = "function loop(n) { var s = 0; for (var i = 0; i < n; i++) s = CALL(s, 1); return s; }";

std::wstring LoopCode(const wchar_t* call) {
  std::wstring code(kLoop, kLoop + sizeof(kLoop) - 1);
  code.replace(code.find(L"CALL"), 4, call);
  return code;
}

void RunHostLoop(benchmark::State& state, const wchar_t* call) {
  Calculator calculator;
  IScriptControl* control = nullptr;
  CreateScriptControl(CLSID_ScriptControl, &control);
  BSTR language = SysAllocString(L"JScript"), name = SysAllocString(L"calc");
  BSTR code = SysAllocString(LoopCode(call).c_str()), loop = SysAllocString(L"loop");
  control->put_Language(language);
  control->AddObject(name, calculator.GetIDispatch(FALSE), VARIANT_TRUE);
  if (FAILED(control->AddCode(code))) state.SkipWithError("code refused");
  SAFEARRAY* args = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  VARIANT count;
  VariantInit(&count);
  count.vt = VT_I4;
  count.lVal = kCalls;
  LONG zero = 0;
  SafeArrayPutElement(args, &zero, &count);
  for (auto _ : state) {
    VARIANT result;
    if (FAILED(control->Run(loop, &args, &result)) || result.lVal != kCalls)
      state.SkipWithError("loop failed");
    VariantClear(&result);
  }
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(kCalls) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  SafeArrayDestroy(args);
  SysFreeString(language);
  SysFreeString(name);
  SysFreeString(code);
  SysFreeString(loop);
  control->Release();
}

void BM_HostMethodThroughProxy(benchmark::State& state) { RunHostLoop(state, L"calc.Add"); }
BENCHMARK(BM_HostMethodThroughProxy)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HostMethodAsGlobal(benchmark::State& state) { RunHostLoop(state, L"Add"); }
BENCHMARK(BM_HostMethodAsGlobal)->Unit(benchmark::kMillisecond)->Iterations(5);

// The dispatch layer alone: the same calls made from C++, for the share of the total.
void BM_DispatchLayerOnly(benchmark::State& state) {
  Calculator calculator;
  IDispatch* object = calculator.GetIDispatch(FALSE);
  for (auto _ : state) {
    LONG s = 0;
    for (int i = 0; i < kCalls; ++i) {
      VARIANT args[2], result;
      args[0].vt = args[1].vt = VT_I4;
      args[0].lVal = 1;  // last argument first
      args[1].lVal = s;
      VariantInit(&result);
      DISPPARAMS params = {args, nullptr, 2, 0};
      object->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
      s = result.lVal;
    }
    if (s != kCalls) state.SkipWithError("calls failed");
  }
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(kCalls) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DispatchLayerOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

duk_ret_t NativeAdd(duk_context* ctx) {
  duk_push_int(ctx, duk_get_int(ctx, 0) + duk_get_int(ctx, 1));
  return 1;
}

// Times the script loop calling `callee` on a bare duktape heap, then ends the heap.
void RunDuktapeLoop(benchmark::State& state, duk_context* ctx, const char* callee) {
  std::string code = kLoop;
  code.replace(code.find("CALL"), 4, callee);
  duk_peval_string_noresult(ctx, code.c_str());
  for (auto _ : state) {
    duk_get_global_string(ctx, "loop");
    duk_push_int(ctx, kCalls);
    if (duk_pcall(ctx, 1) != DUK_EXEC_SUCCESS || duk_get_int(ctx, -1) != kCalls)
      state.SkipWithError("loop failed");
    duk_pop(ctx);
  }
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(kCalls) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  duk_destroy_heap(ctx);
}

void BM_BareNativeFunction(benchmark::State& state) {
  duk_context* ctx = duk_create_heap_default();
  duk_push_c_function(ctx, NativeAdd, 2);
  duk_put_global_string(ctx, "add");
  RunDuktapeLoop(state, ctx, "add");
}
BENCHMARK(BM_BareNativeFunction)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor of any host object behind a duktape proxy: a get trap that only
// pushes the native function, called as calc.Add. What the proxy's own trap
// and call cost above it is the script control's share.
void* g_nativeAdd = nullptr;

duk_ret_t TrapGivesAdd(duk_context* ctx) {
  duk_push_heapptr(ctx, g_nativeAdd);
  return 1;
}

void BM_BareProxyTrapFloor(benchmark::State& state) {
  duk_context* ctx = duk_create_heap_default();
  duk_push_c_function(ctx, NativeAdd, 2);
  g_nativeAdd = duk_get_heapptr(ctx, -1);
  duk_put_global_string(ctx, "add");  // keeps it reachable
  duk_push_object(ctx);               // the target
  duk_push_object(ctx);               // the handler
  duk_push_c_function(ctx, TrapGivesAdd, 3);
  duk_put_prop_string(ctx, -2, "get");
  duk_push_proxy(ctx, 0);
  duk_put_global_string(ctx, "calc");
  RunDuktapeLoop(state, ctx, "calc.Add");
}
BENCHMARK(BM_BareProxyTrapFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench_ratio::RunPairs(
      argc, argv,
      {{"BM_HostMethodThroughProxy/iterations:5", "BM_BareNativeFunction/iterations:5", 3},
       {"BM_BareProxyTrapFloor/iterations:5", "BM_BareNativeFunction/iterations:5", 3}});
}
