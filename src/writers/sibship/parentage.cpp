// PARENTAGE: a control file that names the data files and fixes the run
// settings, the offspring genotypes with an ID table, and with parents in
// the data the breeders file, the candidate fathers and mothers (or all
// candidate parents in one file) and the places of known parents among them.
#include "writers/writers.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/clock_seed.h"
#include "core/output_file.h"
#include "core/utf8.h"
#include "dataset/choosers.h"
#include "dataset/cohorts.h"
#include "dataset/value_lists.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/sibship/sibship_frame.h"

namespace moltra {

namespace {

// PARENTAGE reads file names of at most 13 characters, and its keyword
// scanner ends one at white space and at "(".
std::string shortenedBase(std::string_view base) {
    return common::nameReadWhole(base.substr(0, textCutPoint(base, 13)), common::NameReader::Keyword);
}

// The raw identifiers of the lines of a candidate file, looked up by text:
// the place (from 1) of the first equal one.
class Candidates {
public:
    void add(std::string_view id) {
        ++count_;
        first_.try_emplace(std::string(id), count_);
    }
    long long placeOf(std::string_view id) const {
        auto it = first_.find(std::string(id));
        return it == first_.end() ? 0 : it->second;
    }

private:
    long long count_ = 0;
    std::unordered_map<std::string, long long> first_;
};

struct Output {
    Output(Session& session, const std::string& base, std::string_view suffix)
        : name(base + std::string(suffix)), file(common::outputPathWithBase(session, base, suffix)) {}
    std::string name;  // as the control file names it
    LineWriter file;
};

}  // namespace

void Parentage(Session& session) {
    const std::optional<ParentOffspring> answer = session.run.parentOffspring;
    if (answer == ParentOffspring::Parents) {
        refuse(session, "You must have offspring data to create a PARENTAGE input file.", "Date Input Error");
        return;
    }
    const bool parents = answer == ParentOffspring::Both;
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    if (!common::columnsTicked(session, {{!parents || layout.hasCohorts, common::noParentCohortColumn("PARENTAGE")}}))
        return;

    const RawTable& table = session.table;
    const std::string base = shortenedBase(outputBaseName(session));
    LineWriter control(common::outputPathWithBase(session, base, "-PARENTAGE-INPUT.txt"));
    Output offspringFile(session, base, "-PARENTAGE-OFFSPRING.txt");
    common::CompanionTable idTable(common::outputPathWithBase(session, base, "-PARENTAGE-OFFSPRING ID TABLE.txt"),
                                   common::rawIdHeading("PARENTAGE"));
    std::string line;
    auto key = [&](std::string_view name, const Output& file) {
        line.assign(name);
        sibship::appendText(line, file.name);
        control.line(line);
    };
    key("datafile: ", offspringFile);

    std::vector<std::string> pops;
    if (layout.hasPopulations) pops = sibship::choosePopulations(session, "Population selection for PARENTAGE");

    std::optional<Output> breeders, fathers, mothers, parentsFile, knownFather, knownMother, knownParent;
    // Only the parents' files take the sex and known-parent columns.
    const RawColumns parentColumns = parents ? session.columns(RawColumns::kSex | RawColumns::kParents) : RawColumns{};
    const bool bySex = parentColumns.hasSex;
    const bool known = parentColumns.hasParent1;
    std::vector<std::string> maleCodes, femaleCodes;
    std::optional<dataset::CohortItems> offspringCohorts, parentCohorts;
    if (parents) {
        breeders.emplace(session, base, "-PARENTAGE-BREEDERS.txt");
        key("freqfile: ", *breeders);
        if (bySex) {
            dataset::getParents(session);
            const dataset::Selection codes = dataset::chooseSexCodes(session, "Sex Identification for PARENTAGE");
            maleCodes = codes.chosen;
            femaleCodes = codes.second;
            if (!maleCodes.empty()) {
                fathers.emplace(session, base, "-PARENTAGE-FATHERSFILE.txt");
                key("fathersfile: ", *fathers);
            }
            if (!femaleCodes.empty()) {
                mothers.emplace(session, base, "-PARENTAGE-MOTHERSFILE.txt");
                key("mothersfile: ", *mothers);
            }
        } else {
            parentsFile.emplace(session, base, "-PARENTAGE-PARENTSFILE.txt");
            key("mothersfile: ", *parentsFile);
        }
        if (known && bySex) {
            knownFather.emplace(session, base, "-PARENTAGE-KNOWNFATHER.txt");
            key("knownfathers: ", *knownFather);
            knownMother.emplace(session, base, "-PARENTAGE-KNOWNMOTHER.txt");
            key("knownmothers: ", *knownMother);
        } else if (known) {
            knownParent.emplace(session, base, "-PARENTAGE-KNOWNPARENT.txt");
            key("knownmothers: ", *knownParent);
        }
        dataset::getCohorts(session);
        const CohortList& list = session.data.cohorts;
        const std::vector<std::string> offered = dataset::cohortTexts(list, list.cohortNum);
        const dataset::Selection split = dataset::splitCohorts(session, "Cohort Identification for PARENTAGE", offered);
        parentCohorts.emplace(split.chosen, offered);
        offspringCohorts.emplace(split.second, offered);
    } else if (layout.hasCohorts) {
        offspringCohorts = dataset::chooseCohortItems(session, "Offspring cohort selection for PARENTAGE");
    }

    control.line("burn-in: 1000");
    control.line("muprior: uniform");
    control.line("samples: 1000");
    control.put("seed: ").put(static_cast<long long>(clockSeedUpTo(100000))).endLine();
    control.line("thinning: 100");
    control.line("freqmodel: 0");

    // Both passes keep table order whatever order the populations were
    // chosen in: a row is tested against all chosen populations at once.
    const sibship::RowFilter offspringTest(table, layout, pops, std::move(offspringCohorts));
    std::optional<sibship::RowFilter> parentTest;
    if (parents) parentTest.emplace(table, layout, pops, std::move(parentCohorts));
    const std::int32_t idColumn = session.spec().value(kIndCol);

    AlleleCodes alleles(table, AlleleForm::AsIs, std::nullopt);
    auto genotypes = [&](std::int32_t row) {
        line.clear();
        for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
            if (locus > 1) line += '\t';
            sibship::appendGenotype(line, alleles, row, layout.alleleColumn(locus), '\t', "-1");
        }
        return std::string_view(line);
    };

