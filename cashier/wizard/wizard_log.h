// The wizard's log lines: tag "CDlgInitWizard", the wizard as the object.
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define WIZARD_LOG(level, function, ...) \
  __LogOutputA(level, L"CDlgInitWizard", this, function, __LINE__, __VA_ARGS__)
// Entry and "OUT" lines of one method.
#define WIZARD_SCOPE(function, ...) \
  CMethodLog wizardScope_('i', L"CDlgInitWizard", this, function, __LINE__, __VA_ARGS__)
