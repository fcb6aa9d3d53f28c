// The constructors of the windowless control kinds, by control skin type id.
#include "skin/windowless/windowless_kinds.h"

#include <initializer_list>

#include "skin/window/ctrl_classes.h"
#include "skin/windowless/button_less.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/progress_less.h"
#include "skin/windowless/tab_less.h"
#include "skin/windowless/toolbar_less.h"
#include "skin/windowless/tree_less.h"

namespace {

struct WndlessKind {
  int type;
  QvsWndlessFactory factory;
};

// Entered when the library loads; the engine runs it at every start.
[[maybe_unused]] const bool g_kindsEntered = (QvsAddKindRegistrar(&QvsRegisterWndlessKinds), true);

}  // namespace

void QvsRegisterWndlessKinds() {
  // One row per kind, by the type id of its control skin.
  for (const WndlessKind& kind : std::initializer_list<WndlessKind>{
           {50, &CQVSButtonLess::CreateCtrl},
           {QVS_TYPE_LISTLESS, &CQVSListLess::CreateCtrl},
           {73, &CQVSProgressLess::CreateCtrl},
           {QVS_TYPE_TABLESS, &CQVSTabLess::CreateCtrl},
           {QVS_TYPE_TOOLLESS, &CQVSToolLess::CreateCtrl},
           {91, &CQVSTreeLess::CreateCtrl},
       }) {
    if (QvsFindWndlessFactory(kind.type) == nullptr) QvsSetWndlessFactory(kind.type, kind.factory);
  }
}
