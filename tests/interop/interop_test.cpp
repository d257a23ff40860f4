// Whole sessions on realistic tables, both roads, and the files they write
// read back by the parsers that scientists use: adegenet, Biopython, Bio++,
// `populations`, PHYLIP's gendist, LAMARC's lam_conv and lamarc, and
// xmllint for well-formed XML. Each
// parser's counts (individuals, loci, populations, their sizes, alleles per
// locus, genotypes not fully typed) must be those of the input table.
//
// One test per source and parser; a parser that is not installed skips its
// tests and names the Debian package. Pairs that today's program gets wrong
// are listed in known_failures.h.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interop/known_failures.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// What a parser printed, or what the table holds: key -> the numbers of its
// line, blanks normalised ("sizes" -> "10 22 12").
using Counts = std::map<std::string, std::string>;

std::string normalised(const std::string& text) {
    std::istringstream in(text);
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

std::vector<std::string> split(const std::string& line, char delimiter) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, delimiter)) cells.push_back(cell);
    return cells;
}

// The counts of a tab-delimited table: a heading row, the population in the
// first column, the individual in the second, two allele columns per locus
// from the third; an allele of 0 is missing, alleles are told by value.
Counts tableCounts(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> heading = split(line.substr(0, line.find_last_not_of('\r') + 1), '\t');
    std::vector<std::string> popOrder;
    std::map<std::string, int> sizes;
    std::vector<std::set<double>> alleles;
    std::map<std::string, std::set<std::size_t>> typedLoci;  // population -> loci with a typed allele
    int individuals = 0, missing = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> cells = split(line, '\t');
        ++individuals;
        if (!sizes.count(cells[0])) popOrder.push_back(cells[0]);
        ++sizes[cells[0]];
        const std::size_t loci = (cells.size() - 2) / 2;
        alleles.resize(loci);
        for (std::size_t l = 0; l < loci; ++l) {
            bool typed = true;
            for (std::size_t k = 0; k < 2; ++k) {
                const double value = std::stod(cells[2 + 2 * l + k]);
                if (value == 0) {
                    typed = false;
                } else {
                    alleles[l].insert(value);
                    typedLoci[cells[0]].insert(l);
                }
            }
            if (!typed) ++missing;
        }
    }
    Counts c;
    c["individuals"] = std::to_string(individuals);
    c["loci"] = std::to_string(alleles.size());
    c["populations"] = std::to_string(popOrder.size());
    for (const std::string& p : popOrder) c["sizes"] += (c["sizes"].empty() ? "" : " ") + std::to_string(sizes[p]);
    for (const auto& a : alleles) c["alleles"] += (c["alleles"].empty() ? "" : " ") + std::to_string(a.size());
    c["missing"] = std::to_string(missing);
    // PHYLIP leaves out the loci where some population has no typed allele
    // (their frequencies would all be 0): the box that offers it names each
    // such population and locus.
    std::set<std::size_t> untypedLoci;
    for (const std::string& p : popOrder)
        for (std::size_t l = 0; l < alleles.size(); ++l)
            if (!typedLoci[p].count(l)) {
                untypedLoci.insert(l);
                c["untyped"] += (c["untyped"].empty() ? "" : "\\r") + p + " at " + heading[2 + 2 * l];
            }
    c["phylip loci"] = std::to_string(alleles.size() - untypedLoci.size());
    return c;
}

// ---------------------------------------------------------------- parsers

enum class Parser { Adegenet, Biopython, Bpp, Populations, Gendist, LamConv, Lamarc, Xmllint };

struct ParserInfo {
    Parser id;
    const char* name;
    const char* package;  // what to install when it is missing
};

constexpr std::array<ParserInfo, 8> kParsers = {{
    {Parser::Adegenet, "adegenet", "r-cran-adegenet"},
    {Parser::Biopython, "biopython", "python3-biopython"},
    {Parser::Bpp, "bpp", "libbpp-popgen-dev (then configure again)"},
    {Parser::Populations, "populations", "populations"},
    {Parser::Gendist, "gendist", "phylip"},
    {Parser::LamConv, "lam_conv", "lamarc xvfb xauth"},
    {Parser::Lamarc, "lamarc", "lamarc xvfb xauth"},
    {Parser::Xmllint, "xmllint", "libxml2-utils"},
}};

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    for (const std::string& dir : split(path ? path : "/usr/bin:/bin", ':'))
        if (!dir.empty() && fs::exists(fs::path(dir) / program)) return true;
    return false;
}

