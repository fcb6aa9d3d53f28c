// Script objects and functions handed to the host: an IDispatch whose
// default member calls the function and whose named members are the
// object's properties. The object stays reachable from the heap's stash while
// the host holds a reference.
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/com/script_heap.h"

namespace {

const char kObjects[] =
    "\xFF"
    "objects";

// A call of a script object, made inside the heap. The result may be null.
struct ObjectCall {
  duk_uarridx_t slot;
  DISPID id;
  WORD flags;
  const std::string* name;  // the member's, unless the call is of the default member
  DISPPARAMS* params;
  VARIANT* result;
  HRESULT status = S_OK;
  std::wstring error;
};

duk_ret_t StoreResult(duk_context* ctx, ObjectCall* call, duk_idx_t index) {
  if (call->result) call->status = ReadVariant(ctx, index, call->result);
  return 0;
}

// Inside a protected call: the object, then the member, then the call.
duk_ret_t CallBody(duk_context* ctx, void* data) {
  auto* call = static_cast<ObjectCall*>(data);
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kObjects);
  duk_get_prop_index(ctx, -1, call->slot);  // 2: the object
  const UINT positional = call->params->cArgs - call->params->cNamedArgs;
  const bool put = (call->flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  if (put) {
    if (call->id == DISPID_VALUE || call->params->cArgs < 1) {
      call->status = DISP_E_MEMBERNOTFOUND;
      return 0;
    }
    duk_push_lstring(ctx, call->name->data(), call->name->size());
    PushVariant(ctx, call->params->rgvarg[0]);
    duk_put_prop(ctx, 2);
    return 0;
  }
  const bool method = (call->flags & DISPATCH_METHOD) != 0;
  if (call->id == DISPID_VALUE && !method) {
    return StoreResult(ctx, call, 2);
  }
  if (call->id != DISPID_VALUE) {
    duk_push_lstring(ctx, call->name->data(), call->name->size());
    duk_get_prop(ctx, 2);  // 3: the member
    if (!method || !duk_is_callable(ctx, -1)) {
      if (positional > 0 || !(call->flags & DISPATCH_PROPERTYGET)) {
        call->status = DISP_E_MEMBERNOTFOUND;
        return 0;
      }
      return StoreResult(ctx, call, -1);
    }
    duk_dup(ctx, 2);  // this: the object
  } else {
    if (!duk_is_callable(ctx, 2)) {
      call->status = DISP_E_MEMBERNOTFOUND;
      return 0;
    }
    duk_dup(ctx, 2);
    duk_push_undefined(ctx);
  }
  for (UINT i = 0; i < positional; ++i) PushVariant(ctx, call->params->rgvarg[call->params->cArgs - 1 - i]);
  duk_call_method(ctx, static_cast<duk_idx_t>(positional));
  return StoreResult(ctx, call, -1);
}

// Inside the heap.
HRESULT CallObject(duk_context* ctx, ObjectCall* call) {
  if (duk_safe_call(ctx, CallBody, call, 0, 1) != DUK_EXEC_SUCCESS) {
    call->status = DISP_E_EXCEPTION;
    call->error = ScriptValueText(ctx, -1);
  }
  duk_pop(ctx);
  return call->status;
}

// A call from another thread while one is inside, with copies of its
// arguments; its result and error go nowhere.
class HeldCall final : public HeldWork {
 public:
  HeldCall(ScriptHeap* heap, duk_uarridx_t slot, DISPID id, WORD flags, std::string name)
      : m_heap(heap), m_slot(slot), m_id(id), m_flags(flags), m_name(std::move(name)) {}

  void Copy(const DISPPARAMS& params) {
    for (UINT i = 0; i < params.cArgs; ++i) m_arguments.Append(params.rgvarg[i]);
    if (params.cNamedArgs > 0 && params.rgdispidNamedArgs)
      m_named.assign(params.rgdispidNamedArgs, params.rgdispidNamedArgs + params.cNamedArgs);
  }

  void Run() override {
    duk_context* ctx = m_heap->Context();
    if (!ctx) return;
    DISPPARAMS params = {m_arguments.Values().data(), m_named.empty() ? nullptr : m_named.data(),
                         static_cast<UINT>(m_arguments.Values().size()), static_cast<UINT>(m_named.size())};
    ObjectCall call{m_slot, m_id, m_flags, &m_name, &params, nullptr, S_OK, {}};
    CallObject(ctx, &call);
  }

 private:
  ScriptHeap* const m_heap;  // the heap owns the held call
  const duk_uarridx_t m_slot;
  const DISPID m_id;
  const WORD m_flags;
  const std::string m_name;
  VariantCopies m_arguments;
  std::vector<DISPID> m_named;
};

// A released object's slot, removed inside the heap.
class Forget final : public HeldWork {
 public:
  Forget(ScriptHeap* heap, duk_uarridx_t slot) : m_heap(heap), m_slot(slot) {}
  void Run() override {
    duk_context* ctx = m_heap->Context();
    if (!ctx) return;
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, kObjects);
    duk_del_prop_index(ctx, -1, m_slot);
    duk_pop_2(ctx);
  }

