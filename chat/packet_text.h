// Small helpers shared by the packet classes' sources (not a public header).
#pragma once

// The message of a successful answer.
inline constexpr const char* ECP_SUCCESS_TEXT = "SUCCESS";

// Value constructors take C texts; a null one is taken as empty.
inline const char* ECPText(const char* text) { return text ? text : ""; }
