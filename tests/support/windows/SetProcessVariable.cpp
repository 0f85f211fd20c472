#include <stdlib.h>

#include "tests/support/TestFiles.h"

namespace otpix::testfiles {

// The C run-time's copy of the environment, which getenv reads; it removes a variable set empty.
void SetProcessVariable(const char* name, const char* value) {
  ::_putenv_s(name, value);
}

}  // namespace otpix::testfiles
