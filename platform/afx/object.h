// CObject and run-time classes: type tests and creation of an object from
// its class name, which is how programs build their managers and how stored
// tasks come back as objects of the right class.
#pragma once

#include <new>

#include "platform/win/types.h"

class CObject;
class CArchive;
class CDumpContext;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();  // null when the class has no dynamic creation
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;  // unused; kept for the familiar layout

  // A new object of the class (zero-filled, then constructed), or null when
  // the class cannot be created dynamically. The caller owns the object and
  // deletes it (through CObject's virtual destructor).
  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Look-up over every class registered in the process; null when unknown.
  static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
  static CRuntimeClass* PASCAL FromName(LPCWSTR lpszClassName);
  static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
  static CObject* PASCAL CreateObject(LPCWSTR lpszClassName);
};

// Registers a run-time class for FromName while the defining library is
// loaded. One of these is made by every IMPLEMENT_DYNAMIC/IMPLEMENT_DYNCREATE.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
  ~AFX_CLASSINIT();
  AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
  AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

 private:
  CRuntimeClass* m_pClass;
};

// Zero-filled storage for dynamic creation (null when out of memory), freed
// by the ordinary delete. Kept out of line so the compiler cannot drop the
// fill as a store before the object's life begins.
void* AfxAllocZeroedObject(size_t size);

class CObject {
 public:
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;
  virtual void Serialize(CArchive&) {}
  virtual void AssertValid() const {}
  virtual void Dump(CDumpContext&) const {}

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const { return FALSE; }

  static CRuntimeClass classCObject;
  static CRuntimeClass* PASCAL GetThisClass();

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)            \
 public:                                       \
  static CRuntimeClass class##class_name;      \
  static CRuntimeClass* PASCAL GetThisClass(); \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* PASCAL CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                            \
  CRuntimeClass class_name::class##class_name = {                                                       \
      #class_name, sizeof(class class_name), wSchema, pfnNew, &base_class_name::class##base_class_name, \
      nullptr};                                                                                         \
  static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);                        \
  CRuntimeClass* PASCAL class_name::GetThisClass() { return &class_name::class##class_name; }           \
  CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)      \
  CObject* PASCAL class_name::CreateObject() {                \
    void* storage = AfxAllocZeroedObject(sizeof(class_name)); \
    return storage ? ::new (storage) class_name : nullptr;    \
  }                                                           \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Checked down-cast: null when the object is not of the class.
template <class T>
T* AfxDynamicDownCast(CObject* pObject) {
  return pObject && pObject->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<T*>(pObject) : nullptr;
}
template <class T>
const T* AfxDynamicDownCast(const CObject* pObject) {
  return pObject && pObject->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<const T*>(pObject) : nullptr;
}

#define DYNAMIC_DOWNCAST(class_name, object) (AfxDynamicDownCast<class_name>(object))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
