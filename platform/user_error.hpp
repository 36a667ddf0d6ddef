// A refusal whose text is written for the user: the request stops before it changes
// anything, and the text is shown as it stands.
#pragma once

#include <stdexcept>

namespace plinmark {

class UserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace plinmark
