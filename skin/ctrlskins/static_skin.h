// The static kind: the id of the text element that shows a static control's
// text, held by the control info itself and known by name.
#pragma once

#include "skin/ctrlskins/kind_props.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/model/prop_list.h"

// The static info's property (skin/model/prop_list.h).
#define QVS_STATIC_PROPS(PROP) PROP(L"textelement", 0, m_strTextElement, VT_BSTR, 1)

QVS_PROP_BITS(QvsStaticProp, QVS_STATIC_PROPS)

constexpr UINT kQvsTypeStaticRoot = 82;
constexpr UINT kQvsTypeStatic = 83;

class CQVSStatic : public CQVSKindInfo {
 public:
  CQVSStatic(UINT type, DWORD objId, CQVSSet* set);
  CQVSStatic(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"Static"; }

  ULONGLONG m_ullStaticBits = 0;  // QvsStaticProp
  CQVString m_strTextElement{QvsSharedText<L"text">()};

 protected:
  const QvsPropTable& KindTable() const override;
};

class CQVSStaticRoot : public CQVSStatic {
 public:
  CQVSStaticRoot(DWORD objId, CQVSSet* set);
};