bool installed(Parser p) {
    const bool python = fs::exists("/usr/bin/python3");
    const bool display = onPath("xvfb-run") && onPath("xauth");
    switch (p) {
        case Parser::Adegenet:
            return onPath("Rscript") && (fs::exists("/usr/lib/R/site-library/adegenet") ||
                                         fs::exists("/usr/local/lib/R/site-library/adegenet"));
        case Parser::Biopython:
            return python && fs::exists("/usr/lib/python3/dist-packages/Bio/PopGen/GenePop");
        case Parser::Bpp:
            return std::string(MOLTRA_BPP_DRIVER).size() > 0 && fs::exists(MOLTRA_BPP_DRIVER);
        case Parser::Populations:
            return python && onPath("populations");
        case Parser::Gendist:
            return python && fs::exists("/usr/lib/phylip/bin/gendist");
        case Parser::LamConv:
            return python && display && onPath("lam_conv");
        case Parser::Lamarc:
            return python && display && onPath("lamarc");
        case Parser::Xmllint:
            return python && onPath("xmllint");
    }
    return false;
}

// How a parser reads a file of one output.
enum class Kind { Genepop, Fstat, Genetix, Structure, Phylip, Migrate, Lamarc };

struct Output {
    const char* suffix;   // of the written file
    const char* program;  // item of the conversion form's target list
    int box;              // check box of the Output Selections form
    Kind kind;
};

constexpr std::array<Output, 11> kOutputs = {{
    {"-GENEPOP.txt", "GENEPOP", 17, Kind::Genepop},
    {"-GENECLASS.txt", "GENECLASS", 25, Kind::Genepop},
    {"-BOTTLENECK.dat", "BOTTLENECK", 24, Kind::Genepop},
    {"-MICROCHECKER.txt", "MICROCHECKER", 36, Kind::Genepop},
    {"-FSTAT.dat", "FSTAT", 20, Kind::Fstat},
    {"-GENETIX.gtx", "GENETIX", 46, Kind::Genetix},
    {"-IDENTIX.gtx", "IDENTIX", 47, Kind::Genetix},
    {"-STRUCTURE.txt", "STRUCTURE", 26, Kind::Structure},
    {"-PHYLIP.txt", "PHYLIP", 19, Kind::Phylip},
    {"-MIGRATE.txt", "MIGRATE", 30, Kind::Migrate},
    {"-LAMARC.txt", "LAMARC", 29, Kind::Lamarc},
}};

// Which parsers read which kind of file.
bool reads(Parser p, Kind k) {
    switch (p) {
        case Parser::Adegenet:
            return k == Kind::Genepop || k == Kind::Fstat || k == Kind::Genetix || k == Kind::Structure;
        case Parser::Biopython:
            return k == Kind::Genepop;
        case Parser::Bpp:
        case Parser::Populations:
            return k == Kind::Genepop || k == Kind::Genetix;
        case Parser::Gendist:
            return k == Kind::Phylip;
        case Parser::LamConv:
            return k == Kind::Migrate;
        case Parser::Lamarc:
        case Parser::Xmllint:
            return k == Kind::Lamarc;
    }
    return false;
}

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command; its output, stdout and stderr together, and
// whether it exited with 0.
std::pair<bool, std::string> shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {false, "cannot start " + command};
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return {status == 0, out};
}

std::string driver(const std::string& name) { return shellQuoted((fs::path(MOLTRA_INTEROP_DRIVERS) / name).string()); }

// The parser's counts from its output lines, or the refusal it printed.
struct Reading {
    bool read = false;
    Counts counts;
    std::string refusal;
};

Reading parseReport(bool ok, const std::string& text) {
    Reading r;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::string rest;
        std::getline(words, rest);
        if (key == "refused:") r.refusal += normalised(rest) + " ";
        else if (key == "individuals" || key == "loci" || key == "populations" || key == "sizes" ||
                 key == "alleles" || key == "missing")
            r.counts[key] = normalised(rest);
    }
    r.read = ok && r.refusal.empty() && !r.counts.empty();
    if (!r.read && r.refusal.empty()) r.refusal = normalised(text.substr(0, 600));
    return r;
}

