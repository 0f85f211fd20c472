#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "webupdate/UpdateRecord.h"

namespace otpix::webupdate {

// The records a version file offers. The server's text is untrusted: counts are bounded by the
// fields actually present, the program's own record is looked for only where a record starts,
// and a record that fails a check is left out (with a message) while the others are kept.
struct VersionFileContents {
  bool read = false;                  // the file had its markers and a usable header
  std::vector<UpdateRecord> records;  // the program's own record first, when present
  std::vector<std::string> messages;  // why records were left out
};

// Parses the text between the first "VSTART" and the following "VEND": line feeds removed, fields
// split at "~", field 0 the record count, field 1 the fields per record (at least seven).
VersionFileContents ParseVersionFile(std::string_view body);

// The record a failed check still offers: the program itself, so that an installer downloaded
// earlier can be installed.
VersionFileContents FallbackContents();

// True for an https: address with something after the scheme (letter case ignored).
bool IsHttpsAddress(std::string_view address);

// A name that may name a folder: letters, digits, "_", "." and "-", not "." or "..".
bool IsPlainName(std::string_view name);

}  // namespace otpix::webupdate
