// The column tables of the member row, in one include.
#pragma once

#include "data/records/customer_columns.h"
#include "platform/win/types.h"
