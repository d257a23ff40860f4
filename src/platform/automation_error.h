#pragma once

#include <stdexcept>
#include <string>

namespace moltra::platform {

// Raised by every workbook and database operation that cannot complete:
// a missing or unreadable file, a file of the wrong kind, an encrypted or
// corrupt file, a sheet, table or query that does not exist, a saved query
// that cannot be run. what() is meant for logs; the user is shown the
// "Cannot Automate Excel" / "Cannot Automate Access" message by the caller.
class AutomationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace moltra::platform
