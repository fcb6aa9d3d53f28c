// CGdiObject: the wrapper of one GDI handle, base of the pen, brush, font,
// bitmap and region classes.
//
// A wrapper that creates or attaches a handle owns it and deletes it when
// destroyed. FromHandle answers that owner when there is one, else a
// temporary wrapper of the handle's own class (a pen handle gets a CPen),
// the same one for the same handle until the thread frees its temporaries
// with AfxDeleteTempGdiMap (dc.h); a temporary never deletes its handle.
#pragma once

#include "platform/afx/object.h"
#include "platform/gdi/gdi.h"

class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)

 public:
  HGDIOBJ m_hObject = nullptr;

  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
  // Frees the calling thread's temporary wrappers; every pointer FromHandle gave out on it goes.
  static void PASCAL DeleteTempMap();

  // FALSE for a null handle or when this wrapper already holds one.
  BOOL Attach(HGDIOBJ hObject);
  // Hands the handle back to the caller, alive.
  HGDIOBJ Detach();
  // Deletes the handle; FALSE when there is none or the GDI refuses.
  BOOL DeleteObject();

  // Null also when called through a null pointer, which callers rely on.
  HGDIOBJ GetSafeHandle() const;
  operator HGDIOBJ() const { return m_hObject; }
  bool operator==(const CGdiObject& obj) const { return m_hObject == obj.m_hObject; }
  bool operator!=(const CGdiObject& obj) const { return m_hObject != obj.m_hObject; }

  int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
  UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
  BOOL CreateStockObject(int nIndex) { return AttachNew(::GetStockObject(nIndex)); }
  // Palettes are not kept, so there is nothing to realise again.
  BOOL UnrealizeObject() { return m_hObject != nullptr; }

 protected:
  // Attaches a handle just made for this wrapper; deletes it when it cannot be attached.
  BOOL AttachNew(HGDIOBJ hObject);
  // The owner or temporary wrapper when it is of class T; null otherwise.
  template <class T>
  static T* TypedFromHandle(HGDIOBJ hObject) {
    return static_cast<T*>(WrapperOf(hObject, RUNTIME_CLASS(T)));
  }

 private:
  static CGdiObject* WrapperOf(HGDIOBJ hObject, const CRuntimeClass* wanted);
};

namespace afx {

// The handle of a wrapper that may be missing; the wrappers' own members use it
// rather than calling through a null pointer.
inline HGDIOBJ HandleOf(const CGdiObject* object) { return object != nullptr ? object->m_hObject : nullptr; }

}  // namespace afx
