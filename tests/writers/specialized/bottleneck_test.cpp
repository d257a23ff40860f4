// The BOTTLENECK writer, a copy of the GENEPOP layout (common/genepop_copies.h).
#include <string>

#include "writers/common/genepop_copies.h"
#include "writers/writers.h"
#include "writers/writer_fixture.h"

namespace moltra::test {

INSTANTIATE_TEST_SUITE_P(Bottleneck, GenepopCopies,
                         ::testing::Values(GenepopCopy{"BOTTLENECK", Bottleneck, "-BOTTLENECK.dat", "-BOTTLENECK-POPULATION NAMES.txt",
                                                "POPULATION ID\t\tBOTTLENECK ID"}),
                         copyName);
}  // namespace moltra::test
