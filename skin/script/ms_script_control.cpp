/*
 * Hosts a JScript engine through the script control: code goes in as text or from a file, and its
 * procedures are then called by name. Initialize has to succeed first; until then AddObject
 * throws, while the other calls give 0 or an empty text. Each successful AddCode rebuilds the list
 * of procedure names, and Run consults that list before it calls the control. m_namesLock guards
 * the list alone and is not held during calls into the control.
 */
#include "skin/script/ms_script_control.h"

#include <cwchar>
#include <fstream>
#include <memory>
#include <string>

#include "platform/win/path_encoding.h"
#include "skin/toolkit/qv_codeconv.h"

namespace {

// A BSTR owned for the length of a call.
class ScopedBstr {
 public:
  explicit ScopedBstr(const wchar_t* text) : m_value(SysAllocString(text)) {}
  ScopedBstr() = default;
  ~ScopedBstr() { SysFreeString(m_value); }
  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;
  // For an empty ScopedBstr only: a string already held would be overwritten without being freed.
  BSTR* Out() { return &m_value; }
  operator BSTR() const { return m_value; }  // NOLINT: passed where the control takes a BSTR
  // Takes the length from the BSTR itself, so embedded null characters are kept; a null BSTR gives
  // an empty string.
  std::wstring Text() const {
    return m_value ? std::wstring(m_value, SysStringLen(m_value)) : std::wstring();
  }

 private:
  BSTR m_value = nullptr;
};

}  // namespace

CMSScriptControl::CMSScriptControl() = default;

CMSScriptControl::~CMSScriptControl() = default;

// m_pControl is set last, once both settings have been accepted. If one fails, the local reference
// releases the control, the exception leaves m_pControl null, and a later call starts afresh.
int CMSScriptControl::Initialize() {
  if (m_pControl) return 1;
  IScriptControl* made = nullptr;
  HRESULT hr = CreateScriptControl(CLSID_ScriptControl, &made);
  if (FAILED(hr)) throw CQVComError(hr);
  auto control = QvRefPtr<IScriptControl>::Adopt(made);
  // At most 15 of the 16 characters are written, so the zeroed last one stays as terminator.
  std::wcsncpy(m_szLanguage, L"JScript", 15);
  ScopedBstr language(m_szLanguage);
  hr = control->put_AllowUI(VARIANT_TRUE);
  if (SUCCEEDED(hr)) hr = control->put_Language(language);
  if (FAILED(hr)) throw CQVComError(hr);
  m_pControl = std::move(control);
  return 1;
}

int CMSScriptControl::AddObject(const wchar_t* name, IDispatch* object) {
  if (!m_pControl) throw CQVComError(E_POINTER);
  ScopedBstr text(name);
  HRESULT hr = m_pControl->AddObject(text, object, VARIANT_TRUE);
  if (FAILED(hr)) throw CQVComError(hr);
  return 1;
}

int CMSScriptControl::AddCode(const wchar_t* text) {
  if (!m_pControl) return 0;
  // Held for the length of the call.
  const QvRefPtr<IScriptControl> control = m_pControl;
  ScopedBstr code(text ? text : L"");
  if (FAILED(control->AddCode(code))) return 0;
  // The result is not passed on: the code has been added even if its names could not be listed.
  RefreshProcedureNames();
  return 1;
}

int CMSScriptControl::AddCodeFromFile(const wchar_t* path) {
  std::ifstream file(win::NativePath(path), std::ios::binary);
  if (!file) return 0;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return 0;
  // Bytes EF BB BF 76 61 72 give start 3 and the text "var"; a file shorter than three bytes
  // compares unequal and starts at 0.
  size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  CQVCodeConv utf8(65001);
  const std::unique_ptr<wchar_t[]> text(utf8.ToWide(bytes.c_str() + start));
  if (!text) return 0;
  return AddCode(text.get());
}

// The old names go first, so a failure leaves no stale ones behind. The new list is built in a
// local vector without the lock, because the calls into the control may take long, and is then
// swapped in.
int CMSScriptControl::RefreshProcedureNames() {
  std::vector<CQVString> names;
  {
    std::lock_guard<std::mutex> hold(m_namesLock);
    m_procedureNames.clear();
  }
  if (!m_pControl) return 0;
  IScriptProcedureCollection* collection = nullptr;
  if (FAILED(m_pControl->get_Procedures(&collection))) return 0;
  const auto procedures = QvRefPtr<IScriptProcedureCollection>::Adopt(collection);
  LONG count = 0;
  HRESULT hr = procedures->get_Count(&count);
  // The collection counts from 1. If an item fails, the loop stops, the names read so far are
  // still stored, and the result is 0.
  for (LONG i = 1; SUCCEEDED(hr) && i <= count; ++i) {
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = i;
    IScriptProcedure* item = nullptr;
    hr = procedures->get_Item(index, &item);
    if (FAILED(hr)) break;
    const auto procedure = QvRefPtr<IScriptProcedure>::Adopt(item);
    ScopedBstr name;
    hr = procedure->get_Name(name.Out());
    if (SUCCEEDED(hr)) names.emplace_back(name.Text().c_str());
  }
  std::lock_guard<std::mutex> hold(m_namesLock);
  m_procedureNames.swap(names);
  return SUCCEEDED(hr) ? 1 : 0;
}

// Returns a copy made under the lock, since a refresh may replace the list as soon as the lock is
// released.
CQVString CMSScriptControl::FindProcedureName(const wchar_t* name) const {
  std::lock_guard<std::mutex> hold(m_namesLock);
  if (name)
    for (const CQVString& each : m_procedureNames)
      if (std::wcscmp(each.GetString(), name) == 0) return each;
  return CQVString(L"");
}

int CMSScriptControl::Run(const wchar_t* name, SAFEARRAY* arguments, VARIANT* result) {
  if (!m_pControl) return 0;
  CQVString procedure = FindProcedureName(name);
  if (procedure.IsEmpty()) return 0;
  // This extra reference keeps the control alive until the script function has returned.
  const QvRefPtr<IScriptControl> control = m_pControl;
  ScopedBstr text(procedure.GetString());
  VARIANT ignored;
  HRESULT hr = control->Run(text, arguments ? &arguments : nullptr, result ? result : &ignored);
  if (!result) VariantClear(&ignored);
  return SUCCEEDED(hr) ? 1 : 0;
}

const wchar_t* CMSScriptControl::GetErrorText() {
  m_szErrorText[0] = L'\0';
  if (!m_pControl) return m_szErrorText;
  IScriptError* reported = nullptr;
  if (FAILED(m_pControl->get_Error(&reported))) return m_szErrorText;
  const auto error = QvRefPtr<IScriptError>::Adopt(reported);
  ScopedBstr description, source;
  LONG line = 0;
  if (SUCCEEDED(error->get_Description(description.Out())) && SUCCEEDED(error->get_Text(source.Out())) &&
      SUCCEEDED(error->get_Line(&line))) {
    std::wstring text =
        L"Error: " + description.Text() + L", " + source.Text() + L"; in line " + std::to_wstring(line);
    // A text of 300 characters is cut to 256; the terminator then goes to index 256, the buffer's
    // last element.
    size_t length = text.size() < kErrorTextLength ? text.size() : kErrorTextLength;
    text.copy(m_szErrorText, length);
    m_szErrorText[length] = L'\0';
    error->Clear();
  }
  return m_szErrorText;
}
