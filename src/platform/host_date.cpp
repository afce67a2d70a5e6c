/*
 * Reads the host clock's local date, turning struct tm's years since 1900 and zero-based month
 * into calendar numbers.
 */
#include "platform/host_date.h"

#include <ctime>

namespace qg {

DosDate host_local_date() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return DosDate{};
  return DosDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace qg
