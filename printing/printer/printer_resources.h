// The printer program's resources: the document string, the main menu and the
// view's edit menu, the texts of its boxes and bars, and its profile names.
#pragma once

#include "platform/afx/win/document_commands.h"
#include "platform/win/types.h"

#define IDR_MAINFRAME 128
#define IDR_POPUP_EDIT 119
#define IDS_PAGE_COUNT_PANE 61446
#define AFX_IDS_IDLEMESSAGE 0xE001

#ifndef ID_EDIT_CUT
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#endif

// Where the application look is kept: the profile of the program under this key.
constexpr wchar_t kProfileKey[] = L"应用程序向导生成的本地应用程序";
constexpr wchar_t kProfileSection[] = L"Settings";
constexpr wchar_t kProfileLook[] = L"ApplicationLook";

// Registers the resources with the module (the program's own); once is enough.
void RegisterPrinterResources(HMODULE hModule);
