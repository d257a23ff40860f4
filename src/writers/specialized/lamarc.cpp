// LAMARC: an XML data document with one region per locus, each holding one
// population element per population run, and per individual two samples
// whose microsatellite blocks hold the locus's repeat counts ("?" missing).
// Names are escaped as XML attribute values.
#include "writers/writers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_words.h"
#include "core/cut_names.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/repeat_counts.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

// One line indented by a TAB per level of nesting.
void at(LineWriter& out, int depth, std::string_view text) {
    for (int i = 0; i < depth; ++i) out.put('\t');
    out.line(text);
}

// A name as an XML attribute value: LAMARC's parser refuses the file at a
// bare "&", "<" or a quote that closes the attribute early.
std::string xmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            default: escaped.push_back(c);
        }
    }
    return escaped;
}

}  // namespace

// One region per locus: LAMARC takes the markers of one region as tightly
// linked on a known map, and microsatellite loci are taken as unlinked.
// Every region lists every population, which LAMARC matches by name.
void Lamarc(Session& session) {
    const RawColumns layout = session.columns();
    const RawTable& table = session.table;
    LineWriter out(common::outputPath(session, "-LAMARC.txt"));
    dataset::popCount(session);
    const auto& runs = session.data.runs;
    // lamarc refuses two regions of one name: a heading row that labels
    // every locus "Allele1 Allele2" gives "Allele1", "Allele1_2", ...
    const std::vector<std::string> loci = numberRepeats(common::locusNames(session, layout, common::Blanks::Keep));

    // Labels and population names escaped once, not once per locus.
    std::vector<std::string> labels(static_cast<std::size_t>(layout.lastRow + 1));
    for (std::int32_t p = 1; p <= runs.popNum; ++p) {
        const auto k = static_cast<std::size_t>(p);
        for (std::int32_t r = runs.popStart[k]; r <= runs.popEnd[k]; ++r) {
            std::string label;
            common::appendLabel(label, table, layout, r, layout.rowNumber(r));
            labels[static_cast<std::size_t>(r)] = xmlEscaped(label);
        }
    }
    std::vector<std::string> populations(static_cast<std::size_t>(runs.popNum) + 1);
    for (std::int32_t p = 1; p <= runs.popNum; ++p)
        populations[static_cast<std::size_t>(p)] = xmlEscaped(runs.popIDs[static_cast<std::size_t>(p)]);

    // The file is Windows-1252, and XML without a declaration is UTF-8:
    // a name outside ASCII would make the file ill-formed for every XML
    // reader but lamarc's. Declared, TinyXML (lamarc's parser) takes the
    // bytes as they stand, as it does without a declaration; a file of
    // ASCII names is the same in both encodings and goes without one.
    auto ascii = [](const std::vector<std::string>& names) {
        return std::all_of(names.begin(), names.end(), [](const std::string& n) { return bytewords::isAscii(n); });
    };
    if (!ascii(labels) || !ascii(populations) || !ascii(loci))
        at(out, 0, "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>");
    at(out, 0, "<lamarc>");
    at(out, 1, "<data>");

    dataset::RepeatCounts counts(table, dataset::runAlleles(session), layout.loci);
    std::string alleles[2];
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        at(out, 2, "<region name='" + xmlEscaped(loci[static_cast<std::size_t>(L - 1)]) + "'>");
        for (std::int32_t p = 1; p <= runs.popNum; ++p) {
            const auto k = static_cast<std::size_t>(p);
            at(out, 3, "<population name='" + populations[k] + "'>");
            for (std::int32_t r = runs.popStart[k]; r <= runs.popEnd[k]; ++r) {
                const std::string& label = labels[static_cast<std::size_t>(r)];
                for (int which = 0; which < 2; ++which) {
                    const std::int32_t col = layout.alleleColumn(L) + which;
                    alleles[which] =
                        table.isMissing(r, col) ? std::string("?") : std::to_string(counts.wholeCount(L, r, col));
                }
                at(out, 4, "<individual name='" + label + "'>");
                for (int which = 0; which < 2; ++which) {
                    at(out, 5, "<sample name='" + label + (which == 0 ? "-1'>" : "-2'>"));
                    at(out, 6, "<datablock type='MICROSAT'>");
                    at(out, 7, alleles[which]);
                    at(out, 6, "</datablock>");
                    at(out, 5, "</sample>");
                }
                at(out, 4, "</individual>");
            }
            at(out, 3, "</population>");
        }
        at(out, 2, "</region>");
    }
    at(out, 1, "</data>");
    at(out, 0, "</lamarc>");
    out.close();
}

}  // namespace moltra
