// The script heap: one duktape heap per control, entered under its lock.
#include "platform/com/script_heap.h"

#include <cstdio>
#include <cstdlib>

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

std::shared_ptr<ScriptHeap> ScriptHeap::Create() {
  std::shared_ptr<ScriptHeap> heap(new ScriptHeap());
  heap->m_ctx = duk_create_heap(nullptr, nullptr, nullptr, heap.get(), Fatal);
  if (!heap->m_ctx) return nullptr;
  if (duk_safe_call(heap->m_ctx, Prepare, nullptr, 0, 1) != DUK_EXEC_SUCCESS) return nullptr;
  duk_pop(heap->m_ctx);
  return heap;
}

ScriptHeap::~ScriptHeap() { Close(); }

void ScriptHeap::Close() {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  if (!m_ctx) return;
  // Finalizers release host objects, which may drop script objects: those
  // must find the heap already gone.
  duk_context* ctx = m_ctx;
  m_ctx = nullptr;
  duk_destroy_heap(ctx);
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
