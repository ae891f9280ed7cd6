#pragma once

#include "core/profile.h"

namespace numerology::internal {

// Reads today's date in the local time zone into `date`; false, leaving it
// as it was, if the clock cannot be read or the year is not 1 to 9999.
bool local_date_today(birth_date& date);

}  // namespace numerology::internal
