// The shared readers and writers of property values as VARIANT.
#include "skin/model/skin_props.h"
#include "skin/model/skin_values.h"

namespace {

// A value of any other type, or a null BSTR (which stands for an empty string), gives the empty
// text, so the code below is handed a terminated text in each case.
const wchar_t* VarText(const VARIANT* value) {
  return value->vt == VT_BSTR && value->bstrVal != nullptr ? value->bstrVal : L"";
}

}  // namespace

int QvsGetMemberProp(CQVSObject* object, UINT kind, void* member, VARIANT* out) {
  if (QvsIsIntKind(kind) || QvsIsEnumKind(kind)) {
    QvsVarInt(out, *static_cast<int*>(member));
  } else if (kind == VT_BSTR) {
    QvsVarText(out, *static_cast<CQVString*>(member));
  } else if (kind == VT_BOOL) {
    QvsVarBool(out, *static_cast<int*>(member));
  } else if (kind == QVS_PT_COLOR) {
    // Text wins over the number: a colour written as '#name' reads back as that name, not as the
    // COLORREF it resolved to.
    const auto* color = static_cast<CQVSColorValue*>(member);
    if (color->m_strText.IsEmpty())
      QvsVarInt(out, static_cast<LONG>(color->m_color));
    else
      QvsVarText(out, color->m_strText);
  } else if (kind == QVS_PT_HPOS || kind == QVS_PT_VPOS) {
    QvsVarInt(out, static_cast<CQVSPosValue*>(member)->m_offset);
  } else if (kind == QVS_PT_BORDER) {
    CQVString text;
    QvsGetMemberProp(object, kind, member, &text);
    QvsVarText(out, text);
  } else {
    return QvsKindNotSupported(L"QvsGetMemberProp", kind);
  }
  return QVS_OK;
}

// Where text is passed on to the text overload, that one also receives the bits and masks, so
// marking is left to it. An enum, position or border given in a type that none of its branches
// takes changes nothing, is not marked here and still returns QVS_OK.
int QvsSetMemberProp(CQVSSet* set, CQVSObject* object, UINT kind, void* member, const VARIANT* value,
                     ULONGLONG* bits, DWORD maskLow, DWORD maskHigh) {
  if (QvsIsIntKind(kind)) {
    QvsMark(bits, maskLow, maskHigh);
    *static_cast<int*>(member) = value->lVal;
  } else if (kind == VT_BSTR) {
    QvsMark(bits, maskLow, maskHigh);
    static_cast<CQVString*>(member)->Assign(VarText(value));
  } else if (kind == VT_BOOL) {
    QvsMark(bits, maskLow, maskHigh);
    *static_cast<int*>(member) = value->boolVal;  // sign-extended: VARIANT_TRUE is -1
  } else if (kind == QVS_PT_COLOR) {
    auto* color = static_cast<CQVSColorValue*>(member);
    // The old text must go before a number is stored: GetColor parses a kept text again while the
    // id is 0, which would overwrite the new m_color.
    color->m_strText.Clear();
    color->m_dwResId = 0;
    if (value->vt == VT_I4) color->m_color = static_cast<COLORREF>(value->lVal);
    if (value->vt == VT_BSTR) color->m_strText.Assign(VarText(value));  // resolved on first use
    QvsMark(bits, maskLow, maskHigh);
  } else if (QvsIsEnumKind(kind)) {
    // An index without a name is ignored: 2 for QVS_PT_ORIENT, which has only "horz" and "vert",
    // leaves member and mark as they were.
    if (value->vt == VT_I4 && QvsEnumName(kind, value->lVal) != nullptr) {
      *static_cast<int*>(member) = value->lVal;
      QvsMark(bits, maskLow, maskHigh);
    } else if (value->vt == VT_BSTR) {
      return QvsSetMemberProp(set, object, kind, member, VarText(value), bits, maskLow, maskHigh);
    }
  } else if (kind == QVS_PT_HPOS || kind == QVS_PT_VPOS) {
    if (value->vt == VT_BSTR)
      return QvsSetMemberProp(set, object, kind, member, VarText(value), bits, maskLow, maskHigh);
    if (value->vt == VT_I4) {
      // The sign of the number picks the side; the reference text stays as it is.
      QvsSetPosInt(static_cast<CQVSPosValue*>(member), value->lVal, kind == QVS_PT_VPOS);
      QvsMark(bits, maskLow, maskHigh);
    }
  } else if (kind == QVS_PT_HSIZE || kind == QVS_PT_VSIZE) {
    QvsMark(bits, maskLow, maskHigh);
    auto* size = static_cast<CQVSSizeValue*>(member);
    size->m_value = value->lVal;
    size->m_scaled = kind == QVS_PT_VSIZE ? QvsScaleY(size->m_value) : QvsScaleX(size->m_value);
  } else if (kind == QVS_PT_BORDER) {
    if (value->vt == VT_BSTR)
      return QvsSetMemberProp(set, object, kind, member, VarText(value), bits, maskLow, maskHigh);
  } else {
    return QvsKindNotSupported(L"QvsSetMemberProp", kind);
  }
  return QVS_OK;
}
