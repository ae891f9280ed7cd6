/* What both clash programs print: John Lennon's JSON object and report on
   2026-06-15, as numerology-profile --json and numerology-profile print
   them, and the numbers of "Jos\xe9" in Windows-1252. */
#include <numerology/numerology.h>
#include <stdio.h>
#include <string.h>

int run(void) {
  static char text[NUMEROLOGY_LONGEST_TEXT];
  const char* name = "John Lennon";
  const numerology_date born = {1940, 10, 9};
  const numerology_date on = {2026, 6, 15};
  numerology_numbers numbers;
  size_t size = 0;
  if (numerology_json(name, strlen(name), &born, &on, 0, text, sizeof text,
                      &size) != NUMEROLOGY_OK) {
    return 1;
  }
  fwrite(text, 1, size, stdout);
  if (numerology_report(name, strlen(name), &born, &on, 0, text, sizeof text,
                        &size) != NUMEROLOGY_OK) {
    return 1;
  }
  fwrite(text, 1, size, stdout);
  if (numerology_numbers_of("Jos\xe9", 4, 0, &numbers) != NUMEROLOGY_OK) {
    return 1;
  }
  printf("%d %d\n", (int)numbers.chaldean_total, (int)numbers.chaldean_number);
  return 0;
}
