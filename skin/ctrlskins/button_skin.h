// The button kinds (push button, check box, radio button, group box, link): the
// button data shared by the button control info and the button control
// elements, the info of a "button" window, its document root, and the elements.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/model/prop_list.h"

constexpr UINT kQvsTypeButtonRoot = 49;
constexpr UINT kQvsTypeButtonInfo = 50;
constexpr UINT kQvsTypeButtonElm = 24;

// "subtype" values.
enum QvsButtonType : int {
  QVS_BTN_PUSHBUTTON = 0,
  QVS_BTN_RADIOBUTTON = 1,
  QVS_BTN_CHECKBOX = 2,
  QVS_BTN_GROUPBOX = 3,
  QVS_BTN_LINK = 4,
};

// The button data's properties (skin/model/prop_list.h), as the button
// element's table has them; the info answers the first three by itself.
#define QVS_BUTTON_PROPS(PROP)                                  \
  PROP(L"subtype", 0, m_nSubtype, QVS_PT_BUTTONTYPE, 1)         \
  PROP(L"buttonstate", 1, m_nButtonState, QVS_PT_CHECKSTATE, 2) \
  PROP(L"group", 2, m_strGroup, VT_BSTR, 2)                     \
  PROP(L"operation", 4, m_strOperation, VT_BSTR, 0)             \
  PROP(L"file", 5, m_strFile, VT_BSTR, 0)                       \
  PROP(L"parameters", 6, m_strParameters, VT_BSTR, 0)           \
  PROP(L"directory", 7, m_strDirectory, VT_BSTR, 0)

QVS_PROP_BITS(QvsButtonProp, QVS_BUTTON_PROPS)

class CQVSButtonInfoData {
 public:
  CQVSButtonInfoData() = default;
  virtual ~CQVSButtonInfoData() = default;

  void CopyTo(CQVSButtonInfoData* target) const;
  // Copies the fields whose bits are given and marks them in the target.
  void ApplySetProps(CQVSButtonInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullButtonBits = 0;  // QvsButtonProp
  int m_nSubtype = QVS_BTN_PUSHBUTTON;
  int m_nButtonState = 0;  // 0 unchecked, 1 checked, 2 indeterminate
  CQVString m_strGroup;
  // What a link opens; checked where it is opened, not here.
  CQVString m_strOperation;
  CQVString m_strFile;
  CQVString m_strParameters;
  CQVString m_strDirectory;
};

class CQVSButtonInfo : public CQVSCtrl, public CQVSButtonInfoData {
 public:
  CQVSButtonInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSButtonInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  // By name only "subtype", "buttonstate" and "group"; the rest is the base control's.
  int GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  const wchar_t* GetWindowClassName() override { return L"Button"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;
};

class CQVSButtonRoot : public CQVSButtonInfo {
 public:
  CQVSButtonRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementButton : public CQVSDrawElementCtrl, public CQVSButtonInfoData {
 public:
  CQVSDrawElementButton(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  QVS_DECLARE_PROP_OVERRIDES()
  CQVString GetWindowName() const override;
  // Check boxes, radio buttons and links store their own subtype again (after
  // a document's "subtype" was read).
  void RestorePresetSubtype();

 protected:
  // The subtype the class presets; -1 for the plain button.
  virtual int PresetSubtype() const { return -1; }
  // The window name used when "window" is empty.
  virtual const wchar_t* DefaultWindowName() const { return L"button"; }
  // A new element of the same class, for Clone.
  virtual std::unique_ptr<CQVSDrawElementButton> NewSame(DWORD objId) const;
  static const QvsPropTable& ButtonTable();
};

class CQVSDrawElementCheckbox : public CQVSDrawElementButton {
 public:
  CQVSDrawElementCheckbox(DWORD objId, CQVSSet* set);

 protected:
  int PresetSubtype() const override { return QVS_BTN_CHECKBOX; }
  const wchar_t* DefaultWindowName() const override { return L"checkbox"; }
  std::unique_ptr<CQVSDrawElementButton> NewSame(DWORD objId) const override;
};

class CQVSDrawElementRadio : public CQVSDrawElementButton {
 public:
  CQVSDrawElementRadio(DWORD objId, CQVSSet* set);

 protected:
  int PresetSubtype() const override { return QVS_BTN_RADIOBUTTON; }
  const wchar_t* DefaultWindowName() const override { return L"radiobutton"; }
  std::unique_ptr<CQVSDrawElementButton> NewSame(DWORD objId) const override;
};

class CQVSDrawElementLink : public CQVSDrawElementButton {
 public:
  CQVSDrawElementLink(DWORD objId, CQVSSet* set);

 protected:
  int PresetSubtype() const override { return QVS_BTN_LINK; }
  const wchar_t* DefaultWindowName() const override { return L"link"; }
  std::unique_ptr<CQVSDrawElementButton> NewSame(DWORD objId) const override;
};
