// Whole sessions on realistic tables, both roads, and the files they write
// read back by the parsers that scientists use: adegenet, Biopython, Bio++,
// `populations`, PHYLIP's gendist, LAMARC's lam_conv and lamarc, and
// xmllint for well-formed XML. Each
// parser's counts (individuals, loci, populations, their sizes, alleles per
// locus, genotypes not fully typed) must be those of the input table, and
// on the raw-data road the names it reads must keep the table's
// individuals apart.
//
// One test per source and parser that reads one of the source's outputs
// (most sources write every output; a source made for one awkward value
// writes the outputs that value concerns); a parser that is not installed
// skips its tests and names the Debian package. Pairs that today's program
// gets wrong are listed in known_failures.h.
#include <algorithm>
#include <array>
#include <cctype>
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
#include "support/program_boxes.h"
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
    // The alleles of genotypes typed at both copies: the formats that write
    // a half-typed genotype as wholly missing (FSTAT, GENETIX) hold only
    // these.
    std::vector<std::set<double>> fullAlleles;
    std::map<std::string, std::vector<std::string>> names;  // population -> its individuals
    std::map<std::string, std::set<std::size_t>> typedLoci;  // population -> loci with a typed allele
    int individuals = 0, missing = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> cells = split(line, '\t');
        ++individuals;
        names[cells[0]].push_back(cells[1]);
        if (!sizes.count(cells[0])) popOrder.push_back(cells[0]);
        ++sizes[cells[0]];
        const std::size_t loci = (cells.size() - 2) / 2;
        alleles.resize(loci);
        fullAlleles.resize(loci);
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
            if (!typed)
                ++missing;
            else
                for (std::size_t k = 0; k < 2; ++k) fullAlleles[l].insert(std::stod(cells[2 + 2 * l + k]));
        }
    }
    Counts c;
    c["individuals"] = std::to_string(individuals);
    c["loci"] = std::to_string(alleles.size());
    c["populations"] = std::to_string(popOrder.size());
    for (const std::string& p : popOrder) c["sizes"] += (c["sizes"].empty() ? "" : " ") + std::to_string(sizes[p]);
    for (const auto& a : alleles) c["alleles"] += (c["alleles"].empty() ? "" : " ") + std::to_string(a.size());
    for (const auto& a : fullAlleles)
        c["full alleles"] += (c["full alleles"].empty() ? "" : " ") + std::to_string(a.size());
    c["missing"] = std::to_string(missing);
    // The individuals in the order the files hold them: by population, in
    // the order the populations first appear, the rows of a population that
    // the table splits written together; a TAB between them (names may hold
    // blanks).
    for (const std::string& p : popOrder)
        for (const std::string& n : names[p]) c["names"] += (c["names"].empty() ? "" : "\t") + n;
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
    // The loci with an allele above 999, which the formats of three digits
    // per allele write by rank, naming them.
    for (std::size_t l = 0; l < alleles.size(); ++l)
        if (!alleles[l].empty() && *alleles[l].rbegin() > 999)
            c["wide loci"] += (c.count("wide loci") ? ", " : "") + heading[2 + 2 * l];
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
    const char* program;  // item of the conversion form's target list, which names its box
    Kind kind;
};

constexpr std::array<Output, 11> kOutputs = {{
    {"-GENEPOP.txt", "GENEPOP", Kind::Genepop},
    {"-GENECLASS.txt", "GENECLASS", Kind::Genepop},
    {"-BOTTLENECK.dat", "BOTTLENECK", Kind::Genepop},
    {"-MICROCHECKER.txt", "MICROCHECKER", Kind::Genepop},
    {"-FSTAT.dat", "FSTAT", Kind::Fstat},
    {"-GENETIX.gtx", "GENETIX", Kind::Genetix},
    {"-IDENTIX.gtx", "IDENTIX", Kind::Genetix},
    {"-STRUCTURE.txt", "STRUCTURE", Kind::Structure},
    {"-PHYLIP.txt", "PHYLIP", Kind::Phylip},
    {"-MIGRATE.txt", "MIGRATE", Kind::Migrate},
    {"-LAMARC.txt", "LAMARC", Kind::Lamarc},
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
    // The individuals' names in file order, as the parser gives them (some
    // parsers give none).
    std::vector<std::string> names;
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
        else if (key == "names") r.names = split(rest.substr(rest.empty() ? 0 : 1), '\t');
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
    // The programs written, blank-separated; nullptr: every one of kOutputs.
    const char* programs = nullptr;

    bool writes(const Output& o) const {
        if (!programs) return true;
        std::istringstream in(programs);
        std::string word;
        while (in >> word)
            if (word == o.program) return true;
        return false;
    }
};

// The names a format of a fixed name field gives the table's individuals:
// blanks written "_" and, where the field has a width, cut to it.
std::string ownName(std::string name, std::size_t width) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name.substr(0, width);
}