// Reads each file with the parser (adegenet all at once: loading it costs
// more than reading a file).
std::map<std::string, Reading> readAll(Parser p, const std::vector<std::pair<fs::path, Kind>>& files,
                                       const Counts& expected) {
    std::map<std::string, Reading> result;
    if (p == Parser::Adegenet) {
        static const std::map<Kind, std::string> kReader = {
            {Kind::Genepop, "genepop"}, {Kind::Fstat, "fstat"}, {Kind::Genetix, "genetix"}, {Kind::Structure, "structure"}};
        std::string command = "LC_ALL=C timeout 300 Rscript " + driver("adegenet.R");
        for (const auto& [path, kind] : files) {
            std::string request = kReader.at(kind) + ":" + path.string();
            // STRUCTURE: a heading row of marker names, one row per
            // individual, its label, population and population flag first.
            if (kind == Kind::Structure)
                request += ":" + expected.at("individuals") + ":" + expected.at("loci") + ":TRUE:1:2:3:1";
            command += " " + shellQuoted(request);
        }
        auto [ok, out] = shell(command);
        // one section per file, "== FILE"
        std::string current;
        std::map<std::string, std::string> sections;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("== ", 0) == 0)
                current = normalised(line.substr(3));
            else
                sections[current] += line + "\n";
        }
        for (const auto& [path, kind] : files)
            result[path.string()] = sections.count(path.string())
                                        ? parseReport(ok, sections[path.string()])
                                        : parseReport(false, "adegenet did not get to this file: " + out);
        return result;
    }
    for (const auto& [path, kind] : files) {
        std::string command;
        const std::string file = shellQuoted(path.string());
        switch (p) {
            case Parser::Biopython:
                command = "/usr/bin/python3 " + driver("biopython_genepop.py") + " " + file;
                break;
            case Parser::Bpp:
                // Bio++ loops for ever on some files: a time limit ends it.
                command = "timeout 60 " + shellQuoted(MOLTRA_BPP_DRIVER) + (kind == Kind::Genetix ? " genetix " : " genepop ") + file;
                break;
            case Parser::Populations:
                command = "/usr/bin/python3 " + driver("populations.py") + " " + file;
                break;
            case Parser::Gendist:
                command = "/usr/bin/python3 " + driver("gendist.py") + " " + file;
                break;
            case Parser::LamConv:
                command = "/usr/bin/python3 " + driver("lam_conv.py") + " " + file;
                break;
            case Parser::Lamarc:
                command = "/usr/bin/python3 " + driver("lamarc.py") + " " + file;
                break;
            case Parser::Xmllint:
                command = "/usr/bin/python3 " + driver("xmllint.py") + " " + file;
                break;
            case Parser::Adegenet:
                break;
        }
        auto [ok, out] = shell(command);
        Reading r = parseReport(ok, out);
        if (!ok && out.empty()) r.refusal = "no answer within the time limit (exit without output)";
        result[path.string()] = r;
    }
    return result;
}

// ---------------------------------------------------------------- sources

fs::path interopData() { return fs::path(MOLTRA_TEST_DATA) / "interop"; }

struct Source {
    const char* name;     // as the known failures name it
    const char* folder;   // under tests/data/interop
    const char* file;
    const char* convertFrom;  // nullptr: the raw-data road
    const char* table;    // the tab-delimited table whose counts are expected
    int loci;
};

const std::array<Source, 10> kSources = {{
    {"raw-nancycats.txt", "nancycats", "nancycats.txt", nullptr, "nancycats/nancycats.txt", 9},
    {"raw-odd.txt", "odd", "odd.txt", nullptr, "odd/odd.txt", 3},
    {"raw-odd.csv", "odd", "odd.csv", nullptr, "odd/odd.txt", 3},
    {"raw-odd.xlsx", "odd", "odd.xlsx", nullptr, "odd/odd.txt", 3},
    // blank lines (empty worksheet rows) between the populations
    {"raw-odd-blank.txt", "odd", "odd-blank.txt", nullptr, "odd/odd.txt", 3},
    {"raw-odd-blank.xlsx", "odd", "odd-blank.xlsx", nullptr, "odd/odd.txt", 3},
    {"conversion-nancycats.gen", "nancycats", "nancycats.gen", "GENEPOP", "nancycats/nancycats.txt", 9},
    {"conversion-nancycats.dat", "nancycats", "nancycats.dat", "FSTAT", "nancycats/nancycats.txt", 9},
    {"conversion-nancycats.gtx", "nancycats", "nancycats.gtx", "GENETIX", "nancycats/nancycats.txt", 9},
    {"conversion-nancycats.arp", "nancycats", "nancycats.arp", "ARLEQUIN", "nancycats/nancycats.txt", 9},
}};

