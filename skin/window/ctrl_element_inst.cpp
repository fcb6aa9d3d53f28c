// The control element instance: finding, creating and skinning its control,
// what it holds, its text and the changes it hands on. Placement and
// visibility are in ctrl_element_place.cpp.
#include "skin/window/ctrl_element_inst.h"

#include <atomic>
#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"
#include "skin/window/wndless.h"

namespace {

// Set in the definition's info bits once the element has a text of its own; GetText then answers
// from the definition and does not ask the control.
constexpr ULONGLONG kTextBit = QvsCtrlDataProp::m_strText;
constexpr int kTextMax = 1024;

// The text of a window, up to kTextMax characters.
CQVString WindowText(HWND hwnd) {
  // Zero-filled with room for a terminator: a failed read gives an empty text, and a longer title
  // is cut to 1024 characters.
  std::vector<wchar_t> buffer(kTextMax + 1, L'\0');
  GetWindowTextW(hwnd, buffer.data(), kTextMax + 1);
  buffer[kTextMax] = L'\0';
  CQVString text;
  text.Assign(buffer.data());
  return text;
}

// Names whose change means another control: it is found or created anew.
bool IsIdentityName(const wchar_t* name) {
  static const wchar_t* const kNames[] = {L"wndname", L"wndid", L"create", L"wndless", L"window"};
  for (const wchar_t* known : kNames)
    if (wcscasecmp(known, name) == 0) return true;
  return false;
}

}  // namespace

CQVSDrawElementCtrlInst::CQVSDrawElementCtrlInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                                 CQVSCtrlInst* ctrl)
    : CQVSDrawElementInst(definition, controlDefinition, ctrl) {}

// A control this element created is destroyed with it; one it only found is let go and lives on.
CQVSDrawElementCtrlInst::~CQVSDrawElementCtrlInst() { DropCtrl(); }

CQVSDrawElementCtrl* CQVSDrawElementCtrlInst::CtrlDef() const {
  // Null when there is no definition or it is of another kind, so callers test the result before
  // using it.
  return dynamic_cast<CQVSDrawElementCtrl*>(m_pDef);
}

int CQVSDrawElementCtrlInst::CreateDispatch() {
  // The script object is made once and kept; later calls find it and do nothing.
  if (m_pDisp == nullptr)
    m_pDisp = CQVSScriptHooks::Get().MakeElementObject(QvsScriptKind::kCtrlElement, this);
  return QVS_OK;
}

// Hands a changed property on to the hosted control. The definition must already hold the new
// value, because the text and enable branches read it from there and not from the change record.
void CQVSDrawElementCtrlInst::ApplyChange(const QVSINSTCHANGE& change) {
  CQVSDrawElementCtrl* def = CtrlDef();
  const wchar_t* name = change.name != nullptr ? change.name : L"";
  // While m_bBinding is set, the element is only recording a control it was just given, so nothing
  // is sent back to that control; the base class still gets the change below.
  if (def != nullptr && !m_bBinding && *name != L'\0') {
    if (IsIdentityName(name)) {
      // The old control is let go before the new identity is looked up; otherwise FindCtrl would
      // see a held control and answer with the old one.
      DropCtrl();
      def->m_dwWindowId = 0;  // "window" may name another skin now
      InitCtrl();
    } else if (wcscasecmp(name, L"text") == 0) {
      // The windowless control is asked first; a window handle is used only after IsWindow, since
      // the window may have been destroyed elsewhere.
      if (m_pWndless != nullptr)
        m_pWndless->SetPxyText(def->m_strText);
      else if (m_hWnd != nullptr && IsWindow(m_hWnd))
        SetWindowTextW(m_hWnd, def->m_strText);
    } else if (wcscasecmp(name, L"enable") == 0) {
      if (m_pWndless != nullptr)
        m_pWndless->EnablePxy(def->m_bEnable);
      else if (m_hWnd != nullptr && IsWindow(m_hWnd))
        EnableWindow(m_hWnd, def->m_bEnable);
    } else {
      // Any other name is a skin property and goes to the control's skin instance; without one,
      // only the base class sees the change.
      CQVSCtrlInst* skin = nullptr;
      if (m_pWndless != nullptr)
        skin = m_pWndless->GetInstance();
      else if (m_hWnd != nullptr)
        skin = g_qvsWndMang.FindSkinInst(m_hWnd);
      if (skin != nullptr) skin->SetCtrlProp(name, change.value != nullptr ? change.value : L"");
    }
  }
  // Runs on every path, also for a change without a name or during binding.
  CQVSDrawElementInst::ApplyChange(change);
}