    std::vector<std::int32_t> offspring;
    for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
        if (!offspringTest.passes(row)) continue;
        offspringFile.file.line(genotypes(row));
        offspring.push_back(row);
        line.clear();
        sibship::appendText(line, table.text(row, idColumn));
        idTable.line(line, static_cast<long long>(offspring.size()));
    }

    if (parents) {
        const std::int32_t sexColumn = parentColumns.sexColumn;
        // A null sex cell reads as the empty text, as the sex codes list it.
        auto codeChosen = [&](const std::vector<std::string>& codes, std::int32_t row) {
            return std::find(codes.begin(), codes.end(), table.text(row, sexColumn)) != codes.end();
        };
        Candidates fatherList, motherList, parentList;
        for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
            if (!parentTest->passes(row)) continue;
            const std::string_view genotype = genotypes(row);
            breeders->file.line(genotype);
            const std::string_view id = table.text(row, idColumn);
            if (!bySex) {
                parentsFile->file.line(genotype);
                parentList.add(id);
            } else if (codeChosen(maleCodes, row)) {
                fathers->file.line(genotype);
                fatherList.add(id);
            } else if (codeChosen(femaleCodes, row)) {
                mothers->file.line(genotype);
                motherList.add(id);
            }
            // A parent whose code was chosen as neither is a breeder only.
        }

        if (known && !bySex) {
            const std::int32_t col = parentColumns.parent1Column;
            for (std::int32_t row : offspring) knownParent->file.put(parentList.placeOf(table.text(row, col))).endLine();
        } else if (known) {
            const std::int32_t col1 = parentColumns.parent1Column;
            const bool second = parentColumns.hasParent2;
            const std::int32_t col2 = parentColumns.parent2Column;
            for (std::int32_t row : offspring) {
                long long father = 0, mother = 0;
                // Each known parent is sought among the fathers, then the
                // mothers. Two known parents of one sex: the first found
                // keeps that file's place and the other file says "0", so
                // every offspring still has one line in each file.
                auto place = [&](std::int32_t col) {
                    const std::string_view id = table.text(row, col);
                    if (id.empty()) return;
                    if (const long long k = fatherList.placeOf(id); k > 0) {
                        if (father == 0) father = k;
                    } else if (const long long m = motherList.placeOf(id); m > 0) {
                        if (mother == 0) mother = m;
                    }
                };
                place(col1);
                if (second) place(col2);
                knownFather->file.put(father).endLine();
                knownMother->file.put(mother).endLine();
            }
        }
    }

    control.close();
    offspringFile.file.close();
    idTable.close();
    for (std::optional<Output>* file : {&breeders, &fathers, &mothers, &parentsFile, &knownFather, &knownMother,
                                        &knownParent})
        if (*file) (*file)->file.close();
}

}  // namespace moltra
