// What a link button may open. Skins come from packages, so a skin must not
// start programs: a link opens only with the default verb ("operation"
// empty or "open"), no "parameters" and no "directory", and its "file" must
// be an http, https or mailto URL or an existing, non-executable file inside
// the skin's own folder. Everything else is refused and logged; every launch
// is logged.
#pragma once

#include <string>

#include "platform/win/types.h"

class CQVSButtonInfoData;

// Why the link must not be opened (a short reason for the log), or null when
// it may; `target` receives what is handed to the shell (the URL, or the
// file's full path). `skinFolder` is the folder the skin was loaded from.
const wchar_t* QvsLinkRefusal(const CQVSButtonInfoData& link, const std::wstring& skinFolder,
                              std::wstring* target);

// Opens a safe link with the desktop's opener, window shown; refuses an
// unsafe one. Logged under `logObject` either way. The shell's answer (above
// 32 on success), or 0 when refused.
INT_PTR QvsOpenLink(const void* logObject, HWND owner, const CQVSButtonInfoData& link,
                    const std::wstring& skinFolder);
