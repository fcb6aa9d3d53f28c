// The constructors of the windowless control kinds, by control skin type id.
#include "skin/wndless/wndless_kinds.h"

#include <initializer_list>

#include "skin/window/ctrl_classes.h"
#include "skin/wndless/tree_less.h"

namespace {

struct WndlessKind {
  int type;
  QvsWndlessFactory factory;
};

}  // namespace

void QvsRegisterWndlessKinds() {
  // One row per kind: 50 button, 69 list, 73 progress bar, 85 tab strip, 87 tool bar, 91 tree.
  for (const WndlessKind& kind : std::initializer_list<WndlessKind>{
           {91, &CQVSTreeLess::CreateWndless},
       }) {
    if (QvsFindWndlessFactory(kind.type) == nullptr) QvsSetWndlessFactory(kind.type, kind.factory);
  }
}
