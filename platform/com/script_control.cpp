// The script control on duktape: language, host objects, code, calls of the
// functions the code defines, the procedure list and the last error.
#include "platform/com/script_control.h"

#include <atomic>
#include <map>
#include <set>
#include <vector>

#include "platform/com/script_heap.h"
#include "platform/win/com_object.h"
#include "platform/win/tchar.h"

// The one class id that CreateScriptControl accepts.
const CLSID CLSID_ScriptControl = {
    0x0E59F1D5, 0x1FBE, 0x11D0, {0x8F, 0xF2, 0x00, 0xA0, 0xD1, 0x00, 0x38, 0xBC}};

namespace {

// Code chunks are compiled under these names, so an error's file names its chunk.
const char kChunkPrefix[] = "code";

// Bytes from 0x80 up count as letters, so a name with non-ASCII characters stays one word.
bool IsWordStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80;
}
bool IsWordPart(unsigned char c) { return IsWordStart(c) || (c >= '0' && c <= '9'); }

// A word can be in more than one set: in "f(1); x = f" the name f is both called and valued.
struct CodeWords {
  std::set<std::string> globals;  // identifier-like words not written after a '.'
  std::set<std::string> called;   // words followed by '(': names the code calls
  std::set<std::string> valued;   // words used otherwise
};

// Words inside strings and comments are taken too: they only cost a look-up.
CodeWords ScanWords(const std::string& code) {
  CodeWords words;
  size_t i = 0;
  // The last character that was not blank, which tells a member name from a global one. In
  // "a.b(c)" the words a and c are globals, b is not.
  char before = 0;
  while (i < code.size()) {
    auto c = static_cast<unsigned char>(code[i]);
    if (IsWordStart(c)) {
      size_t start = i;
      while (i < code.size() && IsWordPart(static_cast<unsigned char>(code[i]))) ++i;
      std::string word = code.substr(start, i - start);
      size_t next = i;
      while (next < code.size() && (code[next] == ' ' || code[next] == '\t')) ++next;
      if (next < code.size() && code[next] == '(')
        words.called.insert(word);
      else
        words.valued.insert(word);
      if (before != '.') words.globals.insert(std::move(word));
      // Stands for any word; what matters is only that it is not a '.'.
      before = 'a';
      continue;
    }
    // A number is skipped with the letters attached to it, so 0x1F does not yield a word x1F.
    if (c >= '0' && c <= '9') {
      while (i < code.size() && IsWordPart(static_cast<unsigned char>(code[i]))) ++i;
      before = '0';
      continue;
    }
    // Blanks leave the mark alone, so b in "a . b" still counts as a member.
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') before = static_cast<char>(c);
    ++i;
  }
  return words;
}

// Entry n - 1 is line n of the script. "a\r\nb" gives "a" and "b", and an empty text gives one
// empty line, so the result is never empty.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(L'\n', start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return lines;
}

// The length is passed on, so zeros inside the text survive.
BSTR NewBstr(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

class Procedure final : public win::ComObject<IScriptProcedure> {
 public:
  explicit Procedure(std::wstring name) : m_name(std::move(name)) {}
  HRESULT QueryInterface(REFIID riid, void** out) override { return Answer(riid, out); }
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = NewBstr(m_name);
    return *name ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::wstring m_name;
};

// A snapshot of the procedure names when it was asked for.
class Procedures final : public win::ComObject<IScriptProcedureCollection> {
 public:
  explicit Procedures(std::vector<std::wstring> names) : m_names(std::move(names)) {}
  HRESULT QueryInterface(REFIID riid, void** out) override { return Answer(riid, out); }
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(m_names.size());
    return S_OK;
  }
  HRESULT get_Item(VARIANT index, IScriptProcedure** procedure) override {
    if (!procedure) return E_POINTER;
    *procedure = nullptr;
    // A string is always taken as a name, compared with case, even if it reads "1"; other types
    // are converted to a position.
    if (index.vt == VT_BSTR) {
      std::wstring name(index.bstrVal ? index.bstrVal : L"");
      for (const std::wstring& each : m_names)
        if (each == name) *procedure = new Procedure(each);
      return *procedure ? S_OK : DISP_E_BADINDEX;
    }
    VARIANT number;
    VariantInit(&number);
    if (FAILED(VariantChangeType(&number, &index, 0, VT_I4))) return DISP_E_TYPEMISMATCH;
    // Positions count from 1: with three names 1 to 3 are valid, and 3 is m_names[2].
    if (number.lVal < 1 || static_cast<size_t>(number.lVal) > m_names.size()) return DISP_E_BADINDEX;
    *procedure = new Procedure(m_names[number.lVal - 1]);
    return S_OK;
  }

 private:
  std::vector<std::wstring> m_names;
};