const wchar_t* CQVSDrawElementCtrlInst::GetText(CQVString* out, const wchar_t* /*path*/) {
  if (out == nullptr) return nullptr;
  CQVSDrawElementCtrl* def = CtrlDef();
  // Sources in order: the definition's own text, the windowless control, the live window, and else
  // an empty string.
  if (def != nullptr && (def->m_ullInfoBits & kTextBit) != 0) {
    out->Assign(def->m_strText);
  } else if (m_pWndless != nullptr) {
    std::vector<wchar_t> buffer(kTextMax + 1, L'\0');
    m_pWndless->GetPxyText(buffer.data(), kTextMax + 1);
    // Forces an end to the text however GetPxyText filled the buffer.
    buffer[kTextMax] = L'\0';
    out->Assign(buffer.data());
  } else if (m_hWnd != nullptr && IsWindow(m_hWnd)) {
    *out = WindowText(m_hWnd);
  } else {
    out->Clear();
  }
  // The pointer belongs to out and is good only until out changes or goes.
  return out->GetString();
}

int CQVSDrawElementCtrlInst::SetText(const wchar_t* text, const wchar_t* /*path*/, int hint) {
  CQVSDrawElementCtrl* def = CtrlDef();
  if (def == nullptr) return QVS_E_NOTSUPPORTED;
  if (text == nullptr) text = L"";
  // An unchanged text is not applied again; it answers the same code as a missing definition, so
  // that code does not always mean that text is unsupported.
  if (wcscmp(def->m_strText.GetString(), text) == 0) return QVS_E_NOTSUPPORTED;
  def->m_strText.Assign(text);
  // Text and bit are stored before ApplyChange runs, because that method sends the definition's
  // text to the control and GetText reads it once the bit is set.
  def->m_ullInfoBits |= kTextBit;
  ApplyChange(QVSINSTCHANGE{L"text", text, QVS_CHG_STATEREL, hint});
  return QVS_OK;
}

int CQVSDrawElementCtrlInst::Draw(CQVSInstHost* /*proxy*/, HDC /*dc*/, const RECT* /*rect*/, DWORD /*stamp*/,
                                  const RECT* /*clip*/) {
  // The element puts nothing on the device context itself and answers 1 whatever the arguments
  // are.
  return 1;
}

int CQVSDrawElementCtrlInst::AttachCtrlPxy(CQVSWndPxy* proxy) {
  // The copy runs from the proxy into this element's definition. BindCtrlPxy asks for it only when
  // the definition does not create its control.
  return proxy != nullptr ? proxy->CopySkinInfoTo(m_pDef) : 0;
}

void CQVSDrawElementCtrlInst::OnCtrlPxyDestroy(CQVSWndPxy* proxy) {
  // Only the control held now counts; a late notice from one already replaced must not clear its
  // successor.
  if (proxy == nullptr || proxy != m_pWndless) return;
  // The control is already on its way out, so it is only forgotten. Keeping the pointer or the
  // created mark would make DropCtrl delete it a second time.
  m_pWndless = nullptr;
  m_bCreated = FALSE;
}

