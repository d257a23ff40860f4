#include "writers/quantitative/parent_roles.h"

#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

using quantitative::PedigreeRecord;

// Columns: identifier, known parent 1, known parent 2, sex, one locus.
class ParentRolesTest : public WriterTest {
protected:
    common::PedigreeTable build(const Rows& rows) {
        Rows all = {{"Id", "P1", "P2", "Sex", "L1", "L1"}};
        for (const auto& row : rows) {
            auto full = row;
            full.resize(4, "u");
            full.push_back("1");
            full.push_back("1");
            all.push_back(full);
        }
        table(all);
        layout(1, 2, 5);
        options({{kIndCol, 1}, {kParent1Col, 2}, {kParent2Col, 3}});
        return common::hereditySort(session(), {}, std::nullopt);
    }
    // "id:p1,p2" for each pedigree row, joined by blanks.
    static std::string parents(const common::PedigreeTable& t) {
        std::string out;
        for (std::int32_t r = 1; r <= t.pedRows; ++r)
            out += (r > 1 ? " " : "") + std::string(t.pedData.text(r, 1)) + ":" + std::string(t.pedData.text(r, 2)) +
                   "," + std::string(t.pedData.text(r, 3));
        return out;
    }
};

TEST_F(ParentRolesTest, ColumnRolesDrawEachParentIntoOneColumn) {
    struct Case {
        const char* name;
        Rows rows;
        std::string after;
    };
    for (const Case& c : std::vector<Case>{
             {"second row takes A first", {{"I1", "A", "B"}, {"I2", "C", "A"}}, "I1:A,B I2:A,C"},
             {"swap and swap back", {{"I1", "S", "D"}, {"I2", "D", "S"}}, "I1:S,D I2:S,D"},
             {"no parent moves second", {{"I1", "A", "B"}, {"I2", "NA", "A"}}, "I1:A,B I2:A,NA"},
             {"7 and 07 differ", {{"I1", "7", "B"}, {"I2", "X", "07"}}, "I1:7,B I2:X,07"},
             {"same parent twice", {{"I1", "P", "P"}, {"I2", "P", "Q"}}, "I1:P,P I2:Q,P"},
             {"consistent stays", {{"I1", "A", "B"}, {"I2", "A", "-9999"}}, "I1:A,B I2:A,-9999"},
         }) {
        auto t = build(c.rows);
        quantitative::parentSwap(session().columns(RawColumns::kSex), t, {});
        EXPECT_EQ(parents(t), c.after) << c.name;
    }
}

// Individuals M (male code), F (female code) and U (neither); one child row
// at a time. The mother takes the known-parent-1 column, as everywhere in
// the program, the father the second.
TEST_F(ParentRolesTest, SexRolesPlaceFemalesFirst) {
    struct Case {
        std::string p1, p2, after;
    };
    for (const Case& c : std::vector<Case>{{"F", "M", "C:F,M"},
                                           {"M", "F", "C:F,M"},
                                           {"U", "M", "C:U,M"},
                                           {"F", "U", "C:F,U"},
                                           {"M", "U", "C:U,M"},
                                           {"U", "F", "C:F,U"},
                                           {"M", "M", "C:M,M"},
                                           {"F", "F", "C:F,F"},
                                           {"F", "NA", "C:F,0"},
                                           {"M", "NA", "C:0,M"},
                                           {"", "M", "C:0,M"},
                                           {"-9999", "U", "C:0,U"},
                                           {"NA", "0", "C:0,0"},
                                           {"F", "X", "C:F,X"},
                                           {"X", "F", "C:F,X"}}) {
        auto t = build({{"C", c.p1, c.p2, "u"}, {"M", "0", "0", "m"}, {"F", "0", "0", "f"}, {"U", "0", "0", "u"}});
        option(kSexCol, 4);
        quantitative::parentSwap(session().columns(RawColumns::kSex), t, {.male = {"m"}, .female = {"f"}});
        EXPECT_EQ(parents(t).substr(0, c.after.size()), c.after) << c.p1 << "," << c.p2;
        untick(kSexCol);
    }
}

TEST_F(ParentRolesTest, ANegativeParentStopsTheRun) {
    auto t = build({{"I1", "-1", "B"}});
    EXPECT_THROW(quantitative::parentSwap(session().columns(RawColumns::kSex), t, {}), RunFailure);
}

TEST_F(ParentRolesTest, RecordsListIndividualsThenFounders) {
    auto t = build({{"I1", "S", "D"}, {"I2", "NA", "D"}, {"I3", "I1", "0"}, {"I4", "07", "-9999"}, {"7", "", "S"}});
    const std::vector<PedigreeRecord> records = quantitative::herGetID(t);
    std::string listed;
    for (const auto& r : records)
        listed += r.id + ":" + r.parent1 + "," + r.parent2 + (r.founder ? "f " : " ");
    EXPECT_EQ(listed, "I1:S,D I2:NA,D I3:I1,NA I4:07,NA 7:NA,S S:NA,NAf D:NA,NAf 07:NA,NAf ");
    EXPECT_TRUE(quantitative::herGetID(build({})).empty());
}

}  // namespace
}  // namespace moltra::test
