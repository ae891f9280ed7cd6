#pragma once

/* What the numerology library exports: the two interfaces and nothing
   else (it is built with hidden visibility). */
#if defined(__GNUC__) || defined(__clang__)
#define NUMEROLOGY_API __attribute__((visibility("default")))
#else
#define NUMEROLOGY_API
#endif
