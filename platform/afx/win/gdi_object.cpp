/*
 * Keeps GDI handles and their wrappers matched through one process-wide map. Attach enters a
 * wrapper as the owner of its handle and Detach takes it out; creation goes through AttachNew and
 * deletion through Detach, so the map follows ownership. FromHandle looks for the owner first,
 * then for the thread's temporary wrapper, and makes a new temporary only when neither is found.
 */
#include "platform/afx/win/gdi_object.h"

#include <memory>

#include "platform/afx/win/gdi_tools.h"
#include "platform/afx/win/handle_map.h"
#include "platform/afx/win/region.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

namespace {

void ReleaseGdiWrapper(CGdiObject* object) { object->m_hObject = nullptr; }

afx::HandleMap<CGdiObject, ReleaseGdiWrapper>& Map() {
  static afx::HandleMap<CGdiObject, ReleaseGdiWrapper> map;
  return map;
}

// A temporary wrapper of the class that matches the object behind the handle.
CGdiObject* NewWrapper(DWORD type) {
  switch (type) {
    case OBJ_PEN: return new CPen;
    case OBJ_BRUSH: return new CBrush;
    case OBJ_FONT: return new CFont;
    case OBJ_BITMAP: return new CBitmap;
    case OBJ_REGION: return new CRgn;
    default: return new CGdiObject;
  }
}

}  // namespace

// Temporaries arrive here with the handle already cleared by ReleaseGdiWrapper, so nothing is
// deleted for them.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) {
  return WrapperOf(hObject, RUNTIME_CLASS(CGdiObject));
}

CGdiObject* CGdiObject::WrapperOf(HGDIOBJ hObject, const CRuntimeClass* wanted) {
  if (hObject == nullptr) return nullptr;
  CGdiObject* owner = Map().LookupPermanent(hObject);
  // An owner of another class does not end the search: a plain CGdiObject holding a font still
  // lets a CFont be made for it as a temporary.
  if (owner != nullptr && owner->IsKindOf(wanted)) return owner;
  if (CGdiObject* temp = Map().LookupTemporary(hObject)) return temp->IsKindOf(wanted) ? temp : nullptr;
  std::unique_ptr<CGdiObject> temp(NewWrapper(::GetObjectType(hObject)));
  if (!temp->IsKindOf(wanted)) return nullptr;
  temp->m_hObject = hObject;
  return Map().AddTemporary(hObject, temp.release());
}

void PASCAL CGdiObject::DeleteTempMap() { Map().DeleteTemporaries(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (hObject == nullptr || m_hObject != nullptr) return FALSE;
  m_hObject = hObject;
  Map().SetPermanent(hObject, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ hObject = m_hObject;
  if (hObject != nullptr) Map().RemovePermanent(hObject, this);
  m_hObject = nullptr;
  return hObject;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detach runs first, so the map has dropped the handle before the GDI can give its value to a
  // new object.
  return ::DeleteObject(Detach());
}

HGDIOBJ CGdiObject::GetSafeHandle() const {
  // The optimiser may assume `this` is never null; hide it so the check stays.
  const CGdiObject* self = this;
  asm("" : "+r"(self));
  return self != nullptr ? self->m_hObject : nullptr;
}

BOOL CGdiObject::AttachNew(HGDIOBJ hObject) {
  if (hObject == nullptr) return FALSE;
  if (!Attach(hObject)) {
    ::DeleteObject(hObject);
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