bool ascii(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

// What is wrong with the names a parser read, on the raw-data road (where
// the table's names are the input's), individual by individual in file
// order: no two of the table's individuals may be read under one name, and
// in the formats that write a name in a form of their own (STRUCTURE, and
// GENETIX and MIGRATE with a ten-character field) an individual whose form
// no other individual shares is read under that form. Names outside ASCII,
// which parsers decode each their own way (lam_conv leaves them empty), are
// not compared.
std::string namesWhy(const std::vector<std::string>& readNames, const Counts& expected, Kind kind) {
    const std::vector<std::string> table = split(expected.at("names"), '\t');
    // the counts tell a parser that read other individuals
    if (readNames.size() != table.size() || std::set<std::string>(table.begin(), table.end()).size() != table.size())
        return "";
    std::vector<std::string> read;
    std::map<std::string, int> readCount;
    for (const std::string& n : readNames) ++readCount[read.emplace_back(normalised(n))];
    const bool ownForm = kind == Kind::Genetix || kind == Kind::Migrate || kind == Kind::Structure;
    const std::size_t width = kind == Kind::Structure ? std::string::npos : 10;
    std::map<std::string, int> forms;
    for (const std::string& n : table) ++forms[ownName(n, width)];
    std::string why;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!ascii(table[i])) continue;
        if (readCount[read[i]] > 1) why += "individual " + table[i] + " read as \"" + read[i] + "\", a name read twice; ";
        const std::string own = ownName(table[i], width);
        if (ownForm && forms[own] == 1 && read[i] != own)
            why += "individual " + table[i] + " read as \"" + read[i] + "\", not \"" + own + "\"; ";
    }
    return why;
}

const std::array<Source, 15> kSources = {{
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
    // An allele above 999 beside the allele of its last three digits (12 and
    // 1012 at one locus): the formats of three digits per allele write that
    // locus by rank.
    {"raw-wide-alleles.txt", "values", "wide-alleles.txt", nullptr, "values/wide-alleles.txt", 2,
     "GENEPOP GENECLASS BOTTLENECK MICROCHECKER FSTAT GENETIX IDENTIX"},
    // An allele carried only by a half-typed genotype, which GENETIX writes
    // as wholly missing: its header must not list that allele.
    {"raw-half-typed.txt", "values", "half-typed.txt", nullptr, "values/half-typed.txt", 2,
     "GENEPOP FSTAT GENETIX IDENTIX"},
    // "A 1" and "A_1", which STRUCTURE's blanks-as-"_" would make one label.
    {"raw-blank-names.txt", "values", "blank-names.txt", nullptr, "values/blank-names.txt", 1, "STRUCTURE"},
    // A heading row that labels every locus "Allele1 Allele2": LAMARC's
    // regions, named after the loci, must stay apart.
    {"raw-alike-loci.txt", "values", "alike-loci.txt", nullptr, "values/alike-loci.txt", 2, "LAMARC"},
    // Names of eleven characters whose ten-character cuts clash, and one
    // whose cut is its own (ABCDEFGHI20), which must keep it.
    {"raw-cut-names.txt", "values", "cut-names.txt", nullptr, "values/cut-names.txt", 2, "GENETIX IDENTIX MIGRATE"},
}};

