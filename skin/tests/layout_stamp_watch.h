// Watches the element definitions of a window's instance tree across an
// operation: every definition still there whose placing fields (sides,
// sizes, auto sizes, alignments, paddings, index, visibility, display area,
// part, template mark and their set-bits) changed must have moved its layout
// stamp, or a layout plan kept across the operation would place it where it
// was. Definitions made during the operation carry new stamps anyway.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"

class LayoutStampWatch {
 public:
  explicit LayoutStampWatch(CQVSDrawElementInstContainer& root) : m_before(Take(root)) {}

  // Of the definitions found before and after: how many changed their placing
  // fields, and the names of those that did without moving their stamp.
  struct Result {
    int changed = 0;
    std::vector<std::wstring> unstamped;
  };
  Result Check(CQVSDrawElementInstContainer& root) const {
    Result result;
    for (const auto& [def, now] : Take(root)) {
      const auto before = m_before.find(def);
      if (before == m_before.end() || before->second.fields == now.fields) continue;
      ++result.changed;
      if (before->second.stamp == now.stamp) result.unstamped.push_back(now.name);
    }
    return result;
  }

 private:
  struct Seen {
    ULONGLONG stamp;
    std::vector<long long> fields;
    std::wstring name;
  };
  using Snapshot = std::map<const CQVSDrawElement*, Seen>;

  static void Add(std::vector<long long>& fields, const CQVSPosValue& p) {
    fields.insert(fields.end(), {p.m_side, p.m_offset, p.m_scaled});
    for (const wchar_t* c = p.m_strRef.GetString(); *c; ++c) fields.push_back(*c);
    fields.push_back(-1);
  }
  static std::vector<long long> Fields(const CQVSDrawElement& d) {
    constexpr ULONGLONG kPlacing = 0x4 | 0xFF0 | 0x3000 | 0x4000;
    std::vector<long long> f{static_cast<long long>(d.m_ullBits & kPlacing),
                             d.m_nIndex,
                             d.m_bVisible,
                             d.m_width.m_value,
                             d.m_width.m_scaled,
                             d.m_height.m_value,
                             d.m_height.m_scaled,
                             d.m_bAutoWidth,
                             d.m_bAutoHeight,
                             d.m_nHorzAlign,
                             d.m_nVertAlign,
                             d.m_bTemplate,
                             d.m_nDispArea,
                             d.m_leftPadding.m_scaled,
                             d.m_topPadding.m_scaled,
                             d.m_rightPadding.m_scaled,
                             d.m_bottomPadding.m_scaled};
    for (const CQVSPosValue* p : {&d.m_left, &d.m_top, &d.m_right, &d.m_bottom}) Add(f, *p);
    for (const wchar_t* c = d.m_strCtlPart.GetString(); *c; ++c) f.push_back(*c);
    return f;
  }
  static void Walk(CQVSDrawElementInstContainer& container, Snapshot& out) {
    for (CQVListNode* n = container.List(QVS_LIST_CHILD).GetHead(); n; n = n->GetNext()) {
      CQVSDrawElementInst* inst = CQVSDrawElementInstPos::FromNode(n);
      if (const CQVSDrawElement* def = inst->GetDefinition())
        out[def] = Seen{def->GetLayoutStamp(), Fields(*def), inst->GetName()};
      if (auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(inst)) Walk(group->Children(), out);
    }
  }
  static Snapshot Take(CQVSDrawElementInstContainer& root) {
    Snapshot snapshot;
    Walk(root, snapshot);
    return snapshot;
  }

  Snapshot m_before;
};
