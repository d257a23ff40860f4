#pragma once
// A writer test for the parentage writers: the parent/offspring answer of
// the run.
#include <string>
#include <string_view>

#include "writers/writer_fixture.h"

namespace moltra::test {

class ParentageTest : public WriterTest {
protected:
    // The answer of the parent/offspring dialog.
    void mode(ParentOffspring answer) { session().run.parentOffspring = answer; }
};

}  // namespace moltra::test
