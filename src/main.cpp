// Mulvorak: the dialogue without arguments, the batch modes with them.
#include <cstdio>

int main() {
  std::fputs("mulvorak: not yet built\n", stderr);
  return 1;
}
