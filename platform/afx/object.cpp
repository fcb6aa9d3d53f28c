/*
 * Keeps a process-wide list of run-time classes and answers type tests and creation by name from
 * it. Static AFX_CLASSINIT objects add their class on construction and remove it on destruction,
 * under the same lock that name searches take. Type tests need no list: they follow the base-class
 * pointers from the object's own class.
 */
#include "platform/afx/object.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Every registered class of the process. Built on first use, so it exists
// whichever library registers first, and never destroyed, so libraries that
// unregister late in process exit still find it.
struct ClassRegistry {
  std::mutex lock;
  std::vector<CRuntimeClass*> classes;
};

ClassRegistry& Registry() {
  static ClassRegistry* registry = new ClassRegistry;
  return *registry;
}

// Going through unsigned char keeps a byte such as 0xE9 at 0x00E9; a signed char would be
// sign-extended and never match the wide character.
wchar_t Code(char c) { return static_cast<unsigned char>(c); }
wchar_t Code(wchar_t c) { return c; }

template <class Char>
bool SameName(LPCSTR registered, const Char* wanted) {
  for (;; ++registered, ++wanted) {
    if (Code(*registered) != Code(*wanted)) return false;
    // Both characters are equal here, so a zero ends both names at once; a mere prefix has already
    // failed above.
    if (*registered == '\0') return true;
  }
}

template <class Char>
CRuntimeClass* Find(const Char* name) {
  if (!name) return nullptr;
  ClassRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // Classes are tried in registration order, so of two with the same name the one registered first
  // is found.
  for (CRuntimeClass* cls : registry.classes)
    if (SameName(cls->m_lpszClassName, name)) return cls;
  return nullptr;
}

}  // namespace

// The root of every base-class chain: its null base pointer is what ends the walk in
// IsDerivedFrom.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

CRuntimeClass* PASCAL CObject::GetThisClass() { return &CObject::classCObject; }

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

// GetRuntimeClass is virtual, so the test starts at the object's actual class, not at the type of
// the pointer used.
BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) {
  ClassRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.classes.push_back(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
  ClassRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto it = std::find(registry.classes.begin(), registry.classes.end(), m_pClass);
  if (it != registry.classes.end()) registry.classes.erase(it);
}

void* AfxAllocZeroedObject(size_t size) {
  // The nothrow form reports exhaustion as null, which the creation macro checks before
  // constructing.
  void* storage = ::operator new(size, std::nothrow);
  if (storage) std::memset(storage, 0, size);
  return storage;
}

CObject* CRuntimeClass::CreateObject() { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  if (!pBaseClass) return FALSE;
  // Compares descriptor addresses, not names, and starts with this class itself, so a class counts
  // as derived from itself.
  for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass)
    if (cls == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName) { return Find(lpszClassName); }

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName) { return Find(lpszClassName); }

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  // The look-up has released the registry lock before the constructor runs, so a constructor may
  // itself search for classes without deadlocking.
  CRuntimeClass* cls = FromName(lpszClassName);
  return cls ? cls->CreateObject() : nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName) {
  CRuntimeClass* cls = FromName(lpszClassName);
  return cls ? cls->CreateObject() : nullptr;
}
