// PROBMAX3: a parent file (header with counts and locus names, then the
// candidate mothers numbered from 1 and fathers from 1001), a progeny file,
// and with parents and offspring a cross file pairing every mother with
// every father and a control file naming the others.
#include "writers/writers.h"

#include <optional>
#include <string>

#include "core/output_file.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_progeny_records.h"

namespace moltra {

namespace {


constexpr long long kFirstMale = 1000;

// A record: genotype, TAB, then the writer's fields (number and identifier).
class RecordWriter {
public:
    RecordWriter(const RawTable& table, const parentage::RecordRows& rows) : table_(table), rows_(rows) {}

    // The individual cell with option 4, else the data-row number.
    void appendIdentifier(std::int32_t row) {
        const RawColumns& layout = rows_.layout();
        if (layout.hasIdentifiers)
            line_ += table_.text(row, layout.idColumn);
        else
            line_ += std::to_string(layout.rowNumber(row));
    }
    void parent(LineWriter& out, std::int32_t row, long long number) {
        start(row);
        line_ += std::to_string(number);
        line_ += '\t';
        appendIdentifier(row);
        out.line(line_);
    }
    void progeny(LineWriter& out, std::int32_t row) {
        start(row);
        appendIdentifier(row);
        out.line(line_);
    }

private:
    void start(std::int32_t row) {
        line_.clear();
        rows_.appendGenotype(line_, row);
        line_ += '\t';
    }

    const RawTable& table_;
    const parentage::RecordRows& rows_;
    std::string line_;
};

void writeParentHeader(Session& session, const RawColumns& layout, LineWriter& out, long long parents) {
    out.put(parents).endLine();
    out.line(common::lociAsTyped(session));
    out.line("0");
    const auto names = common::locusNames(session, layout, common::Blanks::Keep);
    for (const std::string& name : names) out.line(layout.hasHeadings ? "'" + name + "'" : name);
    std::string ones, zeros;
    for (std::int32_t k = 1; k <= layout.loci; ++k) {
        ones += k > 1 ? "\t1" : "1";
        zeros += k > 1 ? "\t0" : "0";
    }
    out.line(ones);
    out.line(zeros);
}

// Every mother crossed with every father: the fathers' numbers are the same
// on every line, so they are built once.
void writeCrossFile(Session& session, const std::string& base, long long females, long long males) {
    LineWriter out(common::outputPathWithBase(session, base, "-PROBMAX-CROSS.cro"));
    out.put(females).endLine();
    out.put(males).endLine();
    std::string fathers;
    for (long long j = 1; j <= males; ++j) fathers += " " + std::to_string(kFirstMale + j);
    for (long long i = 1; i <= females; ++i) out.put(i).line(fathers);
    out.close();
}

void writeControlFile(Session& session, const std::string& base) {
    LineWriter out(common::outputPathWithBase(session, base, "-PROBMAX-CONTROL.cta"));
    out.line(base + "-PROBMAX-PARENTS.par");
    out.line(base + "-PROBMAX-CROSS.cro");
    out.line("1");
    out.line(base + "-PROBMAX-PROGENY.pro");
    out.line("'" + base + "'");
    out.close();
}

}  // namespace

void ProbMax(Session& session) {
    const ParentOffspring records = session.run.parentOffspringOrBoth();
    const RawColumns layout = session.columns(parentage::kColumns);
    if (!parentage::passesGuards(
            session, layout, records,
            {"A PROBMAX parent input file cannot be created because you have not specified a column for sex "
             "identification.",
             "PROBMAX input files cannot be created because you have not specified columns containing cohort "
             "identification and/or sex identification."}))
        return;

    // The control file names the other files, and the base name in quotes:
    // PROBMAX ends a name at white space and a quoted one at "'", so every
    // file is named with those made "_".
    const std::string base = common::nameReadWhole(outputBaseName(session), common::NameReader::Quoted);
    const std::vector<std::string> populations = parentage::choosePopulations(session, layout, "PROBMAX");
    parentage::CohortLists cohorts;
    std::optional<LineWriter> progenyFile;
    dataset::SexCodes sexes;
    if (hasParents(records)) sexes = parentage::chooseSexCodes(session, "PROBMAX");
    if (records == ParentOffspring::Both) {
        cohorts = parentage::splitCohorts(session, "PROBMAX");
        progenyFile.emplace(common::outputPathWithBase(session, base, "-PROBMAX-PROGENY.pro"));
    }

    const RawTable& table = session.table;
    const parentage::RecordRows rows(session, layout, records, populations, sexes, cohorts);
    RecordWriter record(table, rows);

    std::optional<LineWriter> parentFile;
    long long females = 0, males = 0;
    if (hasParents(records)) {
        parentFile.emplace(common::outputPathWithBase(session, base, "-PROBMAX-PARENTS.par"));
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
            females += rows.female(r) ? 1 : 0;
            males += rows.male(r) ? 1 : 0;
        }
        writeParentHeader(session, layout, *parentFile, females + males);
    }
    if (records == ParentOffspring::Both) {
        writeCrossFile(session, base, females, males);
        writeControlFile(session, base);
    }
    if (!progenyFile && hasOffspring(records))
        progenyFile.emplace(common::outputPathWithBase(session, base, "-PROBMAX-PROGENY.pro"));
    if (progenyFile) {
        long long count = 0;
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) count += rows.progeny(r);
        progenyFile->put(count).endLine();
    }

    if (parentFile) {
        rows.eachParent(kFirstMale, [&](std::int32_t r, long long n) { record.parent(*parentFile, r, n); });
        parentFile->close();
    }
    if (progenyFile) {
        rows.eachProgeny([&](std::int32_t r, long long) { record.progeny(*progenyFile, r); });
        progenyFile->close();
    }
    rows.tellRanks("PROBMAX3");
}

}  // namespace moltra
