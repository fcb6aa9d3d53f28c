// The element instance follows its private definition (and, for callers that
// register it, its source definition), turns property changes into re-layout,
// state and repaint requests, and offers the property setters and getters.
#include <cwchar>

#include "skin/elements/draw_element.h"
#include "skin/elements/draw_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/instances/inst_host.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Stands in an empty string for null, because the results go to %s log arguments and to
// wcscasecmp, neither of which accepts a null pointer.
const wchar_t* Text(const wchar_t* text) { return text ? text : L""; }

}  // namespace

void CQVSDrawElementInst::OnPropertyChanged(const QVS_PROPCHANGE& change) { Follow(change, false); }

void CQVSDrawElementInst::OnPropertyDeleted(const QVS_PROPCHANGE& change) { Follow(change, true); }

// Sorts a notice by the object it names. One about the private definition is applied here; one
// about the source definition is written into the private definition, whose own notice then comes
// back through this method. Any other object is only logged as invalid.
void CQVSDrawElementInst::Follow(const QVS_PROPCHANGE& change, bool deleted) {
  const wchar_t* method =
      deleted ? L"CQVSDrawElementInst::OnPropertyDeleted" : L"CQVSDrawElementInst::OnPropertyChanged";
  CQVMlog::Write(g_pQVMlog, L'D', this, method, __LINE__,
                 deleted ? L"element property deleted:element=%s,prop=%s,from=%s\n"
                         : L"element property changed:element=%s,prop=%s,from=%s\n",
                 GetName(), Text(change.name), Text(change.origin));
  if (change.object != nullptr && change.object == m_pDef) {
    TreeChanged();
    // Instances measuring from this one look it up again under its new name.
    const bool renamed = change.name != nullptr && wcscasecmp(change.name, L"name") == 0;
    // A rename touches other instances too: those in m_referrers drop what they resolved under the
    // old name. This happens even while one of this instance's own setters is running.
    if (renamed) {
      for (CQVSDrawElementInst* referrer : m_referrers) referrer->ForgetAnchors();
    }
    // A position written anew may name another instance (even in a text
    // that happens to reuse the old one's memory).
    if (change.flags & QVS_CHG_LAYOUT) ForgetAnchors();
    // Either may change which siblings come first in free layout.
    if (renamed || (change.flags & QVS_CHG_LAYOUT)) {
      if (m_pParent != nullptr)
        m_pParent->Children().ForgetLayoutOrder();
      else if (m_pCtrl != nullptr)
        m_pCtrl->ForgetLayoutOrder();
    }
    // While m_bWriting is set, one of this instance's own writes is in progress and ApplyWritten
    // will apply the change with its flags and hint. Applying it here as well would request
    // everything twice. Tree, anchor and order upkeep above is still done in both cases.
    if (!m_bWriting) ApplyChange(QVSINSTCHANGE{change.name, change.text, change.flags, 0});
    return;
  }
  // The null test is needed on its own: an instance without a source definition has a null
  // m_pSourceDef, which a null object would otherwise match.
  if (change.object == nullptr || change.object != m_pSourceDef) {
    CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__, L"invalid object\n");
    return;
  }
  CQVMlog::Write(g_pQVMlog, L'D', this, method, __LINE__,
                 deleted ? L"source element property deleted:element=%s,prop=%s,from=%s\n"
                         : L"source element property changed:element=%s,prop=%s,from=%s\n",
                 GetName(), Text(change.name), Text(change.origin));
  // Both parts must hold: the origin is a design drag and the drag source is this very instance. A
  // drag by another instance is still copied into the private definition.
  if (wcscasecmp(Text(change.origin), L"DragDesign") == 0 &&
      change.source == static_cast<void*>(static_cast<CQVSDrawElementInst*>(this))) {
    CQVMlog::Write(g_pQVMlog, L'D', this, method, __LINE__,
                   L"ignore source element changed because drag source is self\n");
    return;
  }
  if (m_pDef == nullptr) return;
  // The private copy tells this instance again, which applies the change;
  // its deletion notice carries no change flags, so a deletion is applied
  // here once with the flags the copy returns.
  CQVString text;
  if (deleted) {
    DWORD flags = 0;
    // Raised so that the deletion notice sent by the private definition is not applied in Follow;
    // ApplyWritten lowers it again and applies the returned flags.
    m_bWriting = 1;
    const int code = m_pDef->DeleteProp(change.name, L"SourceObject", &flags);
    ApplyWritten(code, change.name, nullptr, flags, 0);
  } else if (m_pSourceDef->GetPropText(change.name, &text, nullptr, nullptr) == QVS_OK)
    m_pDef->SetProp(change.name, text, L"SourceObject", nullptr);
}