// Finds, creates or skins the control the definition describes, in three steps: prepare a private
// skin copy if one is needed, let InitWndless or InitWindow obtain the control, then bind the
// proxy they report. Since the old control is dropped first, a failure before a control is
// obtained leaves the element holding none.
int CQVSDrawElementCtrlInst::InitCtrl() {
  CQVSDrawElementCtrl* def = CtrlDef();
  if (def == nullptr) return QVS_E_NOTSUPPORTED;
  // Run again while holding a control: what it made is not left behind.
  DropCtrl();
  const CQVString windowName = def->GetWindowName();
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                 L"element=%s,wndless=%s,create=%d\n", def->GetId().GetString(), windowName.GetString(),
                 def->m_bCreate);
  // The host is the proxy of the control that shows this element; it supplies the skin set, the
  // parent window and the place to search for children.
  CQVSWndPxy* host = m_pCtrl != nullptr ? QvsPxyOf(m_pCtrl->GetProxy()) : nullptr;
  if (host == nullptr) return QVS_E_NOTFOUND;

  // The window skin a created or skinned control gets: a copy carrying the
  // element's control data and its property map.
  std::unique_ptr<CQVSObject> copy;
  if (def->m_bCreate || def->m_bSkin) {
    CQVSObject* skin = g_qvsWndMang.FindBestMatchCtrlSkinObj(host->GetSkinSet(), nullptr, windowName, 45);
    // Cloned, so the values written below stay with this element and do not reach the skin object
    // the set shares.
    if (skin != nullptr) copy = skin->Clone(skin->GetObjId());
    // Covers both a skin that was not found and a clone that failed.
    if (copy == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                     L"window info=%s not find\n", windowName.GetString());
      return QVS_E_WNDNOTFOUND;
    }
    if (auto* info = dynamic_cast<CQVSCtrl*>(copy.get())) info->CopyInfoDataTo(def);
    // Written after the control data, so a name in the property map has the last word on the copy.
    for (const auto& [name, value] : def->m_propMap) copy->SetProp(name, value, L"API", nullptr);
  }

  CQVSWndPxy* made = nullptr;
  // Both methods only borrow the copy; it is deleted when this method returns.
  const int code =
      def->m_bWndless ? InitWndless(host, copy.get(), &made) : InitWindow(host, copy.get(), &made);
  if (code != QVS_OK) return code;
  // made stays null when a control was merely found, or when skinning failed, and then there is
  // nothing to bind.
  if (made != nullptr) BindCtrlPxy(made);
  return QVS_OK;
}

int CQVSDrawElementCtrlInst::InitWndless(CQVSWndPxy* host, CQVSObject* copy, CQVSWndPxy** made) {
  CQVSDrawElementCtrl* def = CtrlDef();
  const CQVString windowName = def->GetWindowName();
  // FindCtrl comes first and fills m_pWndless when it succeeds, so an existing control is reused
  // and creation is only the fallback. Creation also needs the create flag, a skin copy and a
  // window object id other than 0.
  if (!FindCtrl() && def->m_bCreate && copy != nullptr && def->GetWindowObjId() != 0) {
    // Without a proxy id of its own, the control goes by the element's id.
    const CQVString& pxyId = def->m_strPxyId.IsEmpty() ? def->GetId() : def->m_strPxyId;
    // Only a windowless host can be the parent proxy; for a real window the parent is null and the
    // host window passed along is enough.
    CQVSWndPxy* parent = host->IsWindowless() ? host : nullptr;
    CQVSWndless* control = nullptr;
    const int code =
        g_qvsWndMang.CreateWindowsLess(host->GetSkinSet(), host->GetHwnd(), copy, pxyId, def->m_strText,
                                       static_cast<UINT>(def->m_nWndId), parent, &control);
    if (code != QVS_OK) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                     L"Create wndless fail:Element=%s,wndless=%s,ret=%d\n", def->GetId().GetString(),
                     windowName.GetString(), code);
      return code;
    }
    m_pWndless = control;
    // Marks the control as the element's own, which is what lets DropCtrl delete it later.
    m_bCreated = TRUE;
    *made = control;
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                   L"Success create wndless:element=%s,wndless%s\n", def->GetId().GetString(),
                   windowName.GetString());
  }
  // Reached with null when nothing was found and the definition did not allow creating one.
  if (m_pWndless == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                   L"element=%s,wndless=%s,id=%d not find\n", def->GetId().GetString(),
                   windowName.GetString(), def->m_nWndId);
    return QVS_E_NOTFOUND;
  }
  // Applied to found and created controls alike, so the definition's enable state holds from the
  // start.
  m_pWndless->EnablePxy(def->m_bEnable);
  return QVS_OK;
}

