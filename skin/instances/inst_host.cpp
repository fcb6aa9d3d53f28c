// The hover pass marker and the window floor's answers for the instance trees.
#include "skin/instances/inst_host.h"

int CQVSInstHost::s_nHoverPass = 0;

namespace {

QVSHOSTHOOKS g_hooks{};

}  // namespace

void QvsSetHostHooks(const QVSHOSTHOOKS& hooks) { g_hooks = hooks; }

BOOL QvsIsLiveHost(UINT id, const CQVSInstHost* host) {
  return g_hooks.isLive != nullptr ? g_hooks.isLive(id, host) : TRUE;
}

void QvsInstanceGone(const CQVSDrawElementInst* instance) {
  if (g_hooks.instanceGone != nullptr) g_hooks.instanceGone(instance);
}
