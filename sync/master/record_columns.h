// The column tables of the user and business rows that the sync library reads and
// writes, in one include.
#pragma once

#include "data/records/business_columns.h"
#include "data/records/user_columns.h"
#include "platform/win/types.h"