class ScriptControl;

// A Run from another thread while one is inside: done when that one leaves;
// its result is not kept, its error is.
class HeldRun final : public HeldWork {
 public:
  HeldRun(ScriptControl* control, std::wstring name) : m_control(control), m_name(std::move(name)) {}
  void Run() override;

  // Not counted. The control's destructor closes the heap that holds these runs before the
  // control's members go.
  ScriptControl* const m_control;
  const std::wstring m_name;
  // Filled before the heap is entered, so a run that has to wait does not depend on the caller's
  // array.
  VariantCopies m_arguments;
};

// The Error object lives inside the control and shares its count.
class ScriptError final : public IScriptError {
 public:
  explicit ScriptError(ScriptControl* owner) : m_owner(owner) {}
  HRESULT QueryInterface(REFIID riid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT get_Description(BSTR* text) override;
  HRESULT get_Text(BSTR* text) override;
  HRESULT get_Line(LONG* line) override;
  HRESULT Clear() override;

 private:
  // Not counted: this object is a member of the control, and a reference from here would keep the
  // control alive for good.
  ScriptControl* m_owner;
};

// What a protected call hands back to the control.
struct Outcome {
  bool failed = false;
  std::wstring description;
  std::wstring file;
  // 0 when no line is known; Record then finds no source text.
  LONG line = 0;
};

// Inside a protected call: the thrown value at index becomes the outcome.
void ReadThrown(duk_context* ctx, duk_idx_t index, Outcome* outcome) {
  outcome->failed = true;
  // The pushes below would make a negative index name another value, so it is made absolute first.
  index = duk_normalize_index(ctx, index);
  if (duk_is_error(ctx, index)) {
    duk_get_prop_string(ctx, index, "name");
    std::wstring name = ScriptValueText(ctx, -1);
    duk_get_prop_string(ctx, index, "message");
    outcome->description = ScriptValueText(ctx, -1);
    // A TypeError with message "x" reads "TypeError: x", a plain Error just "x".
    if (name != L"Error") outcome->description = name + L": " + outcome->description;
    duk_get_prop_string(ctx, index, "lineNumber");
    outcome->line = static_cast<LONG>(duk_get_int_default(ctx, -1, 0));
    duk_get_prop_string(ctx, index, "fileName");
    outcome->file = duk_is_string(ctx, -1) ? ScriptValueText(ctx, -1) : std::wstring();
    // Drops the four properties read above, so the stack is as the caller left it.
    duk_pop_n(ctx, 4);
  } else {
    outcome->description = ScriptValueText(ctx, index);
  }
}

// Calls from outside enter the heap through a ScriptHeap::Entry before they touch the state below.
// Work on the duktape stack that can throw goes into a function named ...Body, run by
// duk_safe_call with a struct for its arguments and results, because an error thrown outside a
// protected call ends in duktape's fatal handler.
class ScriptControl final : public win::ComObject<IScriptControl> {
 public:
  explicit ScriptControl(std::shared_ptr<ScriptHeap> heap) : m_heap(std::move(heap)), m_error(this) {}
  ~ScriptControl() {
    // Held-back runs name this control: they go before it does.
    m_heap->Close();
    // Gives back the references that AddObject took for objects with global members.
    for (IDispatch* host : m_memberHosts) host->Release();
  }