 private:
  ScriptHeap* const m_heap;
  const duk_uarridx_t m_slot;
};

class ScriptObjectDispatch final : public IDispatch {
 public:
  ScriptObjectDispatch(std::shared_ptr<ScriptHeap> heap, duk_uarridx_t slot)
      : m_heap(std::move(heap)), m_slot(slot) {}

  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  // The object goes at once; its slot goes inside the heap, perhaps later.
  ULONG Release() override {
    ULONG left = --m_refs;
    if (left == 0) {
      std::shared_ptr<ScriptHeap> heap = std::move(m_heap);
      auto forget = std::make_unique<Forget>(heap.get(), m_slot);
      delete this;
      ScriptHeap::Entry inside(*heap, forget);
      if (inside.Inside()) forget->Run();
    }
    return left;
  }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }

  // Any name may be read or written on a script object: names get ids in the
  // order they are asked for.
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    std::lock_guard<std::mutex> hold(m_namesLock);
    std::wstring name = names[0] ? names[0] : L"";
    DISPID id = 0;
    for (size_t i = 0; i < m_names.size() && id == 0; ++i)
      if (m_names[i] == name) id = static_cast<DISPID>(i + 1);
    if (id == 0) {
      m_names.push_back(name);
      id = static_cast<DISPID>(m_names.size());
    }
    ids[0] = id;
    for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
  }

  // A property read must answer now: it waits for the heap. Calls and writes
  // from another thread while one is inside are held back (S_FALSE).
  HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* info, UINT*) override {
    if (!params) return E_INVALIDARG;
    if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (result) VariantInit(result);
    std::string name;
    if (id != DISPID_VALUE && !MemberName(id, &name)) return DISP_E_MEMBERNOTFOUND;
    const bool read = (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) == 0;
    std::unique_ptr<HeldCall> held;
    if (!read) {
      // Made before the gate is asked: copying may call into the host.
      held = std::make_unique<HeldCall>(m_heap.get(), m_slot, id, flags, name);
      held->Copy(*params);
    }
    std::optional<ScriptHeap::Entry> inside;
    if (held)
      inside.emplace(*m_heap, held);
    else
      inside.emplace(*m_heap);
    if (inside->Held()) return S_FALSE;
    duk_context* ctx = inside->Inside() ? m_heap->Context() : nullptr;
    if (!ctx) return E_UNEXPECTED;
    ObjectCall call{m_slot, id, flags, &name, params, result, S_OK, {}};
    if (CallObject(ctx, &call) == DISP_E_EXCEPTION && info) {
      *info = EXCEPINFO{};
      info->scode = DISP_E_EXCEPTION;
      info->bstrSource = SysAllocString(L"JScript");
      info->bstrDescription = SysAllocString(call.error.c_str());
    }
    return call.status;
  }

 private:
  bool MemberName(DISPID id, std::string* name) {
    std::lock_guard<std::mutex> hold(m_namesLock);
    if (id < 1 || static_cast<size_t>(id) > m_names.size()) return false;
    *name = ToScriptText(m_names[id - 1].data(), m_names[id - 1].size());
    return true;
  }

  friend bool ::PushOwnScriptObject(duk_context* ctx, IDispatch* object);

  std::atomic<ULONG> m_refs{1};
  std::shared_ptr<ScriptHeap> m_heap;
  const duk_uarridx_t m_slot;
  std::mutex m_namesLock;  // names need no heap: a host may ask while a script runs
  std::vector<std::wstring> m_names;
};

}  // namespace

bool PushOwnScriptObject(duk_context* ctx, IDispatch* object) {
  auto* own = dynamic_cast<ScriptObjectDispatch*>(object);
  if (own == nullptr || own->m_heap.get() != ScriptHeap::From(ctx)) return false;
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kObjects);
  const bool found = duk_get_prop_index(ctx, -1, own->m_slot);
  duk_remove(ctx, -2);
  duk_remove(ctx, -2);
  if (!found) duk_pop(ctx);
  return found;
}

IDispatch* NewScriptObjectDispatch(duk_context* ctx, duk_idx_t index) {
  index = duk_normalize_index(ctx, index);
  ScriptHeap* heap = ScriptHeap::From(ctx);
  duk_push_global_stash(ctx);
  if (!duk_get_prop_string(ctx, -1, kObjects)) {
    duk_pop(ctx);
    duk_push_bare_object(ctx);
    duk_dup_top(ctx);
    duk_put_prop_string(ctx, -3, kObjects);
  }
  duk_get_prop_string(ctx, -1,
                      "\xFF"
                      "next");
  duk_uarridx_t slot = duk_get_uint(ctx, -1);
  duk_pop(ctx);
  duk_push_uint(ctx, slot + 1);
  duk_put_prop_string(ctx, -2,
                      "\xFF"
                      "next");
  duk_dup(ctx, index);
  duk_put_prop_index(ctx, -2, slot);
  duk_pop_2(ctx);
  return new ScriptObjectDispatch(heap->shared_from_this(), slot);
}
