// A function object of the host, as scripts and handler slots are given one:
// counts its references and keeps the arguments of its calls.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "skin/script/disp_object.h"

namespace script_test {

// Calls come as DISPID_VALUE (anything else is not found). Each call's
// arguments are kept in the caller's order: texts as they are, objects as
// "object" (or "null"), others as "?"; the last object argument is kept as
// `argument`. The references are counted across threads.
class CountedFunction final : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
    std::vector<std::wstring> args;
    argument = nullptr;
    for (UINT i = params != nullptr ? params->cArgs : 0; i-- > 0;) {
      const VARIANT& arg = params->rgvarg[i];
      if (arg.vt == VT_DISPATCH && argument == nullptr) argument = arg.pdispVal;
      args.push_back(arg.vt == VT_BSTR       ? std::wstring(arg.bstrVal ? arg.bstrVal : L"")
                     : arg.vt == VT_DISPATCH ? std::wstring(arg.pdispVal ? L"object" : L"null")
                                             : std::wstring(L"?"));
    }
    calls.push_back(args);
    return S_OK;
  }

  std::atomic<ULONG> refs{1};
  std::vector<std::vector<std::wstring>> calls;
  IDispatch* argument = nullptr;
};

}  // namespace script_test
