// The rows of the update state file "upc.ini", shared by the update client
// library and the updater.
#pragma once

#include "platform/win/types.h"

namespace upc {

enum { INI_TYPE_INT = 0, INI_TYPE_TEXT = 1, INI_TYPE_BOOL = 2 };

// One key: a text row's default is defText; rows without one (numbers, and
// the two text rows that carry a number) default to defInt. Neither program
// consults flag or the range.
struct INI_ITEM {
  LPCWSTR section;
  LPCWSTR key;
  int type;
  int flag;
  LPCWSTR defText;
  LONG defInt;
  LONG min;
  LONG max;
};

enum {
  UPC_SYS_BUILDNUMBER = 0,
  UPC_SYS_VERSION,
  UPC_SYS_UPDATEBYINSTALLER,
  UPC_SYS_ISUP,
  UPC_SYS_APPN,
  UPC_SYS_ISEXECMAIN,
  UPC_SYS_MAIN,
  UPC_SYS_PARAM,
  UPC_SYS_TPS,
  UPC_SYS_FILES,
  UPC_SYS_EXECS,
  UPC_LATEST_UPDATEURL,
  UPC_LATEST_BUILDNUMBER,
  UPC_LATEST_VERSION,
  UPC_LATEST_DATE,
  UPC_INSTALL_URL,
  UPC_INSTALL_FILENAME,
  UPC_INSTALL_PATH,
  UPC_INSTALL_ISDOWNLOAD,
  // The installer's SHA-256 from the description, kept with the install keys.
  UPC_INSTALL_SHA256,
  UPC_INI_COUNT
};

extern const INI_ITEM UPC_INI[UPC_INI_COUNT];

}  // namespace upc