int CQVSDrawElementCtrlInst::InitWindow(CQVSWndPxy* host, CQVSObject* copy, CQVSWndPxy** made) {
  CQVSDrawElementCtrl* def = CtrlDef();
  const CQVString windowName = def->GetWindowName();
  const CQVString& pxyId = def->m_strPxyId.IsEmpty() ? def->GetId() : def->m_strPxyId;
  // Three outcomes follow: a missing window is created, a missing one that may not be created is
  // an error, and a found one is skinned if the definition asks for it. A window found without the
  // skin flag is held as it is.
  if (!FindCtrl() && def->m_bCreate && copy != nullptr && def->GetWindowObjId() != 0) {
    // The window starts with an empty rectangle; giving it a place is not done here.
    const RECT none{};
    HWND hwnd = nullptr;
    const int code = g_qvsWndMang.CreateCtrlWindowByType(host->GetSkinSet(), nullptr, pxyId, copy,
                                                         def->m_strText, &none, host->GetHwnd(), &hwnd, made);
    if (code != QVS_OK) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                     L"Create window(%s) fail=%d\n", windowName.GetString(), code);
      return code;
    }
    // An id of 0 in the definition means none was chosen, so the element's own reserved id is
    // used. It is written after creation because the creating call takes no id.
    const UINT id = def->m_nWndId != 0 ? static_cast<UINT>(def->m_nWndId) : OwnCtrlId();
    SetWindowLongPtrW(hwnd, GWLP_ID, static_cast<LONG_PTR>(id));
    m_hWnd = hwnd;
    m_bCreated = TRUE;
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                   L"Success create window(%s)\n", windowName.GetString());
  } else if (m_hWnd == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                   L"element=%s,child(wndname=%s,id=%d) not find\n", def->GetId().GetString(),
                   def->m_strText.GetString(), def->m_nWndId);
    return QVS_E_NOTFOUND;
  } else if (def->m_bSkin && copy != nullptr) {
    const int code =
        g_qvsWndMang.__SkinWindow(host->GetSkinSet(), m_hWnd, pxyId, copy->GetId(),
                                  static_cast<int>(copy->GetType()), copy, FALSE, FALSE, nullptr, made);
    // A skinning failure is logged but not returned: the window stays hosted, its enable state is
    // still set and the method answers QVS_OK.
    if (code != QVS_OK) {
      *made = nullptr;  // a window skinned before keeps its own skin
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                     L"Skin window(%s) fail=%d\n", windowName.GetString(), code);
    } else {
      CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                     L"Success Skin window(%s)\n", windowName.GetString());
    }
  }
  if (IsWindow(m_hWnd)) EnableWindow(m_hWnd, def->m_bEnable);
  return QVS_OK;
}

void CQVSDrawElementCtrlInst::BindCtrlPxy(CQVSWndPxy* proxy) {
  CQVSDrawElementCtrl* def = CtrlDef();
  CQVString path;
  GetPath(&path);
  // The path ties the proxy to this element, and through it the element learns that its control
  // goes. It is set before the steps below.
  proxy->SetParentElementPath(path);
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDrawElementCtrlInst::InitCtrl", __LINE__,
                 L"parent ctrl element path=%s\n", path.GetString());
  // A control the definition creates was made from a copy prepared in InitCtrl; for one that
  // existed already, the definition takes over its skin info instead.
  if (!def->m_bCreate) AttachCtrlPxy(proxy);
  if (CQVSCtrlInst* tree = proxy->GetInstance()) {
    // Each override names an element inside the control's tree, a property and a value. Entries
    // without an id or without a matching instance are skipped.
    for (CQVListNode* node = def->m_overrides.GetHead(); node != nullptr; node = node->GetNext()) {
      const auto* item = static_cast<const CQVSGroupElement*>(node);
      CQVSDrawElementInst* child = item->m_strId.IsEmpty() ? nullptr : tree->FindInstance(item->m_strId);
      // Only an instance's private copy takes the value; a definition the set
      // shares would change every window that shows it.
      if (child != nullptr && child->GetDefinition() != nullptr && child->GetDefinition()->GetObjId() == 0)
        child->SetProp(item->m_strProp, item->m_strValue, nullptr, 0);
    }
  }
  // With the create flag set, the property map already went into the skin copy, so it is written
  // to the proxy only without that flag.
  if (!def->m_bCreate)
    for (const auto& [name, value] : def->m_propMap) proxy->SetSkinProp(name, value);
}

