// The IDENTIX writer: GENETIX's format (writers/common/genetix_file.h)
// under its own name and suffix.
#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class IdentixTest : public MultiWriterTest {};

TEST_F(IdentixTest, HeaderAllelesAndPopulationSectionsAsGenetixWritesThem) {
    threePops();
    writeRanked(Identix, "IDENTIX", "Loc_B");
    expectGolden("-IDENTIX.gtx", "specialized", "three_pops-IDENTIX.gtx");
}

}  // namespace
}  // namespace moltra::test
