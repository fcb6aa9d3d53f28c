// Everything of the Windows layer in one include, as the system's sources expect.
#pragma once

#include "platform/win/types.h"

#include "platform/win/geometry.h"
#include "platform/win/mul_div.h"

#include "platform/win/codepage.h"
#include "platform/win/cstring.h"
#include "platform/win/format.h"
#include "platform/win/tchar.h"

#include "platform/win/handle.h"
#include "platform/win/message.h"
#include "platform/win/mmtimer.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

#include "platform/win/debug.h"
#include "platform/win/files.h"
#include "platform/win/guid.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "platform/win/resources.h"
#include "platform/win/shell.h"
#include "platform/win/systime.h"
