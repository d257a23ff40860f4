// GERUD2: progeny arrays, one file per known parent (the parent's genotype
// and those of the offspring that name it), or one file of every individual
// without a known-parent column; on request an allele-frequency file over
// the whole table.
#include "writers/writers.h"

#include <string>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "core/per_text.h"
#include "dataset/alleles.h"
#include "dataset/value_lists.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/progeny_common.h"

namespace moltra {

namespace {


// GERUD reads names of at most eight characters.
constexpr std::size_t kNameWidth = 8;

// A row is complete when no allele cell holds the missing code: a row
// with a locus half typed would otherwise carry the missing symbol into
// the array, which GERUD would read as an allele.
class Rows {
public:
    Rows(const RawTable& table, const RawColumns& layout)
        : table_(table),
          layout_(layout),
          ids_(common::identifierCuts(table, layout, kNameWidth, common::Blanks::Underscore)) {}
    bool complete(std::int32_t row) const { return parentage::allAllelesTyped(table_, layout_, row); }

    // The ID field, then the genotype part: TAB, allele, TAB, allele per locus.
    void writeLine(LineWriter& out, std::int32_t row) {
        line_.clear();
        if (layout_.hasIdentifiers)
            line_ += ids_(table_.text(row, layout_.idColumn));
        else
            line_ += layout_.indLabel(row);
        parentage::appendAlleleRow(line_, table_, layout_, row, table_.missingCode(), true);
        out.line(line_);
    }

private:
    const RawTable& table_;
    const RawColumns& layout_;
    // GERUD keys parents and offspring by their eight-character names.
    const CutNames ids_;
    std::string line_;
};

// Lines 2 and 3 of every progeny file: the loci as typed, then the locus
// names, a heading cut to eight characters.
void writeLociLines(Session& session, const RawColumns& layout, LineWriter& out) {
    out.line(common::lociAsTyped(session));
    std::string line;
    const auto names = common::locusNames(session, layout, common::Blanks::Underscore);
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) line += '\t';
        line += layout.hasHeadings ? common::firstChars(names[k], kNameWidth) : std::string_view(names[k]);
    }
    out.line(line);
}

// One progeny file per known parent (known parent 1 is ticked). The rows of
// every parent are found in one walk of the table, so the files cost no more
// than the table itself.
void writeKnownParentFiles(Session& session, const RawColumns& layout, Rows& rows) {
    const RawTable& table = session.table;
    dataset::getKnownParent(session);
    const ValueList& parents = session.data.sexIDs;
    const auto count = static_cast<std::size_t>(std::max(parents.sexIDNum, 0));
    const std::int32_t parentCol = layout.parent1Column;

    common::TextMap<std::int32_t> index;
    for (std::size_t v = count; v >= 1; --v) index[parents.sexIDList[v]] = static_cast<std::int32_t>(v);
    PerText<std::int32_t> parentOf(table);  // 0: no known parent of the list
    auto lookup = [&](std::int32_t row, std::int32_t col) {
        return parentOf.of(row, col, [&](std::string_view text) {
            auto it = index.find(text);
            return it == index.end() ? 0 : it->second;
        });
    };

    // Per parent: the rows that name it, and (with identifiers) its own rows
    // up to the first complete one.
    std::vector<std::vector<std::int32_t>> offspring(count + 1), own(count + 1);
    std::vector<std::uint8_t> ownFound(count + 1, 0);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (std::int32_t v = lookup(r, parentCol)) offspring[static_cast<std::size_t>(v)].push_back(r);
        if (!layout.hasIdentifiers) continue;
        const auto v = static_cast<std::size_t>(lookup(r, layout.idColumn));
        if (v == 0 || ownFound[v]) continue;
        own[v].push_back(r);
        if (rows.complete(r)) ownFound[v] = 1;
    }

    FileNameParts fileParts;
    for (std::size_t v = 1; v <= count; ++v) {
        const std::string& name = parents.sexIDList[v];
        LineWriter out(common::outputPath(session, "-GERUD-" + fileParts.of(name) + "-PROGENY.txt"));
        std::int64_t complete = 0;
        for (std::int32_t r : offspring[v]) complete += rows.complete(r) ? 1 : 0;
        out.put(static_cast<long long>(complete)).endLine();
        writeLociLines(session, layout, out);
        for (std::int32_t r : own[v]) {
            if (rows.complete(r)) {
                rows.writeLine(out, r);
                break;
            }
            inform(session, "Missing Parent Alleles",
                   "Could not add the genotype for " + name + " to the GERUD " + name +
                       " PROGENY-GERUD.txt file because it has missing loci values.");
        }
        std::int64_t leftOut = 0;
        for (std::int32_t r : offspring[v]) {
            if (rows.complete(r))
                rows.writeLine(out, r);
            else
                ++leftOut;
        }
        out.close();
        if (leftOut > 0)
            inform(session, "GERUD Progeny File",
                   std::to_string(leftOut) + " individuals were not added to the " + name +
                       "-GERUD-PROGENY.txt file because of missing allelic data.");
    }
}

void writeNoParentFile(Session& session, const RawColumns& layout, Rows& rows) {
    LineWriter out(common::outputPath(session, "-GERUD-NO PARENT PROGENY.txt"));
    std::vector<std::uint8_t> complete;
    complete.reserve(static_cast<std::size_t>(common::dataRowCount(layout)));
    std::int64_t written = 0;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        complete.push_back(rows.complete(r) ? 1 : 0);
        written += complete.back();
    }
    out.put(static_cast<long long>(written)).endLine();
    writeLociLines(session, layout, out);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r)
        if (complete[static_cast<std::size_t>(r - layout.firstRow)]) rows.writeLine(out, r);
    out.close();
    const std::int64_t leftOut = static_cast<std::int64_t>(complete.size()) - written;
    if (leftOut > 0)
        inform(session, "GERUD Progeny File",
               std::to_string(leftOut) + " individuals were not added to the -GERUD-NO MOTHER PROGENY.txt file "
                                         "because of missing allelic data.");
}

void writeFrequencies(Session& session, const RawColumns& layout) {
    LineWriter out(common::outputPath(session, "-GERUD-ALLELE FREQUENCIES.txt"));
    out.put(common::lociAsTyped(session)).line(" loci");
    const parentage::AlleleCopies copies(session, layout);
    const auto names = common::locusNames(session, layout, common::Blanks::Underscore);
    const AlleleTable& alleles = dataset::runAlleles(session);
    for (std::int32_t k = 1; k <= layout.loci; ++k) {
        out.put("!").line(names[static_cast<std::size_t>(k - 1)]);
        for (std::int32_t j = 1; j <= copies.alleles(k); ++j)
            out.put(AlleleText(alleles.allele(k, j))).put('	').line(parentage::fixedDecimals(copies.listedFrequency(k, j), 6));
    }
    out.close();
    parentage::warnUntypedLoci(session, layout, copies, "GERUD2");
}

}  // namespace

void Gerud(Session& session) {
    const bool frequencies =
        session.host().msgBox("Do you want to create a GERUD allele frequency file in addition to the progenay array file?",
                              ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                              "Create Allele Frequency File") == ui::MsgAnswer::Yes;
    const RawColumns layout = session.columns(RawColumns::kParents);
    Rows rows(session.table, layout);
    if (layout.hasParent1)
        writeKnownParentFiles(session, layout, rows);
    else
        writeNoParentFile(session, layout, rows);
    if (frequencies) writeFrequencies(session, layout);
}

}  // namespace moltra
