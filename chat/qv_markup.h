// The XML kit of the chat contents: the platform's markup cursor over 8-bit
// (UTF-8) texts.
#pragma once

#include "platform/xml/markup.h"

class CQVMarkup : public CMarkupA {};