// The session that writes every output of the source into `out`: its
// script, from the start form to the written files.
std::string sessionScript(const Source& s, const fs::path& out, const Counts& table) {
    const std::string folder = (interopData() / s.folder).string();
    std::string script;
    std::string programs;
    if (!s.convertFrom) {
        const std::string name = s.file;
        script += "click \"Create From Raw Data\"\n";
        if (name.ends_with(".csv")) script += "choose cmbFileType \"CSV Files (*.csv)\"\n";
        if (name.ends_with(".xlsx")) script += "choose cmbFileType \"Excel Files (*.xls, *.xlsx)\"\n";
        script += "folder Form6.Dir1 \"" + folder + "\"\nselect File1 \"" + name + "\"\n";
        if (name.ends_with(".xlsx")) script += "click \"Select Worksheet\"\n";
        // a heading row, populations in column 1, individuals in column 2,
        // missing alleles coded 0
        script += "type txtLociNumImport \"" + std::to_string(s.loci) +
                  "\"\ntype txtFirstAllele \"3\"\ntick chkOpt(1)\ntick chkOpt(3)\ntick chkOpt(4)\n"
                  "tick chkOpt(14)\nchoose cmbMissingData \"0\"\nclick Proceed\nmsgbox \"Data Preview\" -> Yes\n"
                  "type txtFolder \"" + out.string() + "\"\n";
        for (const Output& o : kOutputs) script += "tick chkProgram(" + std::to_string(o.box) + ")\n";
        script += "click MOLTRA\n";
    } else {
        script += "click \"Convert Existing Format\"\nchoose cmbConvert \"" + std::string(s.convertFrom) +
                  "\"\nfolder Form15.Dir1 \"" + folder + "\"\nselect File1 \"" + s.file + "\"\ntype txtFolder \"" +
                  out.string() + "\"\nhighlight lstOutput";
        for (const Output& o : kOutputs) script += " \"" + std::string(o.program) + "\"";
        script += "\nclick CONVERT\n";
        // GENEPOP and FSTAT files do not name their populations
        if (std::string(s.convertFrom) == "GENEPOP" || std::string(s.convertFrom) == "FSTAT")
            script += "dialog \"" + std::string(s.convertFrom) + " Population Names\"\n  click Proceed\n";
    }
    // LAMARC and MIGRATE ask for the repeat motifs (kept as inferred) and
    // the allele form (fragment lengths, as in the table)
    script += "dialog \"Loci Repeat Motifs\"\n  click cmdAccept\n";
    // A population with no typed allele at a locus: PHYLIP is written
    // without those loci. The raw-data road keeps the table's population
    // names, which the box then lists.
    if (table.count("untyped")) {
        script += "msgbox \"Untyped Loci\"";
        if (!s.convertFrom)
            script += " \"Some populations have no typed allele at some loci: their allele frequencies there would "
                      "all be 0, and PHYLIP refuses such a file:\r" + table.at("untyped") +
                      "\r\rLeave these loci out of the PHYLIP file? (No: no PHYLIP file is written.)\"";
        script += " question YesNo -> Yes\n";
    }
    script += "msgbox \"Output Allele Format\" -> No\n";
    if (!s.convertFrom) script += "beep\n";
    return script;
}

// ---------------------------------------------------------------- the tests

struct Case {
    const Source* source;
    const ParserInfo* parser;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.source->name << " " << c.parser->name; }

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::string(info.param.source->name) + "_" + info.param.parser->name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Source& s : kSources)
        for (const ParserInfo& p : kParsers) cases.push_back({&s, &p});
    return cases;
}

class Interop : public ::testing::TestWithParam<Case> {};

