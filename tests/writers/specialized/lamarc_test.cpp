// The LAMARC writer.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "writers/specialized/repeat_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

// One region per locus, named after it; counts from 0, twelve lines per
// individual, blanks in names kept.
TEST_F(RepeatWritersTest, LamarcMatchesTheGoldenFile) {
    lakes(4);
    output("two lakes");
    write(Lamarc);
    expectGolden("-LAMARC.txt", "specialized", "two_lakes-LAMARC.txt");
}

// Without a population column one population "Pop1" holds every row; each
// locus is a region of its own, so unlinked loci are not read as one
// linked stretch, and a missing allele is "?" on its own line.
TEST_F(RepeatWritersTest, LamarcWritesOneRegionPerLocus) {
    table({{"L", "L", "M", "M"}, {"0", "154", "98", "100"}});
    layout(2, 2, 1);
    option(kHeadingRow, 1);
    prepareRun();
    write(Lamarc);
    const auto written = lines("-LAMARC.txt");
    ASSERT_EQ(written.size(), 36u);
    expectLinesAt(written, {{2, "\t\t<region name='L'>"}, {3, "\t\t\t<population name='Pop1'>"},
                            {4, "\t\t\t\t<individual name='Ind-1'>"}, {7, "\t\t\t\t\t\t\t?"}, {12, "\t\t\t\t\t\t\t0"},
                            {17, "\t\t</region>"}, {18, "\t\t<region name='M'>"},
                            {19, "\t\t\t<population name='Pop1'>"}, {23, "\t\t\t\t\t\t\t0"}, {28, "\t\t\t\t\t\t\t1"},
                            {33, "\t\t</region>"}, {35, "</lamarc>"}});
}

// lamarc refuses two regions of one name: a heading row that labels every
// locus "Allele1 Allele2" gives the regions Allele1 and Allele1_2.
TEST_F(RepeatWritersTest, LamarcRegionsOfLociNamedAlikeStayApart) {
    table({{"Allele1", "Allele2", "Allele1", "Allele2"}, {"150", "154", "98", "100"}});
    layout(2, 2, 1);
    option(kHeadingRow, 1);
    prepareRun();
    write(Lamarc);
    const auto written = lines("-LAMARC.txt");
    ASSERT_EQ(written.size(), 36u);
    expectLinesAt(written, {{2, "\t\t<region name='Allele1'>"}, {18, "\t\t<region name='Allele1_2'>"}});
}

// XML's five special characters in population, individual and locus names
// are escaped, so that LAMARC's parser reads the names as they stand.
TEST_F(RepeatWritersTest, LamarcEscapesNamesForXml) {
    table({{"Pop", "Id", "a<b>", "a<b>"}, {"Lac d'Annecy", "A&B", "150", "154"}, {"Lac d'Annecy", "x<y \"z\">", "150", "150"}});
    layout(1, 2, 3);
    options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}});
    prepareRun();
    write(Lamarc);
    const auto written = lines("-LAMARC.txt");
    ASSERT_EQ(written.size(), 32u);
    expectLinesAt(written, {{2, "\t\t<region name='a&lt;b&gt;'>"}, {3, "\t\t\t<population name='Lac d&apos;Annecy'>"},
                            {4, "\t\t\t\t<individual name='A&amp;B'>"}, {5, "\t\t\t\t\t<sample name='A&amp;B-1'>"},
                            {16, "\t\t\t\t<individual name='x&lt;y &quot;z&quot;&gt;'>"},
                            {22, "\t\t\t\t\t<sample name='x&lt;y &quot;z&quot;&gt;-2'>"}});
}

// A name outside ASCII is written in Windows-1252, so the file declares that
// encoding: an XML file without a declaration is UTF-8, and xmllint, Python
// and XML editors refuse "Forêt" as its bytes stand. A file of ASCII names
// is UTF-8 as it is and stays without a declaration.
TEST_F(RepeatWritersTest, LamarcDeclaresTheEncodingOfNonAsciiNames) {
    struct Case {
        std::string population, individual, locus;
        bool declared;
    };
    for (const Case& c : {Case{"For\u00eat", "a", "L", true}, Case{"P", "Zo\u00eb", "L", true},
                          Case{"P", "a", "L\u00e9", true}, Case{"P", "a", "L", false}}) {
        SCOPED_TRACE(c.population + " " + c.individual + " " + c.locus);
        table({{"Pop", "Id", c.locus, c.locus}, {c.population, c.individual, "150", "154"}});
        layout(1, 2, 3);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}});
        prepareRun();
        write(Lamarc);
        const auto written = lines("-LAMARC.txt");
        ASSERT_GE(written.size(), 2u);
        if (c.declared)
            expectLinesAt(written, {{0, "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>"}, {1, "<lamarc>"}});
        else
            expectLinesAt(written, {{0, "<lamarc>"}});
    }
}

}  // namespace
}  // namespace moltra::test
