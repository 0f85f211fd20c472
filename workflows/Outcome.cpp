/*
 * Gives each outcome kind a lowercase name for front ends.
 */
#include "workflows/Outcome.h"

namespace otpix::workflows {

std::string_view KindName(Outcome::Kind kind) {
  switch (kind) {
    case Outcome::Kind::Done:
      return "done";
    case Outcome::Kind::Failed:
      return "failed";
    case Outcome::Kind::Refused:
      return "refused";
    case Outcome::Kind::Aborted:
      return "aborted";
  }
  // Only a value outside the four kinds gets here; it reads as failed.
  return "failed";
}

}  // namespace otpix::workflows