UINT CQVSDrawElementCtrlInst::OwnCtrlId() {
  // Above the ids dialog templates use, below the 16 bits a notification carries.
  static std::atomic<UINT> next{0xA000};
  // An element keeps its id once given, so a control created anew after a drop gets the same
  // number.
  if (m_nOwnCtrlId == 0) {
    m_nOwnCtrlId = next.fetch_add(1);
    // Ids run from 0xA000 to 0xEFFF. The caller that draws 0xF000 gets 0xA000 instead and leaves
    // 0xA001 for the next, so numbers come round again after 20480 of them.
    if (m_nOwnCtrlId >= 0xF000) {
      next.store(0xA001);
      m_nOwnCtrlId = 0xA000;
    }
  }
  return m_nOwnCtrlId;
}

HWND CQVSDrawElementCtrlInst::GetCtrlWindow() {
  // A window destroyed since it was found or bound is hosted no more.
  if (m_hWnd != nullptr && !IsWindow(m_hWnd)) DropCtrl();
  // Asking for the window may therefore create one. The result code is dropped, and a failure or a
  // windowless control shows as a null handle.
  if (m_hWnd == nullptr && m_pWndless == nullptr) InitCtrl();
  return m_hWnd;
}

int CQVSDrawElementCtrlInst::SetCtrlWindow(HWND hwnd) {
  if (hwnd == nullptr) return QVS_E_NULLARG;
  // Setting the window already held must not go through DropCtrl, which would destroy it if the
  // element had created it.
  if (hwnd != m_hWnd || m_pWndless != nullptr) {
    DropCtrl();
    // DropCtrl cleared the created mark, so a window handed in from outside is never destroyed by
    // this element.
    m_hWnd = hwnd;
  }
  // The window is held before "text" is written, so the change retitles no other control.
  const CQVString text = WindowText(hwnd);
  if (m_pDef != nullptr) {
    // Keeps ApplyChange from writing the text just read straight back to the window.
    m_bBinding = TRUE;
    m_pDef->SetProp(L"text", text, L"API", nullptr);
    m_bBinding = FALSE;
  }
  return QVS_OK;
}

int CQVSDrawElementCtrlInst::SetCtrlWndless(CQVSWndless* control) {
  if (control == nullptr) return QVS_E_NULLARG;
  // As in SetCtrlWindow, the control already held is not dropped; a new one replaces whatever was
  // held, window or windowless.
  if (control != m_pWndless || m_hWnd != nullptr) {
    DropCtrl();
    m_pWndless = control;
  }
  CQVString path;
  // With the path set, the control reports its end to this element, so the pointer is cleared in
  // time.
  control->SetParentElementPath(GetPath(&path));
  if (m_pDef != nullptr) {
    // Recording the identity must not look the control up again.
    m_bBinding = TRUE;
    m_pDef->SetProp(L"wndless", L"true", L"API", nullptr);
    m_pDef->SetProp(L"pxyid", control->GetPxyName(), L"API", nullptr);
    m_bBinding = FALSE;
  }
  return QVS_OK;
}

// Unlike GetCtrlWindow, this neither looks for a control nor creates one; it answers only for what
// is held now, and logs a warning when there is no proxy.
CQVSWndPxy* CQVSDrawElementCtrlInst::GetCtrlPxy() {
  if (m_pWndless != nullptr) return m_pWndless;
  // Kept in a local because id points into its text until the method returns.
  const CQVString idText = m_pDef != nullptr ? m_pDef->GetId() : CQVString();
  const wchar_t* id = idText.GetString();
  if (m_hWnd != nullptr) {
    if (CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(m_hWnd)) return proxy;
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSDrawElementCtrlInst::GetCtrlPxy", __LINE__,
                   L"pxy not find for hwnd=%08x ctrlelement=%s\n",
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(m_hWnd)), id);
    return nullptr;
  }
  CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSDrawElementCtrlInst::GetCtrlPxy", __LINE__,
                 L"pxy not find for trlelement=%s\n", id);
  return nullptr;
}

