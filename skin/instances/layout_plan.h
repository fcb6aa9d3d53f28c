// The plan of a window's stacking pass: what the area rule reads of each
// child, resolved once from the definitions into a compact record (the edge
// and offset of each side, the sizes, what each axis does, the display area,
// whether the child follows its run), so that a pass over a thousand children
// reads an array and writes each area, instead of reading every definition
// again. The plan is kept while it holds: the same child list (its change
// count), the same stacking mode, and no definition changed (the layout
// generation, else each child's stamp).
#pragma once

#include <functional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"
#include "skin/instances/area_rule.h"

class CQVList2;
class CQVSDrawElementInstContainer;
class CQVSInstHost;

class CQVSStackPlan {
 public:
  // Places the container's children stacked from an edge (mode 1 left, 2
  // right, 3 top, 4 bottom): a child of the previous one's "index" is placed
  // against the running edge. references: the rectangle of the client area
  // [0] and of the window [1] the children are measured from, by their
  // display area (null: each child finds its own); part: only the children
  // of that "ctlpart" (null or empty: all). A child the plan does not
  // resolve (another size rule, a part, a side naming an instance) is placed
  // by its own RealizeArea, with the DC dc gives (asked for then only).
  // True when the container's y list is known to be in order after the
  // pass, with no need to walk it: see YListSorted.
  bool Run(CQVSDrawElementInstContainer& container, int mode, CQVSInstHost* proxy,
           const std::function<HDC()>& dc, RECT* update, const RECT* const references[2],
           const wchar_t* part);
  // The y list was found in order (or sorted) after the last pass. When
  // that pass placed every child from its record and each child's top and
  // bottom come from edges of the references, the next pass that moves
  // those edges alike moves every top and bottom alike: the order holds.
  void YListSorted(const CQVSDrawElementInstContainer& container);

 private:
  enum : unsigned char {
    kGeneral = 0x1,
    kShown = 0x4,
    kFollows = 0x8,
    kCentreX = 0x10,
    kCentreY = 0x20,
  };
  // Where each side of the area comes from: one of the edges a pass starts
  // from (the client area's reference, 0 to 3, the window's, 4 to 7) or
  // the running edge (its bit in `running`), plus an offset. The rule's
  // size and hint are folded in; a centred axis keeps its sides as read and
  // is centred in the pass with its size. 32 bytes, two to a cache line.
  static constexpr unsigned char kWindowEdges = 4;
  static constexpr unsigned char kRunningEdge = 8;  // a source while the record is resolved
  struct Record {
    CQVSDrawElementInst* instance;
    int offset[4];  // left, top, right, bottom
    unsigned char source[4];
    unsigned char flags;
    unsigned char reference;  // the first of the reference's edges: 0 or kWindowEdges
    unsigned char running;    // bit s: side s starts from the running edge
  };
  // What each child was resolved from, beside its record: read only when
  // the layout generation moved or an axis is centred.
  struct Resolved {
    ULONGLONG stamp;  // the definition's stamp
    int width, height;
  };
  using Values = LONG[8];

  // What a pass is given.
  struct Pass {
    CQVSInstHost* proxy;
    const std::function<HDC()>* dc;
    RECT* update;
    const RECT* const* references;
    const wchar_t* part;
    unsigned char byRule;  // the flags of a record that its own rule places
  };
  // Where a pass stands between stretches of planned records.
  struct Walk {
    size_t k;  // the record at hand
    LONG chain;
    bool clean;  // see Place
    qvs_area::Bounds grown;
    RECT area;  // the area of a child whose listeners are to be told
  };
  enum class Stop : unsigned char { kEnd, kByRule, kTell };

  bool Holds(const CQVList2& children, int mode);
  void Build(const CQVList2& children, int mode);
  static bool Fold(qvs_area::AxisRule rule, int size, Record* record, int nearSide, int farSide);
  // Places the children; true when every one was placed from its record
  // and none emptied or told a listener (see YListSorted).
  template <int kMode>
  bool Place(const CQVList2& children, const Pass& pass, const Values& values);
  // Places planned records from walk.k on, without a call, up to the end,
  // to a record its own rule places (not placed) or to one whose listeners
  // are to be told of its new area (placed, not told).
  template <int kMode>
  [[gnu::noinline]] Stop Stretch(Walk& walk, const Values& values) const;
  void Centre(size_t k, RECT* area) const;
  // The rest of a pass whose visit inserted or removed a child: the list
  // walked from the node after `from`, each child placed by its own rule
  // (the plan is made again next time).
  [[gnu::noinline]] void PlaceRest(CQVSDrawElementInst* from, int chain, int mode, const Pass& pass,
                                   qvs_area::Bounds grown);
  // Whether the edges a y side reads moved alike since the y list was last sorted.
  bool YEdgesMovedAlike(const Values& values) const;

  std::vector<Record> m_records;
  std::vector<Resolved> m_resolved;
  ULONGLONG m_generation = 0;  // the layout generation the stamps were last checked at
  unsigned m_listChanges = 0;
  int m_mode = 0;
  bool m_built = false;
  // The edges the children's y sides read (bit i: value i), and whether the
  // plan places every child's top and bottom from those edges alone.
  unsigned m_yEdges = 0;
  bool m_yFromEdges = false;
  // The last pass: whether it placed every child from its record with
  // nothing emptied and no listener told, and the values it started from.
  bool m_passClean = false;
  Values m_passValues = {};
  // The y list in order after a clean pass that started from these values,
  // and the list's change count then.
  bool m_ySorted = false;
  unsigned m_yChanges = 0;
  Values m_yValues = {};
};
