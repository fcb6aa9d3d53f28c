// What an image download brought: the body is the file unless it is a JSON
// document, which is then the cloud's answer in place of the file. Shared by
// the product image, stored product image and business logo downloads.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CTransfer;

// 0: not JSON, the file arrived. A JSON object with a non-zero "errCode": the
// code converted for the task's user, ftError "[%u]%s", an error line and the
// display line displayFormat (its "%s" takes ftError). Any other JSON: 1.
DWORD PelkCheckImageReply(CTransfer& task, const char* body, LONG length, LPCWSTR cls, LPCSTR function,
                          LPCWSTR displayFormat);

// Image addresses from the cloud are fetched over the web only: never a local
// file or another protocol libcurl would take.
bool PelkIsWebAddress(LPCWSTR url);
