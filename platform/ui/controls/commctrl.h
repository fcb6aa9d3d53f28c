// The common controls: InitCommonControls and the classes
// "msctls_progress32", "msctls_trackbar32" and "tooltips_class32".
#pragma once

#include "platform/ui/window.h"
