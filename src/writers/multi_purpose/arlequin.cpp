// ARLEQUIN: a project file of microsatellite genotypes, one sample per
// population run, two lines per individual, and, if the user wants one, a
// group structure arranged in the group-structure chooser.
#include "writers/writers.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "core/run_failure.h"
#include "dataset/choosers.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

// Arlequin's MissingData is one character ('?' unless declared otherwise):
// a longer code ("-9", as STRUCTURE users keep it) declared whole leaves
// its alleles read as data, and an empty one leaves two TABs that readers
// splitting on white space take for one, shifting every later allele of
// the line. Such a code is written as one character in both places:
// Arlequin's own '?' or, where that is an allele of the table, the first of
// these that no allele is.
constexpr std::string_view kStandIns = "?*.!%&+@$~^_";

std::optional<std::string> missingStandIn(const RawTable& table, const RawColumns& layout) {
    if (textLength(table.missingCode()) == 1) return std::nullopt;
    std::array<bool, 256> taken{};
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r)
        for (std::int32_t L = 1; L <= layout.loci; ++L)
            for (std::int32_t c : {layout.alleleColumn(L), layout.alleleColumn(L) + 1}) {
                const std::string_view text = table.text(r, c);
                if (text.size() == 1) taken[static_cast<unsigned char>(text[0])] = true;
            }
    for (const char c : kStandIns)
        if (!taken[static_cast<unsigned char>(c)]) return std::string(1, c);
    throw RunFailure(RunFailure::Kind::Other, "The missing-allele code \"" + table.missingCode() +
                                                  "\" is longer than the one character ARLEQUIN reads, and every "
                                                  "character that could stand for it is an allele of the table.");
}

void writeProfile(LineWriter& out, Session& session, std::int32_t samples, std::string_view missing) {
    out.line("[Profile]");
    out.line();
    out.put("Title=\"").put(outputBaseName(session)).put('"').endLine();
    out.put("NbSamples=").put(static_cast<long long>(samples)).endLine();
    out.line("DataType=MICROSAT");
    out.line("GenotypicData=1");
    out.line("GameticPhase=0");
    out.line("LocusSeparator=TAB");
    out.line("RecessiveData=0");
    // Alleles are copied as they are; the missing symbol is declared instead.
    out.put("MissingData='").put(missing).put('\'').endLine();
    out.line();
    out.line("[Data]");
    out.line();
    out.line("[[Samples]]");
    out.line();
}

// A missing allele is written as the symbol declared: a cell of the same
// number in other digits ("000" under "0") would read as an allele.
void writeSamples(LineWriter& out, Session& session, const RawColumns& layout, std::string_view missing) {
    const RawTable& table = session.table;
    AlleleCodes codes(table, AlleleForm::AsIs, missing);
    const auto& runs = session.data.runs;
    std::string line;
    for (std::int32_t p = 1; p <= runs.popNum; ++p) {
        auto k = static_cast<std::size_t>(p);
        out.put("SampleName=\"").put(runs.popIDs[k]).put('"').endLine();
        out.put("SampleSize= ").put(static_cast<long long>(common::runSize(runs, p))).endLine();
        out.line("SampleData= {");
        out.line();
        for (std::int32_t r = runs.popStart[k]; r <= runs.popEnd[k]; ++r) {
            // The second line starts with two TABs so that its alleles stand
            // under those of the first.
            line.clear();
            common::appendFieldLabel(line, table, layout, r, layout.rowNumber(r));
            line += "\t1";
            for (std::int32_t L = 1; L <= layout.loci; ++L) {
                line.push_back('\t');
                line += codes.text(r, layout.alleleColumn(L));
            }
            out.line(line);
            line = "\t";
            for (std::int32_t L = 1; L <= layout.loci; ++L) {
                line.push_back('\t');
                line += codes.text(r, layout.alleleColumn(L) + 1);
            }
            out.line(line);
        }
        out.line("}");
        out.line();
    }
}

void writeStructure(LineWriter& out, Session& session) {
    const auto& runs = session.data.runs;
    std::string name = session.host()
                           .inputBox("Please provide a name for the ARLEQUIN structure sub-section.",
                                     "Structure Name", "Structure1")
                           .value_or(std::string());
    const dataset::Selection groups = dataset::chooseGroupStructure(session, common::runIdentifiers(runs));

    // "Group 1" is the left list, "Group 2" the middle one, "Group 3" the
    // right one; an empty list is no group.
    const std::array<const std::vector<std::string>*, 3> lists = {&groups.chosen, &groups.source, &groups.second};
    long long count = 0;
    for (const auto* list : lists) count += list->empty() ? 0 : 1;
    out.line("[[Structure]]");
    out.put("StructureName=\"").put(name).put('"').endLine();
    out.put("NbGroups=").put(count).endLine();
    for (const auto* list : lists) {
        if (list->empty()) continue;
        out.line("Group={");
        for (const std::string& item : *list) out.put("\t\"").put(item).put('"').endLine();
        out.line("}");
    }
}

}  // namespace

void Arlequin(Session& session) {
    const RawColumns layout = session.columns();
    LineWriter out(common::outputPath(session, "-ARLEQUIN.arp"));
    dataset::popCount(session);
    const std::string missing = missingStandIn(session.table, layout).value_or(session.table.missingCode());
    writeProfile(out, session, session.data.runs.popNum, missing);
    writeSamples(out, session, layout, missing);
    auto answer = session.host().msgBox("In the ARLEQUIN input file, do you want to create a structure sub-section?",
                                        ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                                        "Create ARLEQUIN Structure?");
    if (answer == ui::MsgAnswer::Yes) writeStructure(out, session);
    out.close();
}

}  // namespace moltra
