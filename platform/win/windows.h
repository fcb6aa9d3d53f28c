// Everything of the Windows layer in one include, as the system's sources expect.
// Headers still being written elsewhere are picked up once they exist.
#pragma once

#include "platform/win/types.h"

#if __has_include("platform/win/cstring.h")
#include "platform/win/cstring.h"
#endif
#if __has_include("platform/win/format.h")
#include "platform/win/format.h"
#endif
#if __has_include("platform/win/codepage.h")
#include "platform/win/codepage.h"
#endif
#if __has_include("platform/win/tchar.h")
#include "platform/win/tchar.h"
#endif

#include "platform/win/handle.h"
#include "platform/win/message.h"
#include "platform/win/mmtimer.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

#if __has_include("platform/win/files.h")
#include "platform/win/files.h"
#endif
#if __has_include("platform/win/module.h")
#include "platform/win/module.h"
#endif
#if __has_include("platform/win/profile.h")
#include "platform/win/profile.h"
#endif
#if __has_include("platform/win/registry.h")
#include "platform/win/registry.h"
#endif
#if __has_include("platform/win/systime.h")
#include "platform/win/systime.h"
#endif
#if __has_include("platform/win/guid.h")
#include "platform/win/guid.h"
#endif
#include "platform/win/debug.h"
#if __has_include("platform/win/shell.h")
#include "platform/win/shell.h"
#endif