// Turns change flags into requests to the control: layout first, then state, then painting. Only
// the flags decide what is requested; without a control nothing is.
void CQVSDrawElementInst::ApplyChange(const QVSINSTCHANGE& change) {
  if (m_pCtrl == nullptr) return;
  if (change.flags & QVS_CHG_LAYOUT) {
    m_pCtrl->RequestRealize(this, TRUE);
    m_pCtrl->RequestRealizeDependents(this);
  }
  if (change.flags & QVS_CHG_STATE) {
    CQVSInstHost* proxy = m_pCtrl->GetProxy();
    // A host that refreshes the whole state anyway needs no entry for this instance. With no host
    // the entry is still queued on the control, but no refresh can be asked for.
    if (proxy == nullptr || !proxy->HasWholeStateRefresh()) {
      m_pCtrl->AddPendingState(this, QVS_CHG_STATE);
      if (proxy != nullptr) proxy->AddPendingStateRefresh();
    }
  }
  // This exit comes after the layout and state requests on purpose: a hidden instance has nothing
  // to paint, yet the change may be what makes it show. QVS_CHG_PAINTHIDDEN asks for the repaint
  // regardless.
  if (!IsVisible() && !(change.flags & QVS_CHG_PAINTHIDDEN)) return;
  m_dwFlags |= QVS_INST_NEEDDRAW;
  RECT& dirty = m_pCtrl->DirtyRect();
  // The area is added to what is already dirty, so several changes before one repaint add up
  // instead of replacing each other.
  UnionRect(&dirty, &dirty, &m_rcArea);
  // An empty dirty rectangle asks for the whole window.
  m_pCtrl->RequestUpdateRect(nullptr, FALSE, FALSE);
}

// Closes the bracket that a setter opens by raising m_bWriting. The flag is lowered before the
// result is checked, since a failed write that left it raised would make Follow skip later changes
// from elsewhere. Failures are returned with no requests made.
int CQVSDrawElementInst::ApplyWritten(int code, const wchar_t* name, const wchar_t* value, DWORD flags,
                                      int hint) {
  m_bWriting = 0;
  if (code != QVS_OK) return code;
  // Follow does this from the flags in a notice, but a deletion notice carries none, so the flags
  // returned by the write are checked here too.
  if (flags & QVS_CHG_LAYOUT) ForgetAnchors();
  ApplyChange(QVSINSTCHANGE{name, value, flags, hint});
  return code;
}

// The pattern shared by the writing setters: raise m_bWriting, write to the private definition and
// collect its change flags, then let ApplyWritten apply them once with the caller's hint. The path
// argument is ignored.
int CQVSDrawElementInst::SetProp(const wchar_t* name, const wchar_t* value, const wchar_t* /*path*/,
                                 int hint) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  DWORD flags = 0;
  m_bWriting = 1;
  const int code = m_pDef->SetProp(name, value, L"API", &flags);
  return ApplyWritten(code, name, value, flags, hint);
}

int CQVSDrawElementInst::SetPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* /*path*/,
                                    int hint) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  DWORD flags = 0;
  m_bWriting = 1;
  // Only a string variant has text to hand on; for other types the change record carries a null
  // value, while the definition still receives the full variant.
  const wchar_t* text = value && value->vt == VT_BSTR ? value->bstrVal : nullptr;
  const int code = m_pDef->SetPropVariant(name, value, &flags);
  return ApplyWritten(code, name, text, flags, hint);
}

int CQVSDrawElementInst::SetPropInt(const wchar_t* name, int value, int /*ignored1*/, int /*ignored2*/) {
  CQVString text;
  text.Format(L"%d", value);
  return SetProp(name, text, 0, 0);
}

int CQVSDrawElementInst::SetPropBool(const wchar_t* name, BOOL value, int /*ignored1*/, int /*ignored2*/) {
  return SetProp(name, value ? L"true" : L"false", 0, 0);
}

// The caller does not know the resulting value, so the change is applied with a null value and
// only the flags returned by the definition matter.
int CQVSDrawElementInst::ToggleProp(const wchar_t* name, int /*ignored1*/, int /*ignored2*/) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  DWORD flags = 0;
  m_bWriting = 1;
  const int code = m_pDef->ToggleProp(name, &flags);
  if (code == QVS_OK) m_bAppearanceChanged = 1;
  return ApplyWritten(code, name, nullptr, flags, 0);
}

