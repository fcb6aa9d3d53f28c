// The standard command ids and messages of document programs.
#pragma once

#include "platform/win/types.h"

#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141

// The control id of a frame's first view.
#define AFX_IDW_PANE_FIRST 0xE900

// Sent to a frame's descendants when its document is first shown.
#define WM_INITIALUPDATE 0x0364
