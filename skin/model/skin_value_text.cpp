// The shared readers and writers of property values as text.
#include <cwchar>

#include "skin/model/skin_props.h"
#include "skin/model/skin_values.h"

// Converts property values between typed storage and text, picking the conversion by kind. The
// member pointer is untyped, so kind must match what it points at: an int for integer, boolean and
// enum kinds, a CQVString for VT_BSTR, a value struct for the rest. The setter also marks the
// property through bits and the two masks, and returns QVS_OK even when the text changes nothing.
int QvsGetMemberProp(CQVSObject*, UINT kind, void* member, CQVString* out) {
  if (QvsIsIntKind(kind)) {
    out->Format(L"%d", *static_cast<int*>(member));
  } else if (kind == VT_BSTR) {
    *out = *static_cast<CQVString*>(member);
  } else if (kind == VT_BOOL) {
    *out = *static_cast<int*>(member) != 0 ? L"true" : L"false";
  } else if (kind == QVS_PT_COLOR) {
    // Stored text wins over the number, so a colour set by text reads back as that text; m_color
    // is formatted only when the text is empty.
    const auto* color = static_cast<CQVSColorValue*>(member);
    *out = color->m_strText.IsEmpty() ? QvsFormatRgb(color->m_color) : color->m_strText;
  } else if (QvsIsEnumKind(kind)) {
    const wchar_t* name = QvsEnumName(kind, *static_cast<int*>(member));
    *out = name ? name : L"";
  } else if (kind == QVS_PT_HPOS || kind == QVS_PT_VPOS) {
    *out = static_cast<CQVSPosValue*>(member)->Format();
  } else if (kind == QVS_PT_BORDER) {
    *out = QvsFormatBorder(static_cast<CQVSBorderValue*>(member));
  } else {
    return QvsKindNotSupported(L"QvsGetMemberProp", kind);
  }
  return QVS_OK;
}

int QvsSetMemberProp(CQVSSet*, CQVSObject*, UINT kind, void* member, const wchar_t* text, ULONGLONG* bits,
                     DWORD maskLow, DWORD maskHigh) {
  if (QvsIsIntKind(kind)) {
    if (QvsIsEmpty(text)) return QVS_OK;
    QvsMark(bits, maskLow, maskHigh);
    *static_cast<int*>(member) = QvsLeadingInt(text);
  } else if (kind == VT_BSTR) {
    // Only null is skipped: an empty string is a valid value here, so it is stored and marked.
    if (text == nullptr) return QVS_OK;
    QvsMark(bits, maskLow, maskHigh);
    static_cast<CQVString*>(member)->Assign(text);
  } else if (kind == VT_BOOL) {
    if (QvsIsEmpty(text)) return QVS_OK;
    QvsMark(bits, maskLow, maskHigh);
    const int value = QvsParseBool(text);
    // A negative result leaves the old value in place, with the property already marked.
    if (value >= 0) *static_cast<int*>(member) = value;
  } else if (QvsIsEnumKind(kind)) {
    const int index = QvsParseEnum(kind, text);
    // Unknown enum text leaves both the value and the mark untouched.
    if (index < 0) return QVS_OK;
    *static_cast<int*>(member) = index;
    QvsMark(bits, maskLow, maskHigh);
  } else if (kind == QVS_PT_COLOR) {
    auto* color = static_cast<CQVSColorValue*>(member);
    // The parser runs for null and empty text too, but only non-empty text marks the property.
    QvsParseColorValue(color, text);
    if (!QvsIsEmpty(text)) QvsMark(bits, maskLow, maskHigh);
  } else if (kind == QVS_PT_HPOS || kind == QVS_PT_VPOS) {
    if (QvsIsEmpty(text)) return QVS_OK;
    QvsParsePos(static_cast<CQVSPosValue*>(member), text, kind == QVS_PT_VPOS);
    QvsMark(bits, maskLow, maskHigh);
  } else if (kind == QVS_PT_HSIZE || kind == QVS_PT_VSIZE) {
    if (QvsIsEmpty(text)) return QVS_OK;
    QvsMark(bits, maskLow, maskHigh);
    QvsParseSize(static_cast<CQVSSizeValue*>(member), text, kind == QVS_PT_VSIZE);
  } else if (kind == QVS_PT_BORDER) {
    if (QvsIsEmpty(text)) return QVS_OK;
    QvsMark(bits, maskLow, maskHigh);
    QvsParseBorder(static_cast<CQVSBorderValue*>(member), text);
  } else {
    return QvsKindNotSupported(L"QvsSetMemberProp", kind);
  }
  return QVS_OK;
}
