/*
 * Measures a placed skin window and turns what breaks the layout rules into Breach records.
 * CheckLayout runs the four checks here plus CheckLayerControls, joins their results and drops
 * repeats. They read live windows and elements, so the window has to be shown and laid out when
 * they run; hidden parts are mostly passed over. CheckTexts also needs the runs journalled while
 * the window was painted: it pairs them with the elements gathered by ShownTexts and moves them to
 * screen coordinates. No state is kept between calls.
 */
#include "cashier/tests/layout_checks.h"

#include <optional>
#include <set>
#include <utility>

#include "cashier/tests/layer_control_checks.h"
#include "cashier/tests/skin_walk.h"
#include "skin/elements/draw_elements.h"
#include "skin/instances/element_instance.h"
#include "skin/instances/simple_instances.h"
#include "skin/model/skin_resources.h"

namespace cashier::skin_tests {

namespace {

std::string Box(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// Shared edges count as inside: in a window from 0 to 1024 a right edge at 1024 passes and one at
// 1025 does not. Both rectangles must be in the same coordinates.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The em height in pixels of a font (null: the DC's default font).
int FontPixels(HFONT font) {
  LOGFONTW lf{};
  // A negative lfHeight is the em height itself. A positive one is the cell height, so that case
  // falls through to measuring, as does a null font.
  if (font != nullptr && GetObjectW(font, sizeof(lf), &lf) != 0 && lf.lfHeight < 0) return -lf.lfHeight;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  if (old != nullptr) SelectObject(dc, old);
  DeleteDC(dc);
  // The cell height less its internal leading is the em height: 19 less 3 gives 16, the same
  // measure as lfHeight -16.
  return tm.tmHeight - tm.tmInternalLeading;
}

// A text element as shown: its text, the box it draws into, its font.
struct ShownText {
  std::wstring text;
  std::wstring name;
  RECT box;    // inside the paddings, screen coordinates
  RECT local;  // the same in the coordinates of the window that draws it
  // Owned by the font resource, so nothing here deletes it. Null makes FontPixels and NaturalSize
  // measure with the DC's default font.
  HFONT font;
  bool ellipsis;
  bool multiline;
  bool fitfont;  // a line too wide is drawn in a smaller size of its font
};

std::vector<ShownText> ShownTexts(HWND window) {
  std::vector<ShownText> texts;
  ForEachShownElement(window, [&](const ShownElement& e) {
    auto* text = dynamic_cast<CQVSDrawElementTextInst*>(e.instance);
    // Text and flags come from two objects: the instance holds the current content, its definition
    // the paddings, font and drawing flags. Elements that are not texts end here with a null def.
    auto* def = text != nullptr ? dynamic_cast<CQVSDrawElementText*>(text->GetDefinition()) : nullptr;
    if (def == nullptr) return;
    CQVString content;
    text->GetText(&content, nullptr);
    if (content.IsEmpty()) return;
    // Applied alike to the screen and the local rectangle, so the two differ by a plain shift,
    // which CheckTexts relies on to move runs to the screen.
    auto padded = [def](RECT r) {
      r.left += def->m_leftPadding.m_scaled;
      r.right -= def->m_rightPadding.m_scaled;
      r.top += def->m_topPadding.m_scaled;
      r.bottom -= def->m_bottomPadding.m_scaled;
      return r;
    };
    CQVSResFont* font = def->GetFontRes();
    texts.push_back(ShownText{content.GetString(), text->GetName(), padded(e.screen), padded(text->GetArea()),
                              font != nullptr ? font->GetHFont(nullptr) : nullptr, def->m_bEllipsis != 0,
                              def->m_bMultiline != 0, def->m_bFitFont != 0});
  });
  return texts;
}

// The size a text takes in its font, before any ellipsis.
SIZE NaturalSize(const ShownText& t) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = t.font != nullptr ? SelectObject(dc, t.font) : nullptr;
  // The box's width matters to a multiline text, which wraps at it and grows downwards. A single
  // line ignores it and reports its full width.
  RECT r{0, 0, t.box.right - t.box.left, 0};
  DrawTextW(dc, t.text.c_str(), -1, &r, DT_CALCRECT | (t.multiline ? DT_WORDBREAK : DT_SINGLELINE));
  if (old != nullptr) SelectObject(dc, old);
  DeleteDC(dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

bool IsPushButton(HWND hwnd) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  // The low four bits hold the button type, which leaves out check boxes, radio buttons and group
  // boxes. BS_PUSHBUTTON is 0, so the style proves nothing without the class name.
  const LONG type = GetWindowLongW(hwnd, GWL_STYLE) & 0xF;
  return (wcscmp(name, L"QVS_BUTTON") == 0 || _wcsicmp(name, L"Button") == 0) &&
         (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

std::string TextName(const std::wstring& text) { return "\"" + Narrow(text) + "\""; }

}  // namespace

Breaches CheckInside(const PlacedWindow& w) {
  Breaches found;
  const RECT window = ScreenRect(w.hwnd);
  std::set<int> controls(w.ids.controls.begin(), w.ids.controls.end());
  std::set<int> placed;
  for (const skin_ids::PlacedControl& p : w.ids.placed) placed.insert(p.id);
  // The sets merge ids listed both as controls and as placed, so a control is judged once.
  controls.insert(placed.begin(), placed.end());
  for (int id : controls) {
    HWND control = FindControl(w.hwnd, id);
    if (control == nullptr && placed.contains(id))  // its stand-in could not be made
      found.push_back({w.ids.name, w.size, "placed control " + std::to_string(id) + " missing"});
    // A control that is absent without being a placed one, or is hidden, is no breach.
    if (control == nullptr || !IsWindowVisible(control)) continue;
    const RECT r = ScreenRect(control);
    if (!Inside(r, window))
      found.push_back(
          {w.ids.name, w.size,
           "control " + std::to_string(id) + " at " + Box(r) + " outside the window " + Box(window)});
  }
  std::set<std::wstring> paths(w.ids.elements.begin(), w.ids.elements.end());
  paths.insert(w.ids.keypad.begin(), w.ids.keypad.end());
  for (const std::wstring& path : paths) {
    const std::optional<RECT> r = ShownPath(w.hwnd, path.c_str());
    if (r && !IsRectEmpty(&*r) && !Inside(*r, window))
      found.push_back(
          {w.ids.name, w.size,
           "element \"" + Narrow(path) + "\" at " + Box(*r) + " outside the window " + Box(window)});
  }
  return found;
}

Breaches CheckOverlaps(const PlacedWindow& w) {
  Breaches found;
  auto compare = [&](HWND parent) {
    const std::vector<HWND> children = ShownChildren(parent);
    for (size_t i = 0; i < children.size(); ++i)
      for (size_t j = i + 1; j < children.size(); ++j) {
        RECT a = ScreenRect(children[i]), b = ScreenRect(children[j]), both{};
        // Rectangles that merely touch do not intersect: one ending at x=100 and one starting at
        // 100 pass.
        if (IntersectRect(&both, &a, &b))
          found.push_back({w.ids.name, w.size,
                           "controls " + std::to_string(GetDlgCtrlID(children[i])) + " " + Box(a) + " and " +
                               std::to_string(GetDlgCtrlID(children[j])) + " " + Box(b) + " overlap"});
      }
  };
  compare(w.hwnd);
  // Siblings are compared within one parent at a time, since a child naturally lies over its own
  // parent.
  ForEachShownWindow(w.hwnd, compare);
  return found;
}

Breaches CheckTexts(const PlacedWindow& w) {
  Breaches found;
  auto breach = [&](const std::string& what) { found.push_back({w.ids.name, w.size, what}); };
  const std::vector<ShownText> texts = ShownTexts(w.hwnd);
  for (const ShownText& t : texts) {
    const int pixels = FontPixels(t.font);
    if (pixels < kMinTextPixels)
      breach("text " + TextName(t.text) + " of " + Narrow(t.name) + " is " + std::to_string(pixels) + " px");
    const SIZE natural = NaturalSize(t);
    const int room = t.box.right - t.box.left;
    if (t.fitfont && !t.multiline && natural.cx > room) {
      // Shrunk in proportion to fit; it must stay readable.
      if (const int fitted = pixels * room / natural.cx; fitted < kMinTextPixels)
        breach("text " + TextName(t.text) + " of " + Narrow(t.name) + " shrinks to " +
               std::to_string(fitted) + " px in its box " + Box(t.box));
      // A shrunk text is not cut short, so the ellipsis rule below must not see it.
      continue;
    }
    if (t.ellipsis && natural.cx > room)
      breach("text " + TextName(t.text) + " of " + Narrow(t.name) + " needs " + std::to_string(natural.cx) +
             " px, its box " + Box(t.box) + " is cut short");
  }
  ForEachShownWindow(w.hwnd, [&](HWND control) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    // A control that reports no font of its own is not judged.
    if (font == nullptr) return;
    if (const int pixels = FontPixels(font); pixels < kMinTextPixels)
      breach("control " + std::to_string(GetDlgCtrlID(control)) + " writes in " + std::to_string(pixels) +
             " px");
  });
  // Skinned windows draw their texts into memory first, in their own
  // coordinates: a run belongs to the text element of the same words whose
  // box it touches there. Runs drawn on a window's surface are the layer's
  // controls' (list headers and rows, pickers), no element's.
  // Each element's run on the screen, to find texts drawn over each other.
  std::vector<std::pair<const ShownText*, RECT>> drawn;
  for (const gdi::TextRun& run : w.runs) {
    if (run.target != nullptr) continue;
    for (const ShownText& t : texts) {
      RECT both{};
      // The words must match exactly, so a run holding just part of a text, such as one line of a
      // wrapped one, is paired with no element.
      if (t.text != run.text || !IntersectRect(&both, &t.local, &run.rect)) continue;
      RECT screen = run.rect;
      // With the box at x=300 on the screen and at 20 in its window, a run at 25 moves by 280 to
      // 305.
      OffsetRect(&screen, t.box.left - t.local.left, t.box.top - t.local.top);
      // The pointer stays valid because texts is const and outlives drawn. It also serves as the
      // element's identity in the comparison below.
      drawn.emplace_back(&t, screen);
      if (Inside(run.rect, t.local)) continue;
      breach("text " + TextName(run.text) + " drawn " + std::to_string(run.rect.right - run.rect.left) + "x" +
             std::to_string(run.rect.bottom - run.rect.top) + " is cut by its element " + Narrow(t.name) +
             " " + Box(t.box));
      // One run gives at most one cut breach.
      break;
    }
  }
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      RECT both{};
      // Runs of one element may cover each other, as when it is painted in several passes.
      // Comparing pointers rather than words still catches two elements that show the same text.
      if (drawn[i].first == drawn[j].first || !IntersectRect(&both, &drawn[i].second, &drawn[j].second))
        continue;
      breach("text " + TextName(drawn[i].first->text) + " of " + Narrow(drawn[i].first->name) + " and " +
             TextName(drawn[j].first->text) + " of " + Narrow(drawn[j].first->name) +
             " are drawn over each other");
    }
  return found;
}

Breaches CheckTouchSizes(const PlacedWindow& w) {
  Breaches found;
  std::set<std::wstring> keys(w.ids.keypad.begin(), w.ids.keypad.end());
  std::set<CQVSDrawElementInst*> keyInstances;
  for (const std::wstring& key : keys) {
    // Remembered so that the button pass below skips the keys: a key 50 px high is reported once,
    // under the stricter key rule.
    keyInstances.insert(FindPath(w.hwnd, key.c_str()));
    const std::optional<RECT> r = ShownPath(w.hwnd, key.c_str());
    if (r && (r->right - r->left < kMinKeySide || r->bottom - r->top < kMinKeySide))
      found.push_back({w.ids.name, w.size,
                       "keypad key \"" + Narrow(key) + "\" is " + std::to_string(r->right - r->left) + "x" +
                           std::to_string(r->bottom - r->top)});
  }
  ForEachShownElement(w.hwnd, [&](const ShownElement& e) {
    const int height = e.screen.bottom - e.screen.top;
    // An element without a command is no button, and an empty rectangle has no size to judge.
    if (CommandOf(e.instance) == 0 || keyInstances.contains(e.instance) || IsRectEmpty(&e.screen) ||
        height >= kMinButtonHeight)
      return;
    found.push_back({w.ids.name, w.size,
                     "button " + Narrow(e.instance->GetName()) + " (command " +
                         std::to_string(CommandOf(e.instance)) + ") is " + std::to_string(height) +
                         " px high"});
  });
  ForEachShownWindow(w.hwnd, [&](HWND control) {
    const RECT r = ScreenRect(control);
    // Controls of the window are held to the same height as skin buttons; width is not checked for
    // either.
    if (IsPushButton(control) && r.bottom - r.top < kMinButtonHeight)
      found.push_back({w.ids.name, w.size,
                       "button " + std::to_string(GetDlgCtrlID(control)) + " is " +
                           std::to_string(r.bottom - r.top) + " px high"});
  });
  return found;
}

Breaches CheckLayout(const PlacedWindow& w) {
  Breaches found;
  // The list deduces its type from its entries, so a check added here needs the same signature.
  for (auto check : {CheckInside, CheckOverlaps, CheckTexts, CheckTouchSizes, CheckLayerControls})
    Append(&found, check(w));
  // A text or button drawn in several passes is one fault.
  std::set<std::string> seen;
  // insert reports false for wording already seen, which erases the repeat. Wording alone decides:
  // two elements with the same name, command and height also merge into one breach.
  std::erase_if(found, [&](const Breach& b) { return !seen.insert(b.what).second; });
  return found;
}

}  // namespace cashier::skin_tests
