// Starts a program with an empty argument vector (argc 0), as some callers
// of exec do: launch_without_arguments PROGRAM
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: launch_without_arguments PROGRAM\n", stderr);
    return 2;
  }
  char* no_arguments[] = {nullptr};
  execv(argv[1], no_arguments);
  std::perror("launch_without_arguments: exec");
  return 127;
}
