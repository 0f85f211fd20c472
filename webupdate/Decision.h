#pragma once

#include <string_view>

#include "webupdate/UpdateRecord.h"

namespace otpix::webupdate {

// What to offer for one program from its installed (C), web (W) and downloaded (L) version
// texts; an empty text is absent. Nothing is offered for a program that is not installed or
// whose installed or offered version cannot be read; a downloaded version that cannot be read
// counts as absent.
//   C, W, L: W newer than C → install when L equals W or is newer than W, else download
//   C, W:    W newer than C → download
//   C, L:    L newer than C → install
UpdateAction DecideAction(std::string_view installed, std::string_view web,
                          std::string_view downloaded);

}  // namespace otpix::webupdate
