// The signed-in session as the till's windows read it: the business, station,
// cashier and salesperson that the runtime manager holds, the one source of
// them (the main window loads them and logs the salesperson in and out; the
// order book reads the same records). A record the runtime manager lacks
// reads as an empty one (id 0). The records are read in place: each read
// gives the current version, which stays valid while the process runs.
#pragma once

#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/station.h"
#include "data/records/user.h"

namespace tillsession {

const CBusiness& Business();
const CStation& Station();
const CCashier& Cashier();
// The logged-in salesperson (id 0 while nobody is logged in).
const CUser& User();

}  // namespace tillsession
