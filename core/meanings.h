#pragma once

#include <string_view>

namespace numerology::internal {

// What each number of a person's profile is worked out from and what it is
// traditionally taken to stand for, in a sentence or two, for a reader who
// meets it for the first time. Authors differ: a common view, not a reading.

// The sentences for the number the report labels `label` ("Life path",
// "First pinnacle"…); empty for a label the report does not use.
std::string_view meaning_of(std::string_view label);

}  // namespace numerology::internal