  HRESULT QueryInterface(REFIID riid, void** out) override { return Answer(riid, out); }

  HRESULT put_AllowUI(VARIANT_BOOL allow) override {
    ScriptHeap::Entry inside(*m_heap);
    m_allowUI = allow != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_AllowUI(VARIANT_BOOL* allow) override {
    if (!allow) return E_POINTER;
    ScriptHeap::Entry inside(*m_heap);
    *allow = m_allowUI ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_Language(BSTR language) override {
    if (!language || _wcsicmp(language, L"JScript") != 0) return E_INVALIDARG;
    ScriptHeap::Entry inside(*m_heap);
    m_language = true;
    return S_OK;
  }
  HRESULT get_Language(BSTR* language) override {
    if (!language) return E_POINTER;
    ScriptHeap::Entry inside(*m_heap);
    *language = m_language ? SysAllocString(L"JScript") : nullptr;
    return S_OK;
  }

  HRESULT AddObject(BSTR name, IDispatch* object, VARIANT_BOOL addMembers) override;
  HRESULT AddCode(BSTR code) override;
  HRESULT Run(BSTR procedureName, SAFEARRAY** parameters, VARIANT* result) override;
  HRESULT get_Procedures(IScriptProcedureCollection** procedures) override;
  HRESULT get_Error(IScriptError** error) override {
    if (!error) return E_POINTER;
    *error = &m_error;
    AddRef();
    return S_OK;
  }

 private:
  friend class ScriptError;
  friend class HeldRun;

  // Null until put_Language has succeeded, so AddObject, AddCode and Run answer E_UNEXPECTED
  // before that.
  duk_context* Ready() const { return m_language ? m_heap->Context() : nullptr; }
  void Record(const Outcome& outcome);
  void BindWords(const std::vector<std::string>& words, IDispatch* only);
  std::vector<std::wstring> ProcedureNames();
  // Inside the heap: calls the procedure and records its error.
  HRESULT RunInside(const std::wstring& name, std::vector<VARIANT>& arguments, VARIANT* result);

  std::shared_ptr<ScriptHeap> m_heap;
  bool m_allowUI = false;
  bool m_language = false;
  // Entry n - 1 belongs to the chunk compiled as "code" followed by n, which is how Record gets
  // back from an error to its source.
  std::vector<std::vector<std::wstring>> m_chunks;  // source lines of each added code
  // Each holds a reference. The order is that of the AddObject calls, and the first object that
  // knows a name wins it.
  std::vector<IDispatch*> m_memberHosts;            // objects whose members are globals
  // Global words of all code added so far. AddCode looks up only words new to this set, and
  // AddObject offers the whole set to a new object.
  std::set<std::string> m_words;
  std::set<std::string> m_called;  // how the code added so far uses each word
  std::set<std::string> m_valued;
  // The object pointers are not counted here; the references in m_memberHosts keep them valid.
  std::map<std::string, std::pair<IDispatch*, DISPID>> m_direct;  // globals bound as plain functions
  // The last error.
  ScriptError m_error;
  std::wstring m_description;
  // The source line of the error, empty when Record cannot trace it to a chunk.
  std::wstring m_text;
  LONG m_line = 0;
};

HRESULT ScriptError::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = IsEqualGUID(riid, IID_IUnknown) ? this : nullptr;
  if (!*out) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}
ULONG ScriptError::AddRef() { return m_owner->AddRef(); }
ULONG ScriptError::Release() { return m_owner->Release(); }
HRESULT ScriptError::get_Description(BSTR* text) {
  if (!text) return E_POINTER;
  ScriptHeap::Entry inside(*m_owner->m_heap);
  *text = NewBstr(m_owner->m_description);
  return *text ? S_OK : E_OUTOFMEMORY;
}
HRESULT ScriptError::get_Text(BSTR* text) {
  if (!text) return E_POINTER;
  ScriptHeap::Entry inside(*m_owner->m_heap);
  *text = NewBstr(m_owner->m_text);
  return *text ? S_OK : E_OUTOFMEMORY;
}
HRESULT ScriptError::get_Line(LONG* line) {
  if (!line) return E_POINTER;
  ScriptHeap::Entry inside(*m_owner->m_heap);
  *line = m_owner->m_line;
  return S_OK;
}
HRESULT ScriptError::Clear() {
  ScriptHeap::Entry inside(*m_owner->m_heap);
  m_owner->m_description.clear();
  m_owner->m_text.clear();
  m_owner->m_line = 0;
  return S_OK;
}

void ScriptControl::Record(const Outcome& outcome) {
  m_description = outcome.description;
  m_line = outcome.line;
  // Cleared before the early return, so an error from elsewhere does not show the source line of
  // the one before.
  m_text.clear();
  // The sizeof counts the terminating zero, hence the - 1.
  const std::wstring prefix(kChunkPrefix, kChunkPrefix + sizeof(kChunkPrefix) - 1);
  if (outcome.file.compare(0, prefix.size(), prefix) != 0) return;
  size_t chunk = std::wcstoul(outcome.file.c_str() + prefix.size(), nullptr, 10);
  if (chunk >= 1 && chunk <= m_chunks.size() && m_line >= 1 &&
      static_cast<size_t>(m_line) <= m_chunks[chunk - 1].size())
    m_text = m_chunks[chunk - 1][m_line - 1];
}

// Arguments for BindBody. They stay with the caller and need to live only as long as one
// duk_safe_call.
struct BindCall {
  IDispatch* object;
  DISPID id;
  const std::string* name;
  bool direct;
};

duk_ret_t BindBody(duk_context* ctx, void* data) {
  auto* bind = static_cast<BindCall*>(data);
  DefineHostGlobal(ctx, bind->object, bind->id, *bind->name, bind->direct);
  // Nothing is returned, but the callers ask duk_safe_call for one value and get undefined in its
  // place, so they pop one value in any case.
  return 0;
}

duk_ret_t HasGlobalBody(duk_context* ctx, void* data) {
  auto* name = static_cast<const std::string*>(data);
  duk_push_global_object(ctx);
  duk_push_lstring(ctx, name->data(), name->size());
  // Takes the name off the stack and puts the answer there. The look-up follows the prototype
  // chain, so inherited names such as toString count as present too.
  duk_push_boolean(ctx, duk_has_prop(ctx, -2));
  return 1;
}

// Words that name no global yet become accessors of the first object (or
// only the given one) that has a member of that name.
void ScriptControl::BindWords(const std::vector<std::string>& words, IDispatch* only) {
  duk_context* ctx = m_heap->Context();
  for (const std::string& word : words) {
    std::string key = word;
    // A look-up that fails counts as a name that exists, so the word is left unbound.
    bool exists =
        duk_safe_call(ctx, HasGlobalBody, &key, 0, 1) != DUK_EXEC_SUCCESS || duk_get_boolean(ctx, -1);
    duk_pop(ctx);
    if (exists) continue;
    std::wstring name = FromScriptText(word.data(), word.size());
    LPOLESTR names[1] = {name.data()};
    for (IDispatch* host : m_memberHosts) {
      if (only && host != only) continue;
      DISPID id = DISPID_UNKNOWN;
      HRESULT hr;
      // The host's code may throw. That is treated as not knowing the name, and the next object is
      // asked.
      try {
        hr = host->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
      } catch (...) {
        hr = E_UNEXPECTED;
      }
      if (FAILED(hr)) continue;
      // A plain function is enough while the name is only called, as in "f(1)". With "x = f"
      // anywhere in the code so far it must be an accessor. AddCode therefore updates both sets
      // before it binds.
      const bool direct = m_called.count(key) && !m_valued.count(key);
      BindCall bind{host, id, &key, direct};
      duk_safe_call(ctx, BindBody, &bind, 0, 1);
      duk_pop(ctx);
      // Remembered so that AddCode can turn it into an accessor if later code uses the name as a
      // value.
      if (direct) m_direct[key] = {host, id};
      break;
    }
  }
}

struct AddObjectCall {
  const std::string* name;
  IDispatch* object;
};

duk_ret_t AddObjectBody(duk_context* ctx, void* data) {
  auto* call = static_cast<AddObjectCall*>(data);
  duk_push_global_object(ctx);
  duk_push_lstring(ctx, call->name->data(), call->name->size());
  // duk_has_prop consumes one copy of the name; the other stays for duk_def_prop.
  duk_dup_top(ctx);
  // A name already taken, such as Math or an object added before, is refused and not replaced;
  // AddObject then answers E_INVALIDARG.
  if (duk_has_prop(ctx, -3)) {
    duk_push_false(ctx);
    return 1;
  }
  PushHostObject(ctx, call->object);
  // Not writable, so an assignment in the script cannot replace the object; not enumerable, so
  // NamesBody passes it over.
  duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_CLEAR_ENUMERABLE);
  duk_push_true(ctx);
  return 1;
}

HRESULT ScriptControl::AddObject(BSTR name, IDispatch* object, VARIANT_BOOL addMembers) {
  if (!name || !*name || !object) return E_INVALIDARG;
  ScriptHeap::Entry inside(*m_heap);
  duk_context* ctx = Ready();
  if (!ctx) return E_UNEXPECTED;
  std::string key = ToScriptText(name, SysStringLen(name));
  AddObjectCall call{&key, object};
  bool added = duk_safe_call(ctx, AddObjectBody, &call, 0, 1) == DUK_EXEC_SUCCESS && duk_get_boolean(ctx, -1);
  duk_pop(ctx);
  if (!added) return E_INVALIDARG;
  if (addMembers != VARIANT_FALSE) {
    // Held until the control is destroyed, because globals bound to the object's members can be
    // used as long as the script lives.
    object->AddRef();
    m_memberHosts.push_back(object);
    // Code added earlier may already name members of this object. Only the new object is asked,
    // since the others were asked when the words or they themselves came in.
    BindWords(std::vector<std::string>(m_words.begin(), m_words.end()), object);
  }
  return S_OK;
}

duk_ret_t MarkUsesBody(duk_context* ctx, void* data) {
  auto* words = static_cast<CodeWords*>(data);
  for (const std::string& name : words->called) MarkNameUse(ctx, name, true);
  for (const std::string& name : words->valued) MarkNameUse(ctx, name, false);
  return 0;
}

struct CodeCall {
  const std::string* code;
  const std::string* file;
  Outcome outcome;
};

duk_ret_t AddCodeBody(duk_context* ctx, void* data) {
  auto* call = static_cast<CodeCall*>(data);
  duk_push_lstring(ctx, call->file->data(), call->file->size());
  // Flags of 0 compile the text as a global program, so functions it declares become properties of
  // the global object, where RunBody and NamesBody look for them. A syntax error and an error
  // while running both leave the thrown value on top, so one ReadThrown serves for both.
  if (duk_pcompile_lstring_filename(ctx, 0, call->code->data(), call->code->size()) != 0 ||
      duk_pcall(ctx, 0) != DUK_EXEC_SUCCESS)
    ReadThrown(ctx, -1, &call->outcome);
  return 0;
}

HRESULT ScriptControl::AddCode(BSTR code) {
  ScriptHeap::Entry inside(*m_heap);
  duk_context* ctx = Ready();
  if (!ctx) return E_UNEXPECTED;
  // Null code counts as empty text.
  std::wstring text(code ? code : L"", code ? SysStringLen(code) : 0);
  std::string bytes = ToScriptText(text.data(), text.size());
  CodeWords words = ScanWords(bytes);
  // Done before the word sets and m_chunks change, so a failure here leaves them as they were.
  if (duk_safe_call(ctx, MarkUsesBody, &words, 0, 1) != DUK_EXEC_SUCCESS) {
    duk_pop(ctx);
    return E_OUTOFMEMORY;
  }
  duk_pop(ctx);
  m_called.insert(words.called.begin(), words.called.end());
  m_valued.insert(words.valued.begin(), words.valued.end());
  // A global bound as a plain function that the new code uses otherwise becomes an accessor.
  for (auto it = m_direct.begin(); it != m_direct.end();) {
    if (m_valued.count(it->first)) {
      // The name is the map's own key, so the rebinding has to come before the erase.
      BindCall bind{it->second.first, it->second.second, &it->first, false};
      duk_safe_call(ctx, BindBody, &bind, 0, 1);
      duk_pop(ctx);
      it = m_direct.erase(it);
    } else {
      ++it;
    }
  }
  // Words seen in earlier code have already been offered to every object, so only new ones are
  // looked up.
  std::vector<std::string> fresh;
  for (const std::string& word : words.globals)
    if (m_words.insert(word).second) fresh.push_back(word);
  // Comes before the code runs, since its top-level statements may already use the members.
  BindWords(fresh, nullptr);
  // Kept even if the code fails, so that the error can be traced to its line. A function defined
  // here may also fail much later, in a Run.
  m_chunks.push_back(SplitLines(text));
  std::string file = kChunkPrefix + std::to_string(m_chunks.size());
  CodeCall call{&bytes, &file, {}};
  // Errors of the code itself are caught inside AddCodeBody. What arrives here escaped its own
  // calls and is reported as lack of memory, with no line.
  if (duk_safe_call(ctx, AddCodeBody, &call, 0, 1) != DUK_EXEC_SUCCESS) {
    call.outcome.failed = true;
    call.outcome.description = L"out of memory";
  }
  duk_pop(ctx);
  if (call.outcome.failed) {
    Record(call.outcome);
    return DISP_E_EXCEPTION;
  }
  return S_OK;
}

struct RunCall {
  const std::string* name;
  std::vector<VARIANT>* arguments;
  VARIANT* result;
  HRESULT status = S_OK;
  Outcome outcome;
};

duk_ret_t RunBody(duk_context* ctx, void* data) {
  auto* call = static_cast<RunCall*>(data);
  duk_push_global_object(ctx);
  duk_push_lstring(ctx, call->name->data(), call->name->size());
  duk_get_prop(ctx, -2);
  // Covers a missing name as well as a global that is not a function. RunInside writes the error
  // text for it.
  if (!duk_is_callable(ctx, -1)) {
    call->status = DISP_E_UNKNOWNNAME;
    return 0;
  }
  // Pushed after the function, first argument first, as duk_pcall expects them.
  for (const VARIANT& argument : *call->arguments) PushVariant(ctx, argument);
  if (duk_pcall(ctx, static_cast<duk_idx_t>(call->arguments->size())) != DUK_EXEC_SUCCESS) {
    ReadThrown(ctx, -1, &call->outcome);
    call->status = DISP_E_EXCEPTION;
    return 0;
  }
  // Skipped without a result to fill, as in a held run.
  if (call->result) call->status = ReadVariant(ctx, -1, call->result);
  return 0;
}

HRESULT ScriptControl::Run(BSTR procedureName, SAFEARRAY** parameters, VARIANT* result) {
  // Comes first, so that every early return leaves the caller an empty VARIANT.
  if (result) VariantInit(result);
  if (!procedureName) return E_INVALIDARG;
  SAFEARRAY* array = parameters ? *parameters : nullptr;
  // Without an array these bounds make the loop below run zero times, just as an empty vector
  // does.
  LONG low = 0, high = -1;
  if (array && (FAILED(SafeArrayGetLBound(array, 1, &low)) || FAILED(SafeArrayGetUBound(array, 1, &high))))
    return E_INVALIDARG;
  // Name and arguments are gathered before the heap is entered, because the heap may keep the call
  // and run it after this method has returned.
  auto call = std::make_unique<HeldRun>(this, std::wstring(procedureName, SysStringLen(procedureName)));
  for (LONG i = low; i <= high; ++i) {
    VARIANT element;
    // An element that cannot be read is passed as an empty VARIANT, so the arguments after it keep
    // their places.
    if (FAILED(SafeArrayGetElement(array, &i, &element))) VariantInit(&element);
    call->m_arguments.Append(element);
    VariantClear(&element);
  }
  ScriptHeap::Entry inside(*m_heap, call);
  // The heap has kept the call for later. S_FALSE tells the caller that the result stays empty.
  if (inside.Held()) return S_FALSE;
  if (!inside.Inside()) return E_UNEXPECTED;
  return RunInside(call->m_name, call->m_arguments.Values(), result);
}

// Defined down here because it needs the complete ScriptControl.
void HeldRun::Run() { m_control->RunInside(m_name, m_arguments.Values(), nullptr); }

HRESULT ScriptControl::RunInside(const std::wstring& name, std::vector<VARIANT>& arguments, VARIANT* result) {
  duk_context* ctx = Ready();
  if (!ctx) return E_UNEXPECTED;
  std::string bytes = ToScriptText(name.data(), name.size());
  RunCall call{&bytes, &arguments, result, S_OK, {}};
  // Reached when an error escapes RunBody outside its duk_pcall, for instance while arguments are
  // pushed. The last error is not changed then.
  if (duk_safe_call(ctx, RunBody, &call, 0, 1) != DUK_EXEC_SUCCESS) call.status = E_OUTOFMEMORY;
  duk_pop(ctx);
  // Only these two failures replace the last error. A successful run does not reset it, so it
  // stays until the next failure or Clear.
  if (call.status == DISP_E_UNKNOWNNAME) {
    // c_str() ends the name at its first zero, so nothing behind one gets into the message.
    call.outcome.description = L"procedure '" + std::wstring(name.c_str()) + L"' is not defined";
    Record(call.outcome);
  } else if (call.status == DISP_E_EXCEPTION) {
    Record(call.outcome);
  }
  return call.status;
}

struct NamesCall {
  std::vector<std::wstring> names;
};

// Own enumerable functions of the global object, in the order they were made.
duk_ret_t NamesBody(duk_context* ctx, void* data) {
  auto* call = static_cast<NamesCall*>(data);
  duk_push_global_object(ctx);
  duk_enum(ctx, -1, DUK_ENUM_OWN_PROPERTIES_ONLY);
  // Pushes the key and then the value; both are popped at the end of each turn, so that the
  // enumerator is on top again for the next.
  while (duk_next(ctx, -1, 1)) {
    // The language's built-in functions are not enumerable and so never come up here. Variables
    // holding other values are passed over.
    if (duk_is_function(ctx, -1)) {
      duk_size_t length = 0;
      const char* key = duk_get_lstring(ctx, -2, &length);
      call->names.push_back(FromScriptText(key, length));
    }
    duk_pop_2(ctx);
  }
  return 0;
}

std::vector<std::wstring> ScriptControl::ProcedureNames() {
  NamesCall call;
  // Asks the heap and not Ready, so listing the procedures does not depend on put_Language.
  duk_context* ctx = m_heap->Context();
  if (!ctx) return call.names;
  duk_safe_call(ctx, NamesBody, &call, 0, 1);
  duk_pop(ctx);
  return call.names;
}

HRESULT ScriptControl::get_Procedures(IScriptProcedureCollection** procedures) {
  if (!procedures) return E_POINTER;
  ScriptHeap::Entry inside(*m_heap);
  *procedures = new Procedures(ProcedureNames());
  return S_OK;
}

}  // namespace

HRESULT CreateScriptControl(REFCLSID clsid, IScriptControl** control) {
  // The pointer is set to null right after this check, so a caller finds null after each failure
  // below.
  if (!control) return E_POINTER;
  *control = nullptr;
  if (!IsEqualGUID(clsid, CLSID_ScriptControl)) return REGDB_E_CLASSNOTREG;
  // The heap comes first: if it cannot be made, there is no control to undo.
  std::shared_ptr<ScriptHeap> heap = ScriptHeap::Create();
  if (!heap) return E_OUTOFMEMORY;
  *control = new ScriptControl(std::move(heap));
  return S_OK;
}
