#include "core/decimal.h"

namespace numerology::internal {

char* write_decimal(unsigned long long number, char* to) {
  char reversed[longest_decimal];
  std::size_t size = 0;
  do {
    reversed[size++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (size > 0) *to++ = reversed[--size];
  return to;
}

}  // namespace numerology::internal
