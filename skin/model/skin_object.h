// CQVSObject: the base of every node of a loaded skin. It carries the identity
// every node shares, the set-bits of "id" and "name", the virtual property
// interface by name (text or VARIANT), and the listeners that follow changes.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/object.h"
#include "platform/win/oleauto.h"
#include "skin/model/object_props.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_string.h"

struct QVS_PROPCHANGE {
  const wchar_t* name;
  const wchar_t* text;  // the old value where the writer gives it
  DWORD word;
  const wchar_t* origin;  // "API", "SourceObject", "DragDesign"
  DWORD flags;
  CQVSObject* object;
  void* source;  // the instance behind a "DragDesign" change
};

class CQVSPropertyChangeListener {
 public:
  virtual void OnPropertyChanged(const QVS_PROPCHANGE& change) = 0;
  virtual void OnPropertyDeleted(const QVS_PROPCHANGE& change) = 0;

 protected:
  ~CQVSPropertyChangeListener() = default;
};

// The object as T, or null (the object deleted) when it is no T.
template <class T>
std::unique_ptr<T> QvsOwnedAs(std::unique_ptr<CQVSObject> object) {
  T* typed = dynamic_cast<T*>(object.get());
  if (typed == nullptr) return nullptr;
  object.release();
  return std::unique_ptr<T>(typed);
}

// The name of an object type id; null outside 0 to 95.
const wchar_t* QvsGetObjTypeName(UINT type);

class QvsRuntimeIds;

// An id the loader made for an element the document gave none: its own part
// ("type_n") and a link to the parent's, put together as "(" parent ")" own
// only when asked for. Holding the whole text made every element of a deep
// tree carry a copy of all its ancestors' ids.
struct QvsGeneratedId {
  CQVString own;
  bool hasParent = false;
  CQVString parentId;                            // the parent's given id (no generated one)
  std::shared_ptr<const QvsGeneratedId> parent;  // the parent's generated id
};

class CQVSObject : public CObject {
 public:
  // objId QVS_RUNTIME_OBJID takes an id from the set's run-time space (below
  // 0x10000), given back when the object is destroyed; 0 when it is exhausted.
  CQVSObject(UINT type, DWORD objId, CQVSSet* set);
  ~CQVSObject() override;
  CQVSObject(const CQVSObject&) = delete;
  CQVSObject& operator=(const CQVSObject&) = delete;

  virtual int GetKind();
  virtual void CopyTo(CQVSObject* target);
  virtual void InheritTo(CQVSObject* target);
  virtual std::unique_ptr<CQVSObject> Clone(DWORD newObjId);
  virtual int HasProp(const wchar_t* name);
  virtual int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask);
  virtual int RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags);
  virtual int MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags);
  virtual int GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask);
  virtual int GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask);
  virtual int QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask);
  virtual int QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask);
  virtual int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags);
  virtual int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags);
  virtual int TogglePropValue(const wchar_t* name, const wchar_t* origin, DWORD* flags);
  // Told of every write the property interface accepted (or attempted through
  // a table row): elements move their layout change stamp.
  virtual void OnPropWritten() {}

  // Writers that tell the listeners of an accepted change.
  int SetProp(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags);
  int SetPropVariant(const wchar_t* name, const VARIANT* value, DWORD* flags);
  int ToggleProp(const wchar_t* name, DWORD* flags);
  int DeleteProp(const wchar_t* name, const wchar_t* origin, DWORD* flags);
  int GetPropInt(const wchar_t* name, int* value);
  void AddPropertyChangeListener(CQVSPropertyChangeListener* listener);
  int RemovePropertyChangeListener(CQVSPropertyChangeListener* listener);
  // Tells every listener, in list order.
  void NotifyChanged(const QVS_PROPCHANGE& change);

  UINT GetType() const { return m_nType; }
  DWORD GetObjId() const { return m_dwObjId; }
  CQVSSet* GetSet() const { return m_pSet; }
  // The given id, or the generated one put together (by value, as that one is made on request).
  CQVString GetId() const { return m_generatedId ? ComposeGeneratedId() : m_strId; }
  const CQVString& GetName() const { return m_strName; }
  const wchar_t* GetTypeName() const { return QvsGetObjTypeName(m_nType); }
  // The loader's writers: no registration, no notification.
  void SetIdText(const wchar_t* id) {
    m_strId.Assign(id);
    m_generatedId.reset();
  }
  // The same sharing the text's buffer (the loader's texts are shared while it reads).
  void SetIdText(const CQVString& id) {
    m_strId = id;
    m_generatedId.reset();
  }
  // The id "(" + the parent's id + ")" + own (without a parent: own), kept as a link.
  void SetGeneratedId(const CQVSObject* parent, const wchar_t* own);
  void SetNameText(const wchar_t* name) { m_strName.Assign(name); }
  void SetNameText(const CQVString& name) { m_strName = name; }
  size_t GetListenerCount() const { return m_listeners.size(); }

  ULONGLONG m_ullSetBits = 0;  // 0x1 "id", 0x2 "name"
  DWORD m_dwNodePos = 0;       // document position of the node the object was read from

 protected:
  UINT m_nType;
  DWORD m_dwObjId;
  CQVSSet* m_pSet;
  CQVString m_strId;
  CQVString m_strName;
  std::vector<CQVSPropertyChangeListener*> m_listeners;
  std::shared_ptr<const QvsGeneratedId> m_generatedId;  // set when the id is generated

 private:
  CQVString ComposeGeneratedId() const;

  std::shared_ptr<QvsRuntimeIds> m_runtimeIds;  // set when the id came from the run-time space
};
