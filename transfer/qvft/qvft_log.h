// Log lines of the file-transfer library: module "chatlib", a class tag and
// the function's name as "Class::Method".
#pragma once

#include "runtime/zul_log.h"

#define QVFT_MODULE "chatlib"

#define QVFT_LOG(level, cls, function, ...) \
  zul_log_output(level, QVFT_MODULE, cls, nullptr, function, __LINE__, __VA_ARGS__)

// A trace pair: the entry line now, "OUT" at the end of the scope.
#define QVFT_TRACE(cls, function, ...) \
  CZulMethodLog qvftTrace_('i', QVFT_MODULE, cls, nullptr, function, __LINE__, __VA_ARGS__)

// Secrets (tokens, passwords) are logged as this text when they are set.
inline const char* QvftMask(const char* secret) { return secret != nullptr && *secret != '\0' ? "***" : ""; }

#include <string>

// The URL with the value of its "access_token" query parameter masked, for
// log lines and task files.
std::string QvftMaskUrl(const std::string& url);
