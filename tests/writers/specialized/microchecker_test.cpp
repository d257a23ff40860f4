// The MICROCHECKER writer, a copy of the GENEPOP layout (common/genepop_copies.h).
#include <string>

#include "writers/common/genepop_copies.h"
#include "writers/writers.h"
#include "writers/writer_fixture.h"

namespace moltra::test {

INSTANTIATE_TEST_SUITE_P(Microchecker, GenepopCopies,
                         ::testing::Values(GenepopCopy{"MICROCHECKER", Microchecker, "-MICROCHECKER.txt", "-MICROCHECKER-POPULATION NAMES.txt",
                                                "POPULATION ID\t\tMICROCHECKER ID"}),
                         copyName);
}  // namespace moltra::test
