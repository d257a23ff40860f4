// The NEWPAT input files: the offspring (with their known parents, when
// given) and the putative parents, comma-separated.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "core/raw_data_spec.h"
#include "dataset/alleles.h"
#include "session/session.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_offspring_selection.h"

namespace moltra {

namespace {

// NEWPAT reads identifiers of at most eight characters.
constexpr std::size_t kIdWidth = 8;

// Which candidate parents the putative-parents file lists, and how lettered.
enum class Putative { MalesOnly, FemalesOnly, AllAsU, AllLettered };

class Records {
public:
    Records(Session& session, const parentage::RowClasses& rows, std::string lociText)
        : layout_(rows.layout()),
          table_(rows.table()),
          ids_(common::identifierCuts(table_, layout_, kIdWidth, common::Blanks::Keep)),
          codes_(table_, AlleleForm::AsIs, "0"),
          ranks_(session.table, dataset::runAlleles(session), layout_, "0"),
          lociText_(std::move(lociText)) {}

    void header(LineWriter& out, std::size_t count) const {
        out.put(static_cast<long long>(count))
            .put(',')
            .put(static_cast<long long>(2 * static_cast<long long>(layout_.loci) + 2))
            .put(',')
            .line(lociText_);
    }

    // Identifier, letter, then every allele ("0" when missing).
    void write(LineWriter& out, std::string_view id, char letter, std::int32_t row) {
        line_.assign(id);
        line_ += ',';
        line_ += letter;
        for (std::int32_t L = 1; L <= layout_.loci; ++L) {
            for (std::int32_t col = layout_.alleleColumn(L); col <= layout_.alleleColumn(L) + 1; ++col) {
                line_ += ',';
                line_ += ranks_.code(row, col, codes_.text(row, col));
            }
        }
        out.line(line_);
    }

    // The row's identifier cut to eight characters, or its "Ind-" label.
    std::string id(std::int32_t row) const {
        if (!layout_.hasIdentifiers) return layout_.indLabel(row);
        return ids_(table_.text(row, layout_.idColumn));
    }
    // The loci written by rank, if any.
    void tell(Session& session) const {
        ranks_.tell(session, "NEWPAT", common::locusNames(session, layout_, common::Blanks::Keep));
    }
    // An identifier as its rows write it.
    std::string name(std::string_view identifier) const { return ids_(identifier); }

private:
    const RawColumns& layout_;
    const RawTable& table_;
    // NEWPAT keys individuals by eight characters: cut identifiers stay distinct.
    const CutNames ids_;
    AlleleCodes codes_;
    common::MissingCodeRanks ranks_;
    std::string lociText_;
    std::string line_;
};

// The known-parent cell names someone: neither empty nor "0".
bool namesParent(const RawTable& table, std::int32_t row, std::int32_t col) {
    if (table.isNull(row, col)) return false;
    const std::string_view v = table.text(row, col);
    return !v.empty() && v != "0";
}

// Known parents and their offspring, each parent followed by its
// offspring. Returns the putative-parents layout the parents' sexes settle.
Putative writeFamilies(const parentage::RowClasses& rows, Records& records, LineWriter& out) {
    const RawColumns& layout = rows.layout();
    const RawTable& table = rows.table();

    // The first data row of each identifier, whatever its population.
    common::TextMap<std::int32_t> firstRow;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r)
        if (!table.isNull(r, layout.idColumn) && !firstRow.contains(table.text(r, layout.idColumn)))
            firstRow.emplace(std::string(table.text(r, layout.idColumn)), r);

