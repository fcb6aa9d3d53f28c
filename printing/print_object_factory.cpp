// The registry of print types and making print objects from print files.
#include "printing/print_object_factory.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "printing/print_object.h"

namespace {

// Keeps a table from type names to run-time classes and builds print objects from it. A file's
// bytes pass from LoadFile through the two LoadXml overloads to Load, which looks up the type,
// creates the object and lets it read itself. Types must be registered before a file that carries
// them is loaded. Failures on the load path go through Fail, which returns null and stores a code
// if the caller asked for one.
struct Registry {
  std::mutex lock;
  std::map<std::wstring, CRuntimeClass*> classes;
};

// Built on first use: print classes may register while libraries load.
Registry& TheRegistry() {
  // The language runs this initialisation once even if two threads arrive together, so the mutex
  // needs no guard of its own.
  static Registry registry;
  return registry;
}

CPrintObject* Fail(DWORD* pResult, DWORD code) {
  if (pResult != nullptr) *pResult = code;
  return nullptr;
}

}  // namespace

BOOL CPrintObjectFactory::Register(LPCTSTR lpszTypeName, CRuntimeClass* pClass) {
  // A class declared only as dynamic has no create function, so CPrintObject itself is refused
  // here.
  if (lpszTypeName == nullptr || lpszTypeName[0] == 0 || pClass == nullptr ||
      pClass->m_pfnCreateObject == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CPrintObject)))
    return FALSE;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.classes[lpszTypeName] = pClass;
  return TRUE;
}

CRuntimeClass* CPrintObjectFactory::Find(LPCTSTR lpszTypeName) {
  if (lpszTypeName == nullptr) return nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> hold(registry.lock);
  // operator[] would add an empty entry for an unknown name; find leaves the table as it is.
  const auto found = registry.classes.find(lpszTypeName);
  return found != registry.classes.end() ? found->second : nullptr;
}

CPrintObject* CPrintObjectFactory::Create(LPCTSTR lpszTypeName) {
  CRuntimeClass* pClass = Find(lpszTypeName);
  if (pClass == nullptr) return nullptr;
  CObject* object = pClass->CreateObject();
  CPrintObject* print = DYNAMIC_DOWNCAST(CPrintObject, object);
  // The downcast gives null both for a foreign object, which must be freed here, and for a failed
  // creation, where delete on null does nothing.
  if (print == nullptr) delete object;
  return print;
}

CPrintObject* CPrintObjectFactory::Load(CMarkup& xml, DWORD* pResult) {
  // A copy looks at the element, so the object reads it from the same position.
  CMarkup peek(xml);
  if (!peek.FindElem(L"print")) return Fail(pResult, RESULT_INVALID_FORMAT);
  const CString type = peek.GetAttrib(L"type");
  // Create answers null for an unknown type and for a failed creation alike; testing the name
  // first keeps the two result codes apart.
  if (Find(type) == nullptr) return Fail(pResult, RESULT_NOT_EXIST);
  CPrintObject* print = Create(type);
  if (print == nullptr) return Fail(pResult, RESULT_OUT_OF_MEMORY);
  const DWORD result = print->Load(xml);
  if (result != RESULT_OK) {
    // The object may be partly filled by now, so the caller never sees it.
    delete print;
    return Fail(pResult, result);
  }
  if (pResult != nullptr) *pResult = RESULT_OK;
  return print;
}

CPrintObject* CPrintObjectFactory::LoadXml(LPCWSTR lpszXml, DWORD* pResult) {
  CMarkup xml;
  if (lpszXml == nullptr || !xml.SetDoc(lpszXml)) return Fail(pResult, RESULT_INVALID_FORMAT);
  return Load(xml, pResult);
}

CPrintObject* CPrintObjectFactory::LoadXml(const char* lpszUtf8, DWORD* pResult) {
  if (lpszUtf8 == nullptr) return Fail(pResult, RESULT_INVALID_FORMAT);
  // The converted string is a temporary that lives until the call returns, long enough for the
  // parse.
  return LoadXml(win::FromUtf8(lpszUtf8).c_str(), pResult);
}

CPrintObject* CPrintObjectFactory::LoadFile(LPCTSTR lpszPath, DWORD* pResult) {
  if (lpszPath == nullptr || lpszPath[0] == 0) return Fail(pResult, RESULT_FILE_ERROR);
  std::vector<char> buffer;
  const DWORD read = CPrintObject::ReadPrintFile(lpszPath, buffer);
  if (read != RESULT_OK) return Fail(pResult, read);
  CPrintObject* print = LoadXml(buffer.data(), pResult);
  if (print != nullptr) print->m_strFile = lpszPath;
  return print;
}
