// The shared readers and writers of the special enumerations (kinds 0x10021 up).
#include "skin/model/skin_props.h"
#include "skin/model/skin_values.h"

namespace {

bool Handled(UINT kind) {
  return kind > QVS_PT_SPECIAL && kind <= QVS_PT_ARROWSTYLE && kind != QVS_PT_GROUPTYPE &&
         kind != QVS_PT_COMBOSORT;
}

// Kinds whose VARIANT reader succeeds without a value and whose VARIANT writer
// has no effect (line style to region combine, arrow style).
bool SilentVariant(UINT kind) {
  return (kind >= QVS_PT_LINESTYLE && kind <= QVS_PT_RGNCOMBINE) || kind == QVS_PT_ARROWSTYLE;
}

}  // namespace

int GetSpecicalMemberProp1(CQVSObject*, UINT kind, void* member, VARIANT* out) {
  if (!Handled(kind)) return QvsKindNotSupported(L"GetSpecicalMemberProp1", kind);
  if (SilentVariant(kind) || kind == QVS_PT_BUTTONTYPE || kind == QVS_PT_CHECKSTATE) return QVS_OK;
  QvsVarInt(out, *static_cast<int*>(member));
  return QVS_OK;
}

int GetSpecicalMemberProp2(CQVSObject*, UINT kind, void* member, CQVString* out) {
  if (!Handled(kind)) return QvsKindNotSupported(L"GetSpecicalMemberProp2", kind);
  const int value = *static_cast<int*>(member);
  if (kind == QVS_PT_HITTEST) {
    *out = QvsHitTestName(value);
  } else {
    const wchar_t* name = QvsEnumName(kind, value);
    *out = name ? name : L"";
  }
  return QVS_OK;
}

int SetSpecicalMemberProp2(CQVSObject*, UINT kind, void* member, const wchar_t* text, ULONGLONG* bits,
                           DWORD maskLow, DWORD maskHigh) {
  if (!Handled(kind)) return QvsKindNotSupported(L"SetSpecicalMemberProp2", kind);
  int* value = static_cast<int*>(member);
  if (kind == QVS_PT_HITTEST) {
    if (QvsIsEmpty(text)) return QVS_OK;
    QvsMark(bits, maskLow, maskHigh);
    int code = 0;
    if (QvsParseHitTest(text, &code)) *value = code;
    return QVS_OK;
  }
  const int index = QvsParseEnum(kind, text);
  if (index >= 0) *value = index;
  // A region's type is marked even when its text is empty or unknown.
  if (index >= 0 || (kind == QVS_PT_RGNTYPE && text != nullptr)) QvsMark(bits, maskLow, maskHigh);
  return QVS_OK;
}

int SetSpecicalMemberProp1(CQVSObject* object, UINT kind, void* member, const VARIANT* value, ULONGLONG* bits,
                           DWORD maskLow, DWORD maskHigh) {
  if (!Handled(kind)) return QvsKindNotSupported(L"SetSpecicalMemberProp1", kind);
  if (SilentVariant(kind)) return QVS_OK;
  const wchar_t* text = value->vt == VT_BSTR ? (value->bstrVal ? value->bstrVal : L"") : nullptr;
  if (text != nullptr) return SetSpecicalMemberProp2(object, kind, member, text, bits, maskLow, maskHigh);
  if (value->vt != VT_I4 || kind == QVS_PT_BUTTONTYPE || kind == QVS_PT_CHECKSTATE) return QVS_OK;
  // Hover range and hit-test codes are stored unchecked.
  if (kind == QVS_PT_HOVERRANGE || kind == QVS_PT_HITTEST || QvsEnumName(kind, value->lVal) != nullptr) {
    *static_cast<int*>(member) = value->lVal;
    QvsMark(bits, maskLow, maskHigh);
  }
  return QVS_OK;
}