int CQVSDrawElementInst::DeleteProp(const wchar_t* name, int hint) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  DWORD flags = 0;
  m_bWriting = 1;
  const int code = m_pDef->DeleteProp(name, L"API", &flags);
  return ApplyWritten(code, name, nullptr, flags, hint);
}

int CQVSDrawElementInst::SetElmInfo(const QVSELMINFO* info, int hint, const wchar_t* /*path*/) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  DWORD flags = 0;
  m_bWriting = 1;
  const int code = m_pDef->SetElmInfo(info, &flags);
  // One structure can change several properties at once, so the change is recorded under an empty
  // name.
  return ApplyWritten(code, L"", nullptr, flags, hint);
}

int CQVSDrawElementInst::SetElmTxtInfo(const QVSELMTXTINFO* info, int hint, const wchar_t* /*path*/) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  DWORD flags = 0;
  m_bWriting = 1;
  // The text fields are used only if the definition is a text element by both its type and its
  // class. Otherwise the same structure goes to the general SetElmInfo.
  auto* text = m_pDef->GetType() == QVS_OBJ_TEXT ? dynamic_cast<CQVSDrawElementText*>(m_pDef) : nullptr;
  const int code = text ? text->SetElmTxtInfo(info, &flags) : m_pDef->SetElmInfo(info, &flags);
  if (code == QVS_OK) m_bAppearanceChanged = 1;
  return ApplyWritten(code, L"", nullptr, flags, hint);
}

// Compares with the definition's own flag, not with whether the instance currently shows. Both
// sides are reduced to zero or non-zero, so 1 and 2 count as equal, and asking for the present
// value returns QVS_E_CREATEFAILED without a write.
int CQVSDrawElementInst::SetVisible(BOOL show, const wchar_t* /*path*/, int /*ignored*/) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  if ((m_pDef->m_bVisible != 0) == (show != 0)) return QVS_E_CREATEFAILED;
  // The change comes back through OnPropertyChanged.
  m_pDef->SetProp(L"visible", show ? L"true" : L"false", L"API", nullptr);
  return QVS_OK;
}

int CQVSDrawElementInst::GetElmInfo(QVSELMINFO* info) {
  return m_pDef ? m_pDef->GetElmInfo(info) : QVS_E_NOTSUPPORTED;
}

int CQVSDrawElementInst::GetProp(const wchar_t* name, CQVString* out, const wchar_t* /*path*/) {
  return m_pDef ? m_pDef->GetPropText(name, out, nullptr, nullptr) : QVS_E_NOTSUPPORTED;
}

int CQVSDrawElementInst::GetPropInt(const wchar_t* name, int* out, const wchar_t* /*path*/) {
  return m_pDef ? m_pDef->ReadPropInt(name, out, nullptr, nullptr) : QVS_E_NOTSUPPORTED;
}

BOOL CQVSDrawElementInst::GetPropBool(const wchar_t* name, BOOL defaultValue, const wchar_t* /*path*/) {
  return m_pDef ? m_pDef->ReadPropBool(name, nullptr, nullptr, defaultValue) : defaultValue;
}

// Moves the sides directly in the definition, without SetProp, so the method must mark the layout
// and apply the change itself. Only sides whose bit is set move: with left 10 and right 50 both
// set, dx 5 gives 15 and 55 and keeps the width; with left alone, only left moves.
int CQVSDrawElementInst::OffsetPos(int dx, int dy) {
  if (m_pDef == nullptr) return QVS_E_NOTSUPPORTED;
  namespace Prop = QvsElementProp;
  const ULONGLONG bits = m_pDef->m_ullBits;
  if (bits & Prop::m_left) m_pDef->m_left.m_scaled += dx;
  if (bits & Prop::m_right) m_pDef->m_right.m_scaled += dx;
  if (bits & Prop::m_top) m_pDef->m_top.m_scaled += dy;
  if (bits & Prop::m_bottom) m_pDef->m_bottom.m_scaled += dy;
  // A kept layout plan read the sides: it must see them move.
  if ((dx != 0 && (bits & (Prop::m_left | Prop::m_right))) ||
      (dy != 0 && (bits & (Prop::m_top | Prop::m_bottom))))
    m_pDef->MarkLayoutChanged();
  ApplyChange(QVSINSTCHANGE{L"", nullptr, QVS_CHG_LAYOUT | QVS_CHG_STATEREL, 1});
  return QVS_OK;
}
