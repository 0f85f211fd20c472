/*
 * Sets a variable with POSIX setenv, overwriting any old value, or unsets it when the value is
 * empty.
 */
#include <stdlib.h>

#include "tests/support/TestFiles.h"

namespace otpix::testfiles {

void SetProcessVariable(const char* name, const char* value) {
  if (*value == '\0') {
    ::unsetenv(name);
  } else {
    ::setenv(name, value, 1);
  }
}

}  // namespace otpix::testfiles
