/* The floor for a run's cost: a program that prints what `numerology John`
   prints, with printf, and does nothing else. */
#include <stdio.h>

int main(void) {
  printf("\nthe string entered is %s\n\n", "John");
  printf("you can pass only one argument\n");
  printf("\nthe chaldean number is %d \n", 9);
  printf("\nthe pythagoras number is %d \n", 2);
  printf("\n9 is the chaldean number of mars\n\n");
  return 0;
}
