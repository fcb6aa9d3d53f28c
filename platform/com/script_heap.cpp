// The script heap: one duktape heap per control, entered through its gate.
#include "platform/com/script_heap.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win/message.h"
#include "platform/win/sync.h"

namespace {

// Reached only for an error outside every protected call, which the control never makes.
void Fatal(void*, const char* message) {
  std::fprintf(stderr, "script heap: fatal error: %s\n", message ? message : "");
  std::abort();
}

duk_ret_t Prepare(duk_context* ctx, void*) {
  // The engine's own object reaches finalizers and internals; scripts from
  // skins get the language and their host objects only.
  duk_push_global_object(ctx);
  duk_del_prop_string(ctx, -1, "Duktape");
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -2, "Date");
  duk_put_prop_string(ctx, -2, "Date");
  duk_pop_2(ctx);
  InstallHostBridge(ctx);
  return 0;
}

}  // namespace

VariantCopies::~VariantCopies() {
  for (VARIANT& value : m_values) VariantClear(&value);
}

void VariantCopies::Append(const VARIANT& value) {
  VARIANT copy;
  VariantInit(&copy);
  if (FAILED(VariantCopyInd(&copy, &value))) VariantInit(&copy);
  m_values.push_back(copy);
}

ScriptHeap::ScriptHeap()
    : m_freed(CreateEventW(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr)) {}

std::shared_ptr<ScriptHeap> ScriptHeap::Create() {
  std::shared_ptr<ScriptHeap> heap(new ScriptHeap());
  heap->m_ctx = duk_create_heap(nullptr, nullptr, nullptr, heap.get(), Fatal);
  if (!heap->m_ctx) return nullptr;
  if (duk_safe_call(heap->m_ctx, Prepare, nullptr, 0, 1) != DUK_EXEC_SUCCESS) return nullptr;
  duk_pop(heap->m_ctx);
  return heap;
}

ScriptHeap::~ScriptHeap() {
  Close();
  if (m_freed) CloseHandle(m_freed);
}

void ScriptHeap::Close() {
  std::deque<std::unique_ptr<HeldWork>> dropped;
  {
    std::lock_guard<std::mutex> hold(m_gate);
    m_closed = true;
    dropped.swap(m_held);
  }
  // Outside the gate: dropping releases the objects the calls held.
  dropped.clear();
  Entry inside(*this);
  if (!m_ctx) return;
  // Finalizers release host objects, which may drop script objects: those
  // must find the heap already gone.
  duk_context* ctx = m_ctx;
  m_ctx = nullptr;
  duk_destroy_heap(ctx);
  m_last = LastHost{};
}

bool ScriptHeap::TakeLocked(std::thread::id self) {
  if (m_depth > 0 && m_owner != self) return false;
  m_owner = self;
  ++m_depth;
  if (m_freedSet) {
    ResetEvent(m_freed);
    m_freedSet = false;
  }
  return true;
}

ScriptHeap::Admission ScriptHeap::EnterOrHold(std::unique_ptr<HeldWork>& work) {
  std::lock_guard<std::mutex> hold(m_gate);
  const std::thread::id self = std::this_thread::get_id();
  // The thread inside enters again at once, even while the heap closes.
  const bool nested = m_depth > 0 && m_owner == self;
  if (!nested && m_closed) return Admission::kClosed;
  if (TakeLocked(self)) return Admission::kInside;
  m_held.push_back(std::move(work));
  return Admission::kHeld;
}

void ScriptHeap::WaitToEnter() {
  const std::thread::id self = std::this_thread::get_id();
  bool waiting = false;  // counted among the waiters the free event is set for
  win::WaitHandlingMessages(m_freed, [&] {
    std::lock_guard<std::mutex> hold(m_gate);
    const bool inside = TakeLocked(self);
    if (inside && waiting) {
      --m_waiters;
      waiting = false;
    } else if (!inside && !waiting) {
      ++m_waiters;
      waiting = true;
    }
    return inside;
  });
}

void ScriptHeap::Leave() {
  std::unique_lock<std::mutex> hold(m_gate);
  if (--m_depth > 0) return;
  // The outermost entry runs the held-back work, that arriving meanwhile too,
  // before it lets another thread in.
  while (!m_held.empty()) {
    std::unique_ptr<HeldWork> work = std::move(m_held.front());
    m_held.pop_front();
    m_depth = 1;
    hold.unlock();
    work->Run();
    work.reset();
    hold.lock();
    m_depth = 0;
  }
  m_owner = std::thread::id();
  if (m_waiters > 0 && m_freed && !m_freedSet) {
    SetEvent(m_freed);
    m_freedSet = true;
  }
}

ScriptHeap::Entry::Entry(ScriptHeap& heap) : m_heap(heap), m_keep(heap.weak_from_this().lock()) {
  heap.WaitToEnter();
}

ScriptHeap::Entry::~Entry() {
  if (Inside()) m_heap.Leave();
}

ScriptHeap* ScriptHeap::From(duk_context* ctx) {
  duk_memory_functions functions;
  duk_get_memory_functions(ctx, &functions);
  return static_cast<ScriptHeap*>(functions.udata);
}

void PushScriptError(duk_context* ctx, const std::wstring& message) {
  PushScriptText(ctx, message);
  duk_push_error_object(ctx, DUK_ERR_ERROR, "%s", duk_get_string(ctx, -1));
  duk_remove(ctx, -2);
  // The error is blamed on the nearest script code up the call stack.
  for (duk_int_t level = -2;; --level) {
    duk_inspect_callstack_entry(ctx, level);
    if (duk_is_undefined(ctx, -1)) {
      duk_pop(ctx);
      return;
    }
    duk_get_prop_string(ctx, -1, "lineNumber");
    duk_int_t line = duk_get_int(ctx, -1);
    duk_pop(ctx);
    if (line > 0) {
      duk_push_string(ctx, "lineNumber");
      duk_push_int(ctx, line);
      duk_def_prop(ctx, -4, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE);
      duk_get_prop_string(ctx, -1, "function");
      duk_get_prop_string(ctx, -1, "fileName");
      duk_push_string(ctx, "fileName");
      duk_swap_top(ctx, -2);
      duk_def_prop(ctx, -5, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE);
      duk_pop_2(ctx);
      return;
    }
    duk_pop(ctx);
  }
}
