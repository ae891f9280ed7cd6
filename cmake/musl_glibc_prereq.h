/* Included before everything in a musl build (see musl.cmake): the C++
   headers ask which glibc they run on, and musl is no glibc at all. */
#ifndef __GLIBC_PREREQ
#define __GLIBC_PREREQ(major, minor) 0
#endif