CQVSWndData* CQVSDrawElementCtrlInst::GetCtrlSkinData() {
  // Windowless controls have no window data, so null is the regular answer here and is not logged.
  if (m_pWndless != nullptr) return nullptr;
  // The cast also gives null when the window has no proxy or its proxy is of another kind.
  if (m_hWnd != nullptr) return dynamic_cast<CQVSWndData*>(g_qvsWndMang.FindPxy(m_hWnd));
  CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSDrawElementCtrlInst::GetCtrlSkinData", __LINE__,
                 L"pxy not find for trlelement=%s\n", m_pDef != nullptr ? m_pDef->GetId().GetString() : L"");
  return nullptr;
}

// Looks for the control without creating it and stores what it finds. A held control answers TRUE
// at once, without a check that its window still exists; GetCtrlWindow makes that check.
BOOL CQVSDrawElementCtrlInst::FindCtrl() {
  if (m_hWnd != nullptr || m_pWndless != nullptr) return TRUE;
  CQVSDrawElementCtrl* def = CtrlDef();
  CQVSWndPxy* host = m_pCtrl != nullptr ? QvsPxyOf(m_pCtrl->GetProxy()) : nullptr;
  if (def == nullptr || host == nullptr) return FALSE;
  if (def->m_bWndless) {
    CQVSWndPanel* panel = host->GetPanel();
    // For a windowless control the definition's text is the name to look for, so an empty text
    // finds nothing.
    if (panel != nullptr && !def->m_strText.IsEmpty())
      m_pWndless = panel->FindWndlessByName(def->m_strText, TRUE);
    if (m_pWndless == nullptr) return FALSE;
    // A windowless control found in the panel tells this element when it goes,
    // like one made here, so the element never holds it past its deletion.
    CQVString path;
    m_pWndless->SetParentElementPath(GetPath(&path));
    return TRUE;
  }
  // With the create flag, the text is the caption for the new window and not a search key, so the
  // child is sought by id alone; otherwise title and id are both passed.
  m_hWnd = host->FindChildWindow(def->m_bCreate ? nullptr : def->m_strText.GetString(), def->m_nWndId);
  return m_hWnd != nullptr;
}

// FindCtrl with a warning in the log when it fails; it creates nothing.
BOOL CQVSDrawElementCtrlInst::LookupCtrl() {
  if (FindCtrl()) return TRUE;
  CQVSDrawElementCtrl* def = CtrlDef();
  if (def == nullptr) return FALSE;
  if (def->m_bWndless)
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSDrawElementCtrlInst::LookupCtrl", __LINE__,
                   L"child(wndless=%s) not find\n", def->m_strText.GetString());
  else
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSDrawElementCtrlInst::LookupCtrl", __LINE__,
                   L"child(wndname=%s,id=%d) not find\n", def->m_strText.GetString(), def->m_nWndId);
  return FALSE;
}

void CQVSDrawElementCtrlInst::DropCtrl() {
  HWND hwnd = m_hWnd;
  CQVSWndless* control = m_pWndless;
  const BOOL created = m_bCreated;
  // The members are emptied before anything is destroyed: destruction can call back into this
  // element, which must then find no control. It also makes a second DropCtrl do nothing.
  m_hWnd = nullptr;
  m_pWndless = nullptr;
  m_bCreated = FALSE;
  if (control != nullptr) {
    // It no longer tells this element that it goes.
    control->SetParentElementPath(L"");
    // A control that was only found loses its link to the element but is not deleted.
    if (created) {
      CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDrawElementCtrlInst::DropCtrl", __LINE__,
                     L"delete wndless:this=%s,pxyid=%s\n",
                     m_pDef != nullptr ? m_pDef->GetId().GetString() : L"",
                     control->GetPxyName().GetString());
      g_qvsWndMang.DeleteWndless(control->GetHostWnd(), control);
    }
  }
  // A window destroyed elsewhere first (its dialog closing) is not touched again.
  if (hwnd != nullptr && created && IsWindow(hwnd)) {
    // The link is cut before the window goes, so the proxy does not report its end to an element
    // that has already let go.
    if (CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(hwnd)) proxy->SetParentElementPath(L"");
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDrawElementCtrlInst::DropCtrl", __LINE__,
                   L"destroy window:this=%s,hwnd=%p\n", m_pDef != nullptr ? m_pDef->GetId().GetString() : L"",
                   hwnd);
    DestroyWindow(hwnd);
  }
}

