// The MFC-style facilities in one include.
#pragma once

#include "platform/win/oleauto.h"
#include "platform/win/windows.h"

#include "platform/afx/collections.h"
#include "platform/afx/diagnostics.h"
#include "platform/afx/module_state.h"
#include "platform/afx/object.h"
#include "platform/afx/string_array.h"
#include "platform/afx/variant.h"
