// FAMSPHERE: a parent file (mothers numbered from 1, fathers from 2001) and
// a progeny file, each under a "# " title line, and with an individual
// column an ID table for each that maps raw identifiers to those numbers.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/output_file.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_progeny_records.h"
#include "writers/parentage/progeny_common.h"

namespace moltra {

namespace {


constexpr long long kFirstMale = 2000;
// FAMSPHERE reads "-99" as a missing allele; any other number, 0 included,
// is an allele that a parent must share.
constexpr std::string_view kMissingAllele = "-99";

// A data file under its "# " title line, and with identifiers its ID table.
struct RecordFiles {
    LineWriter data;
    std::optional<common::CompanionTable> ids;

    RecordFiles(Session& session, bool identifiers, const std::string& suffix, const std::string& idSuffix)
        : data(common::outputPath(session, suffix)) {
        data.put("# ").line(outputBaseName(session));
        if (identifiers) ids.emplace(common::outputPath(session, idSuffix), common::rawIdHeading("FAMSPHERE"));
    }
    void close() {
        data.close();
        if (ids) ids->close();
    }
};

class RecordWriter {
public:
    RecordWriter(const RawTable& table, const parentage::RecordRows& rows) : table_(table), rows_(rows) {}

    // The genotype, then (for a parent) TAB and its number; with
    // identifiers the ID-table line of the record.
    void write(RecordFiles& files, std::int32_t row, long long number, bool numbered) {
        line_.clear();
        rows_.appendGenotype(line_, row, kMissingAllele);
        if (numbered) line_ += '\t' + std::to_string(number);
        files.data.line(line_);
        if (files.ids) files.ids->line(table_.text(row, rows_.layout().idColumn), number);
    }

private:
    const RawTable& table_;
    const parentage::RecordRows& rows_;
    std::string line_;
};

}  // namespace

void Famsphere(Session& session) {
    const ParentOffspring records = session.run.parentOffspringOrBoth();
    const RawColumns layout = session.columns(parentage::kColumns);
    if (!parentage::passesGuards(
            session, layout, records,
            {"A FAMSPHERE parent input file cannot be created because you have not specified a column for sex "
             "identification.",
             "FAMSPHERE input files cannot be created because you have not specified columns containing cohort "
             "identification and/or sex identification to differentiate between males and females and/or parents "
             "and offspring."}))
        return;

    const bool identifiers = layout.hasIdentifiers;
    const std::vector<std::string> populations = parentage::choosePopulations(session, layout, "FAMSPHERE");
    std::optional<RecordFiles> parentFiles, progenyFiles;
    dataset::SexCodes sexes;
    if (hasParents(records)) {
        sexes = parentage::chooseSexCodes(session, "FAMSPHERE");
        parentFiles.emplace(session, identifiers, "-FAMSPHERE-PARENTS.par", "-FAMSPHERE-PARENT ID TABLE.txt");
    }
    parentage::CohortLists cohorts;
    if (records == ParentOffspring::Both) cohorts = parentage::splitCohorts(session, "FAMSPHERE");
    if (hasOffspring(records))
        progenyFiles.emplace(session, identifiers, "-FAMSPHERE-PROGENY.pro", "-FAMSPHERE-PROGENY ID TABLE.txt");

    const parentage::RecordRows rows(session, layout, records, populations, sexes, cohorts);
    RecordWriter record(session.table, rows);
    if (parentFiles) {
        rows.eachParent(kFirstMale, [&](std::int32_t r, long long n) { record.write(*parentFiles, r, n, true); });
        parentFiles->close();
    }
    if (progenyFiles) {
        rows.eachProgeny([&](std::int32_t r, long long n) { record.write(*progenyFiles, r, n, false); });
        progenyFiles->close();
    }
    rows.tellRanks("FAMSPHERE");
}

}  // namespace moltra
