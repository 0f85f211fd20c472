// Test helper: writes each of its arguments after the first, ended by a NUL byte, to the file
// named by the first, and exits with status 7 so that the caller can tell it ran.
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::ofstream out(argv[1], std::ios::binary);
  for (int i = 2; i < argc; ++i) out << argv[i] << '\0';
  return out ? 7 : 3;
}
