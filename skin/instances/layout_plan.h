// The plan of a window's stacking pass: what the area rule reads of each
// child, resolved once from the definitions into a compact record (the edge
// and offset of each side, the sizes, what each axis does, the display area,
// whether the child follows its run), so that a pass over a thousand children
// reads an array and writes each area, instead of reading every definition
// again. The plan is kept while it holds: the same child list (its change
// count), the same stacking mode, and no definition changed (the layout
// generation, else each child's stamp).
#pragma once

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
  // by its own RealizeArea.
  void Run(CQVSDrawElementInstContainer& container, int mode, CQVSInstHost* proxy, HDC dc, RECT* update,
           const RECT* const references[2], const wchar_t* part);

 private:
  enum : unsigned char {
    kGeneral = 0x1,
    kWindowArea = 0x2,
    kShown = 0x4,
    kFollows = 0x8,
    kCentreX = 0x10,
    kCentreY = 0x20,
  };
  // Where each side of the area comes from: a value (an edge of the
  // reference, 0 to 3, or the running edge, 4) plus an offset. The rule's
  // size and hint are folded in; a centred axis keeps its sides as read and
  // is centred in the pass with its size.
  static constexpr unsigned char kRunningEdge = 4;
  struct Record {
    CQVSDrawElementInst* instance;
    int offset[4];  // left, top, right, bottom
    unsigned char source[4];
    unsigned char flags;
    int width, height;
  };

  // What a pass is given.
  struct Pass {
    CQVSInstHost* proxy;
    HDC dc;
    RECT* update;
    const RECT* const* references;
    const wchar_t* part;
  };

  bool Holds(const CQVList2& children, int mode);
  void Build(const CQVList2& children, int mode);
  static bool Fold(qvs_area::AxisRule rule, int size, Record* record, int nearSide, int farSide);
  template <int kMode>
  void Place(const CQVList2& children, const Pass& pass);
  [[gnu::noinline]] static void Centre(const Record& record, RECT* area);
  // The lines of an instance a pass reads and writes, asked for ahead.
  static void Prefetch(const CQVSDrawElementInst* instance) {
    __builtin_prefetch(&instance->m_rcArea, 1);
    __builtin_prefetch(&instance->m_bListened, 1);
  }
  // The rest of a pass whose visit inserted or removed a child: the list
  // walked from the node after `from`, each child placed by its own rule
  // (the plan is made again next time).
  [[gnu::noinline]] void PlaceRest(CQVSDrawElementInst* from, int chain, int mode, const Pass& pass,
                                   qvs_area::Bounds grown);

  std::vector<Record> m_records;
  std::vector<ULONGLONG> m_stamps;  // each child's definition stamp when resolved
  ULONGLONG m_generation = 0;       // the layout generation the stamps were last checked at
  unsigned m_listChanges = 0;
  int m_mode = 0;
  bool m_built = false;
};
