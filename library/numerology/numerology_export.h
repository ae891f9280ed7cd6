#pragma once

/* What the numerology library exports: the C interface and nothing else
   (it is built with hidden visibility, and the shared library with a
   version script where the linker takes one). */
#if defined(__GNUC__) || defined(__clang__)
#define NUMEROLOGY_API __attribute__((visibility("default")))
#else
#define NUMEROLOGY_API
#endif