// The session that writes the source's outputs into `out`: its script,
// from the start form to the written files.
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
        for (const Output& o : kOutputs)
            if (s.writes(o)) script += "tick chkProgram(" + std::to_string(boxOfConversionName(o.program)) + ")\n";
        script += "click MOLTRA\n";
    } else {
        script += "click \"Convert Existing Format\"\nchoose cmbConvert \"" + std::string(s.convertFrom) +
                  "\"\nfolder Form15.Dir1 \"" + folder + "\"\nselect File1 \"" + s.file + "\"\ntype txtFolder \"" +
                  out.string() + "\"\nhighlight lstOutput";
        for (const Output& o : kOutputs)
            if (s.writes(o)) script += " \"" + std::string(o.program) + "\"";
        script += "\nclick CONVERT\n";
        // GENEPOP and FSTAT files do not name their populations
        if (std::string(s.convertFrom) == "GENEPOP" || std::string(s.convertFrom) == "FSTAT")
            script += "dialog \"" + std::string(s.convertFrom) + " Population Names\"\n  click Proceed\n";
    }
    // LAMARC and MIGRATE ask for the repeat motifs (kept as inferred)
    std::vector<const Output*> written;
    for (const Output& o : kOutputs)
        if (s.writes(o)) written.push_back(&o);
    if (std::any_of(written.begin(), written.end(),
                    [](const Output* o) { return o->kind == Kind::Migrate || o->kind == Kind::Lamarc; }))
        script += "dialog \"Loci Repeat Motifs\"\n  click cmdAccept\n";
    // Then each writer's boxes, in the order the run writes them.
    std::sort(written.begin(), written.end(), [](const Output* a, const Output* b) { return boxOfConversionName(a->program) < boxOfConversionName(b->program); });
    for (const Output* o : written) {
        const std::string program = o->program;
        // A locus with an allele above 999: the writers of three digits per
        // allele write it by rank and name it.
        if (table.count("wide loci") && (o->kind == Kind::Genepop || o->kind == Kind::Fstat || o->kind == Kind::Genetix))
            script += "msgbox \"" + program + " Allele Codes\" \"" + program +
                      " reads alleles of at most three digits. At these loci an allele is larger than 999, so their "
                      "alleles are written as their rank from the smallest (1, 2, 3 ...):\r" + table.at("wide loci") +
                      "\" information OK -> OK\n";
        // A population with no typed allele at a locus: PHYLIP is written
        // without those loci. The raw-data road keeps the table's population
        // names, which the box then lists.
        if (o->kind == Kind::Phylip && table.count("untyped")) {
            script += "msgbox \"Untyped Loci\"";
            if (!s.convertFrom)
                script += " \"Some populations have no typed allele at some loci: their allele frequencies there "
                          "would all be 0, and PHYLIP refuses such a file:\r" + table.at("untyped") +
                          "\r\rLeave these loci out of the PHYLIP file? (No: no PHYLIP file is written.)\"";
            script += " question YesNo -> Yes\n";
        }
        // MIGRATE asks for the allele form (fragment lengths, as in the table)
        if (o->kind == Kind::Migrate) script += "msgbox \"Output Allele Format\" -> No\n";
    }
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

// Each source with each parser that reads one of its files.
std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Source& s : kSources)
        for (const ParserInfo& p : kParsers)
            if (std::any_of(kOutputs.begin(), kOutputs.end(),
                            [&](const Output& o) { return s.writes(o) && reads(p.id, o.kind); }))
                cases.push_back({&s, &p});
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
        if (source.writes(o) && reads(parser.id, o.kind)) {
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
            const Kind kind = outputs[i]->kind;
            for (const auto& [what, value] : it->second.counts) {
                std::string want = expected.at(what);
                if (what == "loci" && kind == Kind::Phylip) want = expected.at("phylip loci");
                // FSTAT and GENETIX write a half-typed genotype as wholly
                // missing: their loci hold the alleles of whole genotypes.
                if (what == "alleles" && (kind == Kind::Fstat || kind == Kind::Genetix)) want = expected.at("full alleles");
                if (want != value) why += what + " " + value + " (table: " + want + "); ";
            }
            if (!source.convertFrom) why += namesWhy(it->second.names, expected, kind);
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