TEST_P(Interop, ParserReadsTheTableBack) {
    const Source& source = *GetParam().source;
    const ParserInfo& parser = *GetParam().parser;
    if (!installed(parser.id))
        GTEST_SKIP() << parser.name << " is not installed: apt-get install " << parser.package;

    SessionRunner runner;
    const fs::path out = runner.tmp() / "out";
    fs::create_directories(out);
    const Counts expected = tableCounts(interopData() / source.table);
    const std::set<std::string>& known = knownInteropFailures();
    const std::string base = fs::path(source.file).stem().string();

    const ScriptResult session = runner.run(sessionScript(source, out, expected));
    const std::string sessionKey = std::string(source.name) + " session";
    if (!session.ok && !known.count(sessionKey)) ADD_FAILURE() << "the session failed: " << session;
    if (session.ok && known.count(sessionKey))
        ADD_FAILURE() << "known failure \"" << sessionKey << "\" now passes: remove it from known_failures.h";

    std::vector<std::pair<fs::path, Kind>> files;
    std::vector<const Output*> outputs;
    for (const Output& o : kOutputs)
        if (reads(parser.id, o.kind)) {
            files.emplace_back(out / (base + o.suffix), o.kind);
            outputs.push_back(&o);
        }
    std::vector<std::pair<fs::path, Kind>> present;
    for (const auto& f : files)
        if (fs::exists(f.first)) present.push_back(f);
    const std::map<std::string, Reading> readings = readAll(parser.id, present, expected);

    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string key = std::string(source.name) + " " + outputs[i]->program + " " + parser.name;
        std::string why;
        auto it = readings.find(files[i].first.string());
        if (it == readings.end()) {
            why = "no file " + files[i].first.filename().string();
        } else if (!it->second.read) {
            why = "refused: " + it->second.refusal;
        } else {
            for (const auto& [what, value] : it->second.counts) {
                const std::string want =
                    what == "loci" && outputs[i]->kind == Kind::Phylip ? expected.at("phylip loci") : expected.at(what);
                if (want != value) why += what + " " + value + " (table: " + want + "); ";
            }
        }
        const bool accepted = why.empty();
        // the before/after table of the closing notes
        std::cout << "INTEROP " << key << " " << (accepted ? "accepted" : "refused: " + why) << "\n";
        if (!accepted && !known.count(key)) ADD_FAILURE() << key << ": " << why;
        if (accepted && known.count(key))
            ADD_FAILURE() << "known failure \"" << key << "\" now passes: remove it from known_failures.h";
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, Interop, ::testing::ValuesIn(allCases()), caseName);

// A GENEPOP file with one haploid locus among diploid ones (a mitochondrial
// haplotype beside microsatellites) is a file Biopython reads with all its
// loci; the conversion refuses it, naming that locus, rather than writing
// every genotype of the locus as missing.
TEST(InteropHaploidLocus, FileTheParserReadsIsRefusedNamingTheLocus) {
    const fs::path file = interopData() / "haploid-locus" / "mixed.gen";
    if (installed(Parser::Biopython)) {
        auto [ok, out] = shell("/usr/bin/python3 " + driver("biopython_genepop.py") + " " + shellQuoted(file.string()));
        const Reading reading = parseReport(ok, out);
        ASSERT_TRUE(reading.read) << reading.refusal;
        EXPECT_EQ(reading.counts.at("individuals"), "9");
        EXPECT_EQ(reading.counts.at("loci"), "3");
        EXPECT_EQ(reading.counts.at("sizes"), "4 5");
        EXPECT_EQ(reading.counts.at("alleles"), "4 3 3");
    }
    SessionRunner runner;
    const fs::path out = runner.tmp() / "out";
    fs::create_directories(out);
    std::string script = "click \"Convert Existing Format\"\nchoose cmbConvert \"GENEPOP\"\nfolder Form15.Dir1 \"" +
                         file.parent_path().string() + "\"\nselect File1 \"mixed.gen\"\ntype txtFolder \"" +
                         out.string() + "\"\nhighlight lstOutput";
    for (const Output& o : kOutputs) script += " \"" + std::string(o.program) + "\"";
    script += "\nclick CONVERT\nmsgbox \"Conversion Error\" \"The file holds haploid genotypes (one allele per locus). "
              "Only diploid data can be converted.\\r\\rHaploid locus: mtDNA.\" critical OK -> OK\n";
    EXPECT_SCRIPT(runner, script);
    EXPECT_TRUE(fs::is_empty(out));
}

}  // namespace
}  // namespace moltra::test
