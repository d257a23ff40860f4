#pragma once

#include "platform/isolation.h"

namespace moltra::platform {

// Sound files are read in the test's own process, where the sanitizers watch
// the parsing code; damaged files go through the isolated reader, as in use.
class InProcess {
public:
    InProcess() : was_(setIsolation(false)) {}
    ~InProcess() { setIsolation(was_); }
    InProcess(const InProcess&) = delete;
    InProcess& operator=(const InProcess&) = delete;

private:
    bool was_;
};

}  // namespace moltra::platform