CQVSDrawElementButtonInst::~CQVSDrawElementButtonInst() = default;
CQVSDrawElementEditCtrlInst::~CQVSDrawElementEditCtrlInst() = default;
CQVSDrawElementComboboxInst::~CQVSDrawElementComboboxInst() = default;
CQVSDrawElementGridInst::~CQVSDrawElementGridInst() = default;
CQVSDrawElementHeaderInst::~CQVSDrawElementHeaderInst() = default;
CQVSDrawElementListViewInst::~CQVSDrawElementListViewInst() = default;
CQVSDrawElementListBoxInst::~CQVSDrawElementListBoxInst() = default;
CQVSDrawElementCalendarInst::~CQVSDrawElementCalendarInst() = default;
CQVSDrawElementPanelInst::~CQVSDrawElementPanelInst() = default;
CQVSDrawElementProgressInst::~CQVSDrawElementProgressInst() = default;
CQVSDrawElementToolbarInst::~CQVSDrawElementToolbarInst() = default;
CQVSDrawElementTrayInst::~CQVSDrawElementTrayInst() = default;
CQVSDrawElementTreeInst::~CQVSDrawElementTreeInst() = default;
CQVSDrawElementSplitterInst::~CQVSDrawElementSplitterInst() = default;
CQVSDrawElementTabInst::~CQVSDrawElementTabInst() = default;

namespace {

// Gives each instance class a plain function with the signature of the factory table; the last
// argument is not used.
template <class Kind>
std::unique_ptr<CQVSDrawElementInst> Make(CQVSDrawElement* d, CQVSCtrl* c, CQVSCtrlInst* i, CQVSObject*) {
  return std::make_unique<Kind>(d, c, i);
}

struct CtrlElementKind {
  UINT type;
  QvsInstanceFactory factory;
};

// The control elements' instance classes, by definition type id; entered
// into the instances' type-to-class table when the library loads.
bool EnterCtrlElementKinds() {
  // Pairs each definition type from 23 to 38 with the class that shows it; a new control element
  // kind needs a line here. This runs during static initialization, so QvsSetInstanceClass must
  // work that early.
  for (const CtrlElementKind& kind : std::initializer_list<CtrlElementKind>{
           {23, Make<CQVSDrawElementCtrlInst>},
           {24, Make<CQVSDrawElementButtonInst>},
           {25, Make<CQVSDrawElementEditCtrlInst>},
           {26, Make<CQVSDrawElementComboboxInst>},
           {27, Make<CQVSDrawElementGridInst>},
           {28, Make<CQVSDrawElementHeaderInst>},
           {29, Make<CQVSDrawElementListViewInst>},
           {30, Make<CQVSDrawElementListBoxInst>},
           {31, Make<CQVSDrawElementCalendarInst>},
           {32, Make<CQVSDrawElementPanelInst>},
           {33, Make<CQVSDrawElementProgressInst>},
           {34, Make<CQVSDrawElementToolbarInst>},
           {35, Make<CQVSDrawElementTabInst>},
           {36, Make<CQVSDrawElementTrayInst>},
           {37, Make<CQVSDrawElementTreeInst>},
           {38, Make<CQVSDrawElementSplitterInst>},
       })
    QvsSetInstanceClass(kind.type, kind.factory);
  return true;
}

// The value is not used; its initializer is what makes the entries when the library loads, so
// removing it would leave these types unregistered.
[[maybe_unused]] const bool g_ctrlElementKindsEntered = EnterCtrlElementKinds();

}  // namespace
