// The value kinds of skin properties that are more than a number or a text:
// colours that may name a colour resource, positions relative to a reference
// element, screen-scaled sizes and borders; and the parsers of their text forms.
#pragma once

#include "platform/win/geometry.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_string.h"

class CQVSColorValue {
 public:
  // The COLORREF, resolving the source text first when it is not resolved yet,
  // so that a '#name' finds a colour resource loaded after the referring object.
  COLORREF GetColor();

  CQVSSet* m_pSet = nullptr;
  COLORREF m_color = 0;
  CQVString m_strText;
  DWORD m_dwResId = 0;  // object id of the colour resource it resolved to; 0 = not resolved
};

enum QvsSide : BYTE { QVS_SIDE_LEFT = 0, QVS_SIDE_TOP = 1, QVS_SIDE_RIGHT = 2, QVS_SIDE_BOTTOM = 3 };

class CQVSPosValue {
 public:
  // The scaled offset plus the chosen side of the reference rectangle.
  int Resolve(const RECT& ref) const;
  // "%s:%s,%d" with a reference element, else "%d" (the offset as written).
  CQVString Format() const;

  CQVString m_strRef;
  BYTE m_side = QVS_SIDE_LEFT;
  int m_offset = 0;
  int m_scaled = 0;
  CQVString m_strText;  // cached text form
};

struct CQVSSizeValue {
  int m_value = 0;   // as written
  int m_scaled = 0;  // times the screen scale, cut toward zero

  bool operator==(const CQVSSizeValue&) const = default;
};

struct CQVSBorderValue {
  int m_width = 0;
  int m_scaled = 0;
  int m_style = 0;  // 0 "solid", 1 "hole"
  CQVSColorValue m_color;
  int m_side = QVS_SIDE_LEFT;  // top and bottom borders scale vertically
};

// Design value times the horizontal or vertical screen scale, cut toward zero.
int QvsScaleX(int value);
int QvsScaleY(int value);

// The leading decimal number of a text (blanks, sign, digits); 0 when there is none.
int QvsLeadingInt(const wchar_t* text);
bool QvsIsEmpty(const wchar_t* text);

// 1 for "true", 0 for "false" (any case), -1 for any other text.
int QvsParseBool(const wchar_t* text);
// Whether the text is the lower-case name in any case (as wcscasecmp finds).
bool QvsIsName(const wchar_t* text, const wchar_t* name);
// The index of the name in a kind's name list (any case), or -1.
int QvsParseEnum(UINT kind, const wchar_t* text);
// The kind's name of an index; null outside the list, and for kinds without names.
const wchar_t* QvsEnumName(UINT kind, int index);
// Hit-test codes: the code of the first matching name; false for none.
bool QvsParseHitTest(const wchar_t* text, int* code);
const wchar_t* QvsHitTestName(int code);  // empty text for a code without a name
// Draw-element state lists ("over,down"): the OR of the selected states.
DWORD QvsParseStateList(const wchar_t* text);

// Colour text: '#name' of a colour resource, else '#RRGGBB' or '#AARRGGBB';
// "RGB(r,g,b)"; six hexadecimal digits. Text that parses to nothing gives fallback.
COLORREF QvsParseColorText(CQVSSet* set, const wchar_t* text, COLORREF fallback, DWORD* resId);
// The colour rule of a write: resets the value, keeps the text, resolves it. The
// caller marks. keepColor: the current COLORREF is the fallback (borders).
void QvsParseColorValue(CQVSColorValue* value, const wchar_t* text, bool keepColor = false);
// The integer colour text of colour and image resources: "RGB(...)" or six
// hexadecimal digits; false (value kept) for anything else.
bool QvsParseIntColor(const wchar_t* text, COLORREF* value);
// "RGB(%d,%d,%d)" of a COLORREF.
CQVString QvsFormatRgb(COLORREF color);
void QvsParsePos(CQVSPosValue* value, const wchar_t* text, bool vertical);
void QvsSetPosInt(CQVSPosValue* value, int offset, bool vertical);
void QvsParseSize(CQVSSizeValue* value, const wchar_t* text, bool vertical);
void QvsParseBorder(CQVSBorderValue* value, const wchar_t* text);
CQVString QvsFormatBorder(CQVSBorderValue* value);
