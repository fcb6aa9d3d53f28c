/*
 * Gives a new customer card one shared time for created_at and updated_at.
 */
#include "data/records/customer_card.h"

#include "data/records/record_time.h"

CCustomerCard::CCustomerCard() { created_at = updated_at = PelkRecordNow(); }
