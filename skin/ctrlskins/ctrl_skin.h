// CQVSCtrl: the control info, the window-level skin of a control. It holds the
// control data it shares with control elements, where the window's "property"
// and kind children stand in the document, and the window's top-level element
// definitions. Every control kind's info derives from it; two plain ones with
// fixed identities are the control sections of each document.
#pragma once

#include "platform/ui/input.h"
#include "skin/ctrlskins/ctrl_data.h"
#include "skin/model/skin_object.h"
#include "skin/model/skin_props.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_list.h"

class CQVSDrawElement;
class CQVSDrawElementCtrl;
class CQVSResFont;
class CQVSResCmd;
class CQVSResCursor;

// Object type ids of the control infos built here.
constexpr UINT kQvsTypeCtrlRoot = 44;
constexpr UINT kQvsTypeOtherCtrl = 45;
constexpr UINT kQvsTypeOtherCtrlRoot = 46;

class CQVSCtrl : public CQVSObject, public CQVSCtrlInfoData, public CQVSElementLookup {
 public:
  CQVSCtrl(UINT type, DWORD objId, CQVSSet* set);
  CQVSCtrl(DWORD objId, CQVSSet* set);
  ~CQVSCtrl() override;

  int GetKind() override { return 3; }
  void CopyTo(CQVSObject* target) override;
  void InheritTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  QVS_DECLARE_PROP_OVERRIDES()
  int QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;

  // The window class the kind skins; null for a plain control info.
  virtual const wchar_t* GetWindowClassName() { return nullptr; }
  // Applies a control element's explicitly set data onto this info (a clone
  // made for that element).
  virtual void CopyInfoDataTo(CQVSDrawElementCtrl* element);

  CQVSResFont* GetFontRes();
  int GetCmdId();
  CQVSResCmd* GetCmd();
  HCURSOR GetCursor();
  CQVSResCursor* GetCursorRes();
  // A chain of element ids ('/' or '\' between them) among this info's own
  // elements and the children of its groups; type 0 accepts any type.
  CQVSDrawElement* FindElement(const wchar_t* path, UINT type);
  CQVSDrawElement* LookupElement(const wchar_t* name, DWORD flags) override;

  // Appends and takes the element.
  void AddElement(CQVSDrawElement* element);

  DWORD m_dwPropPos = 0;     // document position of the window's "property" child; 0 when none
  DWORD m_dwInfoPos = 0;     // document position of the kind's info child; 0 when none
  CQVOwnedList2 m_elements;  // top-level element definitions in document order
  int m_nSysCursor = -1;     // cached system cursor index of "cursor"; -1 = not resolved

 protected:
  // The derive parent that answers an unset row; null when there is none.
  CQVSObject* FindDeriveParent() const;
  // The effective value of a row of a table over this info (the kinds pass
  // their own): the own value when there is no derive or the row is set, else
  // the derive parent's own value (18 without one); kQvsNoRow for other names.
  int QueryTableText(const QvsPropTable& table, const wchar_t* name, CQVString* out, ULONGLONG** bits,
                     ULONGLONG* mask);
  int QueryTableVar(const QvsPropTable& table, const wchar_t* name, VARIANT* out, ULONGLONG** bits,
                    ULONGLONG* mask);
  // Appends a run-time clone of every element of this info to the target's list.
  void CloneElementsTo(CQVSCtrl* target) const;

 private:
  int Write(const wchar_t* name, const wchar_t* text, const VARIANT* var, bool isVar, DWORD* flags);
};

// The document section holding the kind roots.
class CQVSCtrlRoot : public CQVSCtrl {
 public:
  CQVSCtrlRoot(DWORD objId, CQVSSet* set);
};

// The document section holding the plain control infos.
class CQVSOtherCtrl : public CQVSCtrl {
 public:
  CQVSOtherCtrl(DWORD objId, CQVSSet* set);
};
