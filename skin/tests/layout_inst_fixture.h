// Layout instances under the stand-in proxy of the element-instance tests:
// a layout made from a definition with the properties written, children of
// fixed sizes, and their areas after the layout placed them.
#pragma once

#include <string>
#include <vector>

#include "skin/elements/layout_elements.h"
#include "skin/instances/layout_instances.h"
#include "skin/tests/element_instance_fixture.h"

// One child: its size and, where not empty, its "index" and "visible".
struct LayoutChild {
  int width, height;
  const wchar_t* index = L"";
  const wchar_t* visible = L"";
};

class LayoutInstTest : public ElementInstanceTest {
 protected:
  // A layout instance of the definition kind, at the top of the tree.
  template <class Inst, class Def>
  Inst* MakeLayout(Props props) {
    auto* def = new Def(0, &set);
    def->SetNameText(L"layout");
    def->SetIdText(L"layout");
    for (const auto& [prop, value] : props)
      EXPECT_EQ(def->PutPropText(prop, value, L"API", nullptr), QVS_OK) << prop;
    defs.emplace_back(def);
    auto* inst = new Inst(def, nullptr, &ctrl, nullptr);
    made.push_back(inst);
    return inst;
  }
  CQVSDrawElementLineLearLayoutInst* Linear(Props props) {
    return MakeLayout<CQVSDrawElementLineLearLayoutInst, CQVSDrawElementLineLearLayout>(props);
  }
  CQVSDrawElementMutexLayoutInst* Mutex(Props props) {
    return MakeLayout<CQVSDrawElementMutexLayoutInst, CQVSDrawElementMutexLayout>(props);
  }
  CQVSDrawElementGridLayoutInst* Grid(Props props) {
    return MakeLayout<CQVSDrawElementGridLayoutInst, CQVSDrawElementGridLayout>(props);
  }
  // Children "c0", "c1", ... of the sizes, in order.
  std::vector<CQVSDrawElementInst*> Children(CQVSDrawElementGroupInst* layout,
                                             const std::vector<LayoutChild>& sizes) {
    std::vector<CQVSDrawElementInst*> children;
    for (const LayoutChild& c : sizes) {
      const std::wstring name = L"c" + std::to_wstring(children.size());
      const std::wstring width = std::to_wstring(c.width), height = std::to_wstring(c.height);
      Props props{{L"width", width.c_str()}, {L"height", height.c_str()}};
      if (*c.index) props.emplace_back(L"index", c.index);
      if (*c.visible) props.emplace_back(L"visible", c.visible);
      children.push_back(Make(name.c_str(), props, layout));
    }
    return children;
  }
  static std::vector<RECT> Areas(const std::vector<CQVSDrawElementInst*>& children) {
    std::vector<RECT> areas;
    for (CQVSDrawElementInst* child : children) areas.push_back(child->GetArea());
    return areas;
  }
  // The children placed in the area.
  std::vector<RECT> Place(CQVSDrawElementGroupInst* layout, const std::vector<CQVSDrawElementInst*>& children,
                          RECT area) {
    RECT update{};
    EXPECT_EQ(layout->RealizeChildArea(&proxy, nullptr, &update, &area, 0), QVS_OK);
    return Areas(children);
  }
};

inline std::string RectText(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}
inline std::string RectsText(const std::vector<RECT>& rects) {
  std::string s;
  for (const RECT& r : rects) s += RectText(r);
  return s;
}
