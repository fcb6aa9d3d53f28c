// The texts of a member's card shared by the card list and the card detail.
#pragma once

#include "data/records/customer_card.h"
#include "platform/win/cstring.h"

// "%d/%d": the uses so far of the uses allowed (at least 1).
CString PelkCardUseCount(const CCustomerCard& card);
// "%s - %s": the first and last day of use, each "%Y/%m/%d" in local time.
CString PelkCardDuration(const CCustomerCard& card);
