// Font resources: properties, the parsed size and the cached GDI font.
#include <cstdlib>
#include <cwchar>

#include "platform/gdi/gdi.h"
#include "platform/ui/paint.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_screen.h"

namespace {

// A null name matches nothing; case is ignored.
bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

ULONGLONG* FontBits(CQVSObject* o) { return &static_cast<CQVSResFont*>(o)->m_ullBits; }

QVS_PROP_ROWS(kFontRows, QVS_FONT_PROPS)
const DWORD kFontFlags[] = {0};

// a * b / c rounded half away from zero, as MulDiv does.
int MulDivRound(int a, int b, int c) {
  if (c == 0) return -1;
  // The product is taken in 64 bits so that two large ints cannot overflow before the division.
  // Adding half of c with the product's sign makes the truncating division round: 11 points at 96
  // dpi is 1100 * 96 = 105600, plus 3600 is 109200, and / 7200 gives 15.
  const long long product = static_cast<long long>(a) * b;
  const long long half = (c < 0 ? -c : c) / 2;
  const long long rounded = product >= 0 ? product + half : product - half;
  return static_cast<int>(rounded / c);
}

const wchar_t* VarText(const VARIANT* v) { return v->vt == VT_BSTR && v->bstrVal ? v->bstrVal : L""; }

}  // namespace

const QvsPropTable& CQVSResFont::Table() const {
  static const QvsPropTable table{kFontRows<CQVSResFont>, FontBits, kFontFlags};
  return table;
}

CQVSResFont::CQVSResFont(DWORD objId, CQVSSet* set) : CQVSResTabled(QVS_OBJ_FONT, objId, set) {
  m_color.m_pSet = set;
  m_bkColor.m_pSet = set;
}

CQVSResFont::~CQVSResFont() { ReleaseCache(); }

int CQVSResFont::ReleaseCache() {
  // The handle goes back to null so that the next GetHFont builds a font from the current
  // properties. A handle given out earlier is dead after this.
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = nullptr;
  return 1;
}

void CQVSResFont::SetFace(const wchar_t* face) { m_strFace = CQVString(face ? face : L"").Prefix(kFaceMax); }

void CQVSResFont::SetSizeText(const wchar_t* size) {
  m_strSize = CQVString(size ? size : L"").Prefix(kSizeMax);
  // Unit 0 marks the new text as not parsed; GetHFont calls ParseSize when it sees that.
  m_nSizeUnit = 0;
  m_nSize = 0;
}

// The unit is whatever follows the digits directly: "10.5pt" gives 1050 and points, while "12px"
// and "12 pt" both give 1200 and pixels. Empty text leaves the unit at 0. Decimals past the second
// are cut off.
void CQVSResFont::ParseSize() {
  if (m_strSize.IsEmpty()) return;
  const wchar_t* text = m_strSize.GetString();
  const wchar_t* p = text;
  while ((*p >= L'0' && *p <= L'9') || *p == L'.') ++p;
  const std::wstring number(text, p);
  m_nSize = static_cast<int>(std::wcstod(number.c_str(), nullptr) * 100.0);
  m_nSizeUnit = wcscasecmp(p, L"pt") == 0 ? 1 : 2;
}

int CQVSResFont::PutPropText(const wchar_t*, const wchar_t*, const wchar_t*, DWORD*) {
  return QVS_E_NOTSUPPORTED;  // fonts change from text only through the loader
}

int CQVSResFont::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  if (Is(name, L"fontface")) {
    SetFace(VarText(value));
    m_ullBits |= QvsFontProp::m_strFace;
  } else if (Is(name, L"fontsize")) {
    SetSizeText(VarText(value));
    m_ullBits |= QvsFontProp::m_strSize;
    ParseSize();
  } else if (Is(name, L"bold") || Is(name, L"italic") || Is(name, L"underline")) {
    const ULONGLONG bit = Is(name, L"bold")     ? QvsFontProp::m_bBold
                          : Is(name, L"italic") ? QvsFontProp::m_bItalic
                                                : QvsFontProp::m_bUnderline;
    int& target = bit == QvsFontProp::m_bBold     ? m_bBold
                  : bit == QvsFontProp::m_bItalic ? m_bItalic
                                                  : m_bUnderline;
    target = value->boolVal;
    m_ullBits |= bit;
  } else if (Is(name, L"codepage")) {
    // The code page is part of the registered name.
    if (m_pSet) m_pSet->RemoveName(this);
    // RemoveName builds its key from the current code page, so it runs before the change; AddName
    // needs both the new value and its bit. A font "title" that gets code page 936 moves from
    // "title" to "title[936]".
    m_nCodePage = value->lVal;
    m_ullBits |= QvsFontProp::m_nCodePage;
    if (m_pSet) m_pSet->AddName(this);
  } else if (Is(name, L"color") || Is(name, L"bkcolor")) {
    const bool fore = Is(name, L"color");
    QvsSetMemberProp(m_pSet, this, QVS_PT_COLOR, fore ? &m_color : &m_bkColor, value, &m_ullBits,
                     static_cast<DWORD>(fore ? QvsFontProp::m_color : QvsFontProp::m_bkColor), 0);
  } else {
    return CQVSResBase::PutPropVar(name, value, origin, flags);
  }
  ReleaseCache();
  return QVS_OK;
}

int CQVSResFont::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, Table(), name, false);
  if (code == kQvsNoRow) return CQVSResBase::RemoveProp(name, origin, flags);
  ReleaseCache();
  return code;
}

// The dc matters only to the call that builds the font; later calls get the same handle, whatever
// dc they pass, until ReleaseCache.
HFONT CQVSResFont::GetHFont(HDC dc) {
  if (m_hFont) return m_hFont;
  LOGFONTW lf{};
  lf.lfWeight = m_bBold ? 700 : 0;
  lf.lfItalic = m_bItalic ? 1 : 0;
  lf.lfUnderline = m_bUnderline ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  if (m_ullBits & QvsFontProp::m_strSize) {
    // Without a dc the screen's is borrowed and given back below; if that fails too, 96 dpi is
    // assumed.
    HDC screen = dc ? nullptr : GetDC(nullptr);
    HDC target = dc ? dc : screen;
    if (m_nSizeUnit == 0) ParseSize();
    const int dpiY = target ? GetDeviceCaps(target, LOGPIXELSY) : 96;
    // 7200 is 72 points per inch times the 100 that m_nSize carries.
    const int pixels = m_nSizeUnit == 1 ? MulDivRound(m_nSize, dpiY, 7200) : m_nSize / 100;
    // DPtoLP turns the pixels into the units of the dc's mapping mode, where y may run upwards,
    // hence the abs. A negative lfHeight asks GDI for character height, not cell height; without a
    // size it stays 0 and GDI picks its default.
    POINT pt{0, pixels};
    if (target) DPtoLP(target, &pt, 1);
    lf.lfHeight = -static_cast<LONG>(static_cast<float>(std::abs(pt.y)) * qvsGetSceenScaleY());
    if (screen) ReleaseDC(nullptr, screen);
  }
  if (m_ullBits & QvsFontProp::m_strFace) {
    // The face field holds 31 characters and its terminator.
    const int length = m_strFace.GetLength() < LF_FACESIZE - 1 ? m_strFace.GetLength() : LF_FACESIZE - 1;
    std::wmemcpy(lf.lfFaceName, m_strFace.GetString(), length);
    lf.lfFaceName[length] = L'\0';
  }
  // A failed creation leaves null in m_hFont, so the next call tries again.
  m_hFont = CreateFontIndirectW(&lf);
  return m_hFont;
}
