// Resources of dialogs, strings, menus and images are looked up first in the
// module AfxSetResourceHandle names; the window layer asks through this hook.
#include "platform/afx/module_state.h"
#include "platform/ui/controls/resource_images.h"

namespace {

[[maybe_unused]] const bool g_resourceHookSet = [] {
  ui::SetResourceHandleHook(&AfxGetResourceHandle);
  return true;
}();

}  // namespace
