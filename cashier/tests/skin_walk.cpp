/*
 * Reads what a skinned window contains, by walking its window tree and, inside each skinned
 * window, the engine's tree of element instances. ForEachElement joins the two walks: it finds the
 * proxy of each window and hands its elements to VisitChildren, which recurses into groups.
 * SentCommands and ControlElements include hidden elements, while ForEachShownElement leaves them
 * out. FindPath and ShownPath look up one element by path, and the remaining functions deal with
 * plain windows. Rectangles are reported in screen coordinates, so those from different windows
 * can be compared.
 */
#include "cashier/tests/skin_walk.h"

#include <vector>

#include "skin/ctrlskins/menu_skin_item.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_values.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

namespace cashier::skin_tests {

namespace {

// The window and its descendants, parents first.
std::vector<HWND> WindowAndDescendants(HWND window) {
  std::vector<HWND> all{window};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

void VisitChildren(CQVSDrawElementInstContainer& children, CQVSWndPxy* proxy, HWND owner, bool shownOnly,
                   const std::function<void(const ShownElement&)>& visit) {
  for (CQVListNode* n = children.List(QVS_LIST_CHILD).GetHead(); n != nullptr; n = n->GetNext()) {
    CQVSDrawElementInst* instance = CQVSDrawElementInstPos::FromNode(n);
    // Skipping a hidden group also skips everything inside it, whatever its children say of
    // themselves.
    if (shownOnly && !instance->IsVisible()) continue;
    RECT screen = instance->GetArea();
    proxy->SkinToScreen(&screen);
    // A group is visited before its children, and they are visited in list order.
    visit(ShownElement{instance, owner, screen});
    if (auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(instance))
      VisitChildren(group->Children(), proxy, owner, shownOnly, visit);
  }
}

void ForEachElement(HWND window, bool shownOnly, const std::function<void(const ShownElement&)>& visit) {
  for (HWND hwnd : WindowAndDescendants(window)) {
    // The window asked about is walked even when it is hidden itself; only its descendants must be
    // visible.
    if (shownOnly && hwnd != window && !IsWindowVisible(hwnd)) continue;
    CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(hwnd);
    // Windows without a skin have no elements, but their own descendants still get their turn,
    // since the list is flat.
    if (proxy == nullptr || proxy->GetInstance() == nullptr) continue;
    VisitChildren(*proxy->GetInstance(), proxy, hwnd, shownOnly, visit);
  }
}

// Resolves a command written as text: first as a command name defined in the set, then as the
// number QvsLeadingInt reads from it. Zero means no command, and callers leave it out.
int CommandText(CQVSSet* set, const CQVString& command) {
  if (command.IsEmpty()) return 0;
  if (DWORD id = set->FindCmdId(command.GetString()))
    if (auto* res = dynamic_cast<CQVSResCmd*>(set->FindObject(id))) return res->m_nCode;
  return QvsLeadingInt(command.GetString());
}

// Adds the commands of the items and of their submenus at every depth; an empty submenu ends the
// recursion.
void MenuCommands(CQVSSet* set, const CQVList2& items, std::set<int>* out) {
  for (CQVListNode* n = items.GetHead(); n != nullptr; n = n->GetNext()) {
    const auto* item = static_cast<const CQVSMenuItemInfo*>(n);
    if (int id = CommandText(set, item->m_strCommand)) out->insert(id);
    MenuCommands(set, item->m_subItems, out);
  }
}

bool IsButtonWindow(HWND hwnd) {
  // A class name too long for the buffer is cut to 31 characters, which cannot equal either short
  // name.
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  return wcscmp(name, L"QVS_BUTTON") == 0 || _wcsicmp(name, L"Button") == 0;
}

}  // namespace

void ForEachShownElement(HWND window, const std::function<void(const ShownElement&)>& visit) {
  ForEachElement(window, true, visit);
}

int CommandOf(CQVSDrawElementInst* instance) {
  CQVSDrawElement* def = instance->GetDefinition();
  return def != nullptr ? def->GetCmdId(nullptr) : 0;
}

// Gathers ids from three sources: element definitions, button windows below the window, and the
// named menus. The set merges duplicates, so a command sent from two places counts once.
std::set<int> SentCommands(void* skin, HWND window, std::span<const wchar_t* const> menus) {
  std::set<int> sent;
  // Hidden elements count too, because they may be shown later and send their command then.
  ForEachElement(window, false, [&](const ShownElement& e) {
    if (int id = CommandOf(e.instance)) sent.insert(id);
  });
  for (HWND hwnd : WindowAndDescendants(window))
    if (hwnd != window && IsButtonWindow(hwnd)) sent.insert(GetDlgCtrlID(hwnd));
  auto* set = static_cast<CQVSSet*>(skin);
  for (const wchar_t* name : menus)
    if (CQVSResMenu* menu = set != nullptr ? set->FindMenu(name) : nullptr) {
      for (const auto& item : menu->m_items) {
        if (int id = CommandText(set, item->m_strCommand)) sent.insert(id);
        MenuCommands(set, item->m_subItems, &sent);
      }
    }
  return sent;
}

std::vector<ControlElement> ControlElements(HWND window) {
  constexpr ULONGLONG kWndIdSet = 0x2;
  std::vector<ControlElement> found;
  ForEachElement(window, false, [&](const ShownElement& e) {
    const auto* def = dynamic_cast<CQVSDrawElementCtrl*>(e.instance->GetDefinition());
    // Only definitions whose id bit is set are listed: bits 0x3 pass, 0x1 does not. Without the
    // bit, m_nWndId is not taken as an id.
    if (def != nullptr && (def->m_ullCtrlBits & kWndIdSet) != 0)
      found.push_back(ControlElement{def->m_nWndId, def->m_bCreate != 0});
  });
  return found;
}

// Searches only the window's own elements, not those of its child windows. Null covers both an
// unskinned window and an unknown path.
CQVSDrawElementInst* FindPath(HWND window, const wchar_t* path) {
  CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(window);
  return proxy != nullptr && proxy->GetInstance() != nullptr ? proxy->GetInstance()->FindInstance(path)
                                                             : nullptr;
}

std::optional<RECT> ShownPath(HWND window, const wchar_t* path) {
  CQVSDrawElementInst* instance = FindPath(window, path);
  if (instance == nullptr) return std::nullopt;
  // An element can be visible itself and still sit in a hidden group, so each parent is checked up
  // to the top.
  for (CQVSDrawElementInst* i = instance; i != nullptr; i = i->GetParent())
    if (!i->IsVisible()) return std::nullopt;
  RECT screen = instance->GetArea();
  // The proxy exists here, because FindPath has already found an instance through it.
  g_qvsWndMang.FindPxy(window)->SkinToScreen(&screen);
  return screen;
}

// Looks at descendants of any depth and returns the first with the id, or null.
HWND FindControl(HWND window, int id) {
  std::pair<int, HWND> search{id, nullptr};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM p) {
        auto* s = reinterpret_cast<std::pair<int, HWND>*>(p);
        if (GetDlgCtrlID(child) != s->first) return TRUE;
        s->second = child;
        // FALSE ends the enumeration, so a later window with the same id does not replace the
        // match.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

std::vector<HWND> ShownChildren(HWND parent) {
  std::vector<HWND> children;
  // Goes through direct children only, from the top of the z-order down.
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c)) children.push_back(c);
  return children;
}

// Visits parents before their children. IsWindowVisible also requires visible ancestors, so
// nothing is visited below a hidden window.
void ForEachShownWindow(HWND window, const std::function<void(HWND)>& visit) {
  for (HWND child : ShownChildren(window)) {
    visit(child);
    ForEachShownWindow(child, visit);
  }
}

RECT ScreenRect(HWND hwnd) {
  // Stays all zero if the window no longer exists and the call fails.
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

}  // namespace cashier::skin_tests
