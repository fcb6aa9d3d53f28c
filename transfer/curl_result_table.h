// libcurl codes to shared result codes and error texts.
#pragma once

#include "platform/win/types.h"

struct tagCURL_RESULT {
  int nCurlCode;
  DWORD dwResult;
  LPCWSTR lpszText;  // empty for the rows without text
};

constexpr int kCurlResultRows = 94;

// The row of a code, null for a code outside the table (negative or above 93).
const tagCURL_RESULT* PelkCurlResult(int code);
