// A table view that reaches into order entry, beside it on one floor.
#pragma once

#include "cashier/order/lines.h"
