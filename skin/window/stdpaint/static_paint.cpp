// The skin data of statics: the skin's text element and the static's style
// agree on the text's alignment.
#include <memory>

#include "platform/ui/controls/static.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/static_skin.h"
#include "skin/elements/draw_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/stdpaint/std_paint.h"

namespace {

constexpr ULONGLONG kTextHorzAlign = QvsTextProp::m_nTxtHorzAlign;
constexpr ULONGLONG kTextVertAlign = QvsTextProp::m_nTxtVertAlign;
constexpr int kAlignCenter = 2;
constexpr int kAlignRight = 3;

// The text statics, whose type field holds their alignment; other statics'
// type field is no alignment and stays as it is.
bool IsAlignedText(DWORD style) {
  const DWORD type = style & SS_TYPEMASK;
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
}

}  // namespace

CQVSStaticData::CQVSStaticData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSStaticData::~CQVSStaticData() = default;

std::unique_ptr<CQVSWndPxy> CQVSStaticData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSStaticData>(set, hwnd, skinChildren);
}

void CQVSStaticData::OnInitSkin() {
  CQVSWndData::OnInitSkin();
  if (!m_hWnd || !m_pInstance) return;
  auto* info = dynamic_cast<CQVSStatic*>(GetSkinCtrl());
  const wchar_t* name = info ? info->m_strTextElement.GetString() : L"text";
  CQVSDrawElementInst* instance = m_pInstance->FindInstance(name);
  if (!instance) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSStaticData::OnInitSkin", __LINE__,
                   L"cannot find static text element:hwnd=%p,element=%s\n", m_hWnd, name);
    return;
  }
  auto* text = dynamic_cast<CQVSDrawElementText*>(instance->GetDefinition());
  if (!text) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSStaticData::OnInitSkin", __LINE__,
                   L"cannot find static text element:hwnd=%p,textelement=%s\n", m_hWnd, name);
    return;
  }
  const ULONGLONG given = text->m_ullTextBits;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSStaticData::OnInitSkin", __LINE__,
                 L"find static text element:hwnd=%p,element=%s, validmask=%x\n", m_hWnd, name,
                 static_cast<unsigned>(given));

  const DWORD oldStyle = static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
  DWORD style = oldStyle;
  // Written on the instance's own definition, so the shared skin keeps its values.
  if (given & kTextHorzAlign) {
    // The alignment replaces the one the type field held: SS_CENTER and
    // SS_RIGHT together would make the static an icon.
    const int align = text->m_nTxtHorzAlign;
    if (IsAlignedText(style) && (align == kAlignCenter || align == kAlignRight))
      style = (style & ~SS_TYPEMASK) | (align == kAlignCenter ? SS_CENTER : SS_RIGHT);
  } else if ((oldStyle & SS_TYPEMASK) == SS_CENTER) {
    text->SetProp(L"txthorzalign", L"center", L"style", nullptr);
  } else if ((oldStyle & SS_TYPEMASK) == SS_RIGHT) {
    text->SetProp(L"txthorzalign", L"right", L"style", nullptr);
  }

  if (given & kTextVertAlign) {
    style = text->m_nTxtVertAlign == kAlignCenter ? (style | SS_CENTERIMAGE) : (style & ~SS_CENTERIMAGE);
  } else if (oldStyle & SS_CENTERIMAGE) {
    text->SetProp(L"txtvertalign", L"center", L"style", nullptr);
  }

  if (style != oldStyle) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSStaticData::OnInitSkin", __LINE__,
                   L"set new static style:hwnd=%p,oldstyle=%08x,newstyle=%08x\n", m_hWnd, oldStyle, style);
    SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
  }
}
