/*
 * Converts the system clock's reading to a local calendar date.
 */
#include "system/today.h"

#include <ctime>

namespace numerology::internal {

bool local_date_today(birth_date& date) {
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return false;
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &now) != 0) return false;
#else
  if (localtime_r(&now, &local) == nullptr) return false;
#endif
  // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and month 1.
  const int year = local.tm_year + 1900;
  if (year < 1 || year > 9999) return false;
  date = {year, local.tm_mon + 1, local.tm_mday};
  return true;
}

}  // namespace numerology::internal