    // Known parents in order of first qualification, each with its own
    // offspring rows. An offspring is kept by its row, so offspring sharing
    // an identifier each stay with their own parent.
    struct Family {
        std::string parent;
        std::int32_t parentRow;
        std::vector<std::int32_t> offspring;
    };
    std::vector<Family> families;
    common::TextMap<std::size_t> familyOf;
    std::size_t progeny = 0;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!rows.takesPart(r) || !rows.isOffspring(r) || !namesParent(table, r, layout.parent1Column)) continue;
        const std::string_view v = table.text(r, layout.parent1Column);
        auto known = familyOf.find(v);
        if (known == familyOf.end()) {
            // A parent that is not among the taking-part rows leaves its offspring out.
            auto found = firstRow.find(v);
            if (found == firstRow.end() || !rows.takesPart(found->second)) continue;
            known = familyOf.emplace(std::string(v), families.size()).first;
            families.push_back({std::string(v), found->second, {}});
        }
        families[known->second].offspring.push_back(r);
        ++progeny;
    }

    records.header(out, progeny + families.size());
    std::optional<Putative> putative;
    bool anyU = false;
    for (const Family& family : families) {
        const char letter = rows.sexLetterFemaleFirst(family.parentRow);  // "U" without a sex column
        if (letter == 'U')
            anyU = true;
        else if (!putative)
            putative = letter == 'F' ? Putative::MalesOnly : Putative::FemalesOnly;
        records.write(out, records.name(family.parent), letter, family.parentRow);
        for (std::int32_t r : family.offspring) records.write(out, records.id(r), 'O', r);
    }
    // No known parent settles a sex: every candidate parent is listed.
    if (anyU || !putative) return layout.hasSex ? Putative::AllLettered : Putative::AllAsU;
    return *putative;
}

// The offspring alone: every offspring row, or with a known-parent column
// those whose known parent names someone.
Putative writeOffspring(const parentage::RowClasses& rows, Records& records, LineWriter& out) {
    const RawColumns& layout = rows.layout();
    std::vector<std::int32_t> offspring;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!rows.takesPart(r) || !rows.isOffspring(r)) continue;
        if (layout.hasParent1 && !namesParent(rows.table(), r, layout.parent1Column)) continue;
        offspring.push_back(r);
    }
    records.header(out, offspring.size());
    for (std::int32_t r : offspring) records.write(out, records.id(r), 'O', r);
    return layout.hasSex ? Putative::AllLettered : Putative::AllAsU;
}

void writePutative(const parentage::RowClasses& rows, Records& records, LineWriter& out, Putative putative) {
    const RawColumns& layout = rows.layout();
    std::vector<std::pair<std::int32_t, char>> parents;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!rows.takesPart(r) || !rows.isParentCohort(r)) continue;
        switch (putative) {
            case Putative::MalesOnly:
                if (rows.isMale(r)) parents.emplace_back(r, 'M');
                break;
            case Putative::FemalesOnly:
                if (rows.isFemale(r)) parents.emplace_back(r, 'F');
                break;
            case Putative::AllAsU:
                parents.emplace_back(r, 'U');
                break;
            case Putative::AllLettered:
                parents.emplace_back(r, rows.sexLetterFemaleFirst(r));
                break;
        }
    }
    records.header(out, parents.size());
    for (const auto& [r, letter] : parents) records.write(out, records.id(r), letter, r);
}

}  // namespace

void NewPat(Session& session) {
    const RawColumns layout = session.columns(parentage::kColumns);
    if (!common::columnsTicked(session,
                               {{layout.hasCohorts,
                                 "A NEWPAT file cannot be created because a cohort identifier was not supplied making "
                                 "it impossible to distinguish between parents and offspring."}},
                               "No Cohort Information"))
        return;
    LineWriter known(common::outputPath(session, "-NEWPAT-KNOWN PARENTS AND PROGENY.txt"));
    LineWriter putative(common::outputPath(session, "-NEWPAT-PUTATIVE PARENTS.txt"));

    const std::vector<std::string> populations = parentage::choosePopulations(session, layout, "NEWPAT");
    dataset::SexCodes sexes;
    if (layout.hasSex) sexes = parentage::chooseSexCodes(session, "NEWPAT");
    const parentage::CohortLists cohorts = parentage::splitCohorts(session, "NEWPAT");
    const parentage::RowClasses rows(session, layout, populations, sexes, cohorts);
    Records records(session, rows, common::lociAsTyped(session));

    const Putative which = layout.hasParent1 && layout.hasIdentifiers ? writeFamilies(rows, records, known)
                                                                      : writeOffspring(rows, records, known);
    writePutative(rows, records, putative, which);

    known.close();
    putative.close();
    records.tell(session);
}

}  // namespace moltra
