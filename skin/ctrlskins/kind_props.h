// Property access by name of the control kinds that have a property table:
// the kind's rows first, then the base class's. A kind's control info derives
// from CQVSKindInfo and its control element from CQVSKindElement; each names
// its table, whose rows point into the kind's info data.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/elements/draw_ctrl.h"

// Reading a row of a kind's table. Screen-scaled sizes have no shared reader:
// the out-parameters are filled and the caller's value stays. kQvsNoRow for
// other names.
int QvsKindGetText(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, CQVString* out,
                   ULONGLONG** bits, ULONGLONG* mask);
int QvsKindGetVar(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, VARIANT* out,
                  ULONGLONG** bits, ULONGLONG* mask);

class CQVSKindInfo : public CQVSCtrl {
 public:
  QVS_DECLARE_PROP_OVERRIDES()
  int QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;

 protected:
  // typeName: the window "type" the kind is made for, the info's tag until the
  // windows section writes the document's.
  CQVSKindInfo(UINT type, DWORD objId, CQVSSet* set, const CQVString& typeName);
  virtual const QvsPropTable& KindTable() const = 0;
  // Whether the queries answer the kind's rows (with the derive parent's value
  // for an unset row); kinds whose queries are the base control's say false.
  virtual bool QueriesKindRows() const { return true; }
};

class CQVSKindElement : public CQVSDrawElementCtrl {
 public:
  QVS_DECLARE_PROP_OVERRIDES()

 protected:
  CQVSKindElement(UINT type, DWORD objId, CQVSSet* set, const CQVString& tagName);
  virtual const QvsPropTable& KindTable() const = 0;
  // Whether a name outside the kind's rows may remove or mark one of the
  // control element's own properties ("window", "create", ...); false hands it
  // straight to the control data.
  virtual bool MarksCtrlElementRows() const { return true; }
};
