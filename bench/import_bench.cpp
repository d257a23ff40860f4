// Times the import of a raw genotype table of 10,000 individuals x 1,000
// loci (pass other sizes as arguments: individuals loci [folder [steps]],
// steps being a comma-separated list of text, text-lf, text-cr, csv, xlsx,
// sheet and sheet-in-process to run only those) from
// tab-delimited text (its lines ended by CR LF, and for text-lf and text-cr
// the same bytes with LF or CR alone), from comma-separated text and from an
// .xlsx workbook,
// each imported the way "Proceed" imports it: the raw-data form filled
// in, the file chosen in the raw-file browser (and the worksheet in its
// chooser), "Proceed" clicked and "Data Preview" answered "No". The worksheet
// reading alone is timed too, in its reader process and in this one.
//
// Each step runs in a process of its own, so that its peak memory is its
// own: "peak" is the step's process, "reader" the largest process it started
// (the one that parses a workbook). The three imports must give the same
// table; their fingerprints are printed side by side.
//
// Without a folder the files go to a temporary folder that is removed at the
// end; with one they are written there (or reused when already there).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/spec_form.h"
#include "bench_support.h"
#include "platform/isolation.h"
#include "platform/workbook.h"
#include "session/session.h"

namespace {

namespace fs = std::filesystem;
using moltra::bench::timed;

constexpr int kAlleleColumn = 6;

// Row r (1-based) of the table: headings, then population (interleaved over
// 20), identifier, cohort year, two coordinates and two alleles per locus,
// about one in twenty-five missing ("0"). Numbers are written the way a
// spreadsheet shows them, so that the text and the workbook give one table.
class Rows {
public:
    explicit Rows(int loci) : loci_(loci) {}

    const std::vector<std::string>& row(int r) {
        cells_.clear();
        if (r == 1) {
            for (const char* h : {"Population", "Individual", "Cohort", "X", "Y"}) cells_.emplace_back(h);
            for (int L = 1; L <= loci_; ++L) {
                cells_.push_back("Loc " + std::to_string(L));
                cells_.push_back("Loc " + std::to_string(L));
            }
            return cells_;
        }
        cells_.push_back("Population " + std::to_string(random_() % 20 + 1));
        cells_.push_back("Ind" + std::to_string(r - 1));
        cells_.push_back(std::to_string(2000 + random_() % 10));
        cells_.push_back(std::to_string(random_() % 1000) + "." + std::to_string(random_() % 9 + 1));
        cells_.push_back(std::to_string(random_() % 1000) + "." + std::to_string(random_() % 9 + 1));
        for (int c = 0; c < 2 * loci_; ++c) {
            const unsigned a = random_() % 25;
            cells_.push_back(a == 0 ? "0" : std::to_string(100 + 2 * a));
        }
        return cells_;
    }

private:
    int loci_;
    std::mt19937 random_{2012};
    std::vector<std::string> cells_;
};

void writeDelimited(const fs::path& path, char delimiter, int individuals, int loci) {
    std::ofstream out(path, std::ios::binary);
    Rows rows(loci);
    std::string line;
    for (int r = 1; r <= individuals + 1; ++r) {
        line.clear();
        for (const std::string& cell : rows.row(r)) {
            if (!line.empty()) line += delimiter;
            line += cell;
        }
        line += "\r\n";
        out << line;
    }
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The same text with every CR LF made `end`.
void withLineEnds(const fs::path& from, const fs::path& to, const char* end) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << line << end;
    }
    if (!out) throw std::runtime_error("cannot write " + to.string());
}

std::string columnName(int column) {  // 0-based
    std::string name;
    for (++column; column > 0; column = (column - 1) / 26) name.insert(name.begin(), char('A' + (column - 1) % 26));
    return name;
}

bool isNumber(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789.") == std::string::npos; }

// An .xlsx package as a spreadsheet program writes it: texts in the shared
// strings, numbers in the cells, every row and cell with its reference, a
// style sheet whose one cell format is General.
void writeWorkbook(const fs::path& path, const fs::path& scratch, int individuals, int loci) {
    const fs::path sheetFile = scratch / "sheet1.xml";
    std::vector<std::string> strings;
    std::unordered_map<std::string, std::size_t> stringIds;
    {
        std::ofstream sheet(sheetFile, std::ios::binary);
        sheet << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              << "<dimension ref=\"A1:" << columnName(kAlleleColumn - 2 + 2 * loci) << individuals + 1
              << "\"/><sheetData>";
        std::vector<std::string> names;
        for (int c = 0; c < kAlleleColumn - 1 + 2 * loci; ++c) names.push_back(columnName(c));
        Rows rows(loci);
        std::string xml;
        for (int r = 1; r <= individuals + 1; ++r) {
            const std::string ref = std::to_string(r);
            xml = "<row r=\"" + ref + "\" spans=\"1:" + std::to_string(names.size()) + "\">";
            const auto& cells = rows.row(r);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                xml += "<c r=\"" + names[c] + ref + "\"";
                if (isNumber(cells[c])) {
                    xml += "><v>" + cells[c] + "</v></c>";
                } else {
                    auto [it, added] = stringIds.try_emplace(cells[c], strings.size());
                    if (added) strings.push_back(cells[c]);
                    xml += " t=\"s\"><v>" + std::to_string(it->second) + "</v></c>";
                }
            }
            xml += "</row>";
            sheet << xml;
        }
        sheet << "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
                 "footer=\"0.3\"/></worksheet>";
        if (!sheet) throw std::runtime_error("cannot write " + sheetFile.string());
    }

    std::string sst = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<sst "
                      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                      std::to_string(strings.size()) + "\" uniqueCount=\"" + std::to_string(strings.size()) + "\">";
    for (const std::string& s : strings) sst += "<si><t>" + s + "</t></si>";
    sst += "</sst>";

    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string parts[][2] = {
        {"[Content_Types].xml",
         head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>"},
        {"_rels/.rels", head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" Type=\"" +
                            rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         head + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
             rel.substr(0, rel.size() - 1) +
             "\"><sheets><sheet name=\"Genotypes\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"" +
             rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
             "styles\" Target=\"styles.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel +
             "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/styles.xml",
         head + "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
                "<borders count=\"1\"><border/></borders>"
                "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
                "</styleSheet>"},
        {"xl/sharedStrings.xml", sst},
    };

    fs::remove(path);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive) throw std::runtime_error("cannot create " + path.string());
    auto add = [&](const char* name, zip_source_t* source) {
        if (!source) throw std::runtime_error(std::string("cannot add ") + name);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw std::runtime_error(std::string("cannot add ") + name);
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    };
    for (const auto& part : parts) add(part[0].c_str(), zip_source_buffer(archive, part[1].data(), part[1].size(), 0));
    add("xl/worksheets/sheet1.xml", zip_source_file(archive, sheetFile.c_str(), 0, -1));
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
    fs::remove(sheetFile);
}

// Answers "No" to "Data Preview", so that the import ends with the table
// read; any other message means the import did not go through.
class ImportHost : public moltra::bench::QuietHost {
public:
    moltra::ui::MsgAnswer msgBox(std::string_view text, moltra::ui::MsgButtons, moltra::ui::MsgIcon,
                                 std::string_view title) override {
        if (title == "Data Preview") {
            previewed = true;
            return moltra::ui::MsgAnswer::No;
        }
        std::fprintf(stderr, "message \"%.*s\": %.*s\n", static_cast<int>(title.size()), title.data(),
                     static_cast<int>(text.size()), text.data());
        return moltra::ui::MsgAnswer::OK;
    }
    bool previewed = false;
};

// FNV-1a over every cell's kind and text, row by row.
std::uint64_t fingerprint(const moltra::RawTable& table) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](unsigned char b) { h = (h ^ b) * 1099511628211ull; };
    for (std::int32_t r = 1; r <= table.lastRow(); ++r)
        for (std::int32_t c = 1; c <= table.colCount(); ++c) {
            mix(static_cast<unsigned char>(table.kind(r, c)));
            for (char ch : table.text(r, c)) mix(static_cast<unsigned char>(ch));
            mix(0xFF);
        }
    return h;
}

enum class Source { Text, Csv, Excel };

// "Proceed" on a filled-in raw-data form; returns the table's
// fingerprint, 0 when the import stopped.
std::uint64_t importThroughForm(const fs::path& folder, const std::string& file, Source source, int loci,
                                std::int32_t& rows, std::int32_t& columns, moltra::bench::Seconds& seconds) {
    using namespace moltra;
    ImportHost host;
    Session session(host);
    SpecForm& spec = session.form<SpecForm>();
    spec.cmbFileType.choose(static_cast<int>(source == Source::Text  ? FileType::Text
                                             : source == Source::Csv ? FileType::Csv
                                                                     : FileType::Excel));
    if (source == Source::Text) spec.cmbDelimit.choose(1);  // Tab
    bench::tickOptions(session, {{kLociNum, loci}, {kHeadingRow, 1}, {kFirstDataRow, 2}, {kPopCol, 1},
                                 {kIndCol, 2}, {kFirstAllele, kAlleleColumn}});
    spec.chkOpt[kMissing].setValue(1);
    spec.cmbMissingData.choose(0);  // "0"
    spec.Dir1.setPath(folder.string());
    const int item = spec.File1.findItem(file);
    if (item < 0) throw std::runtime_error("the file list does not show " + file);
    seconds = timed([&] {
                  spec.File1.setListIndex(item);  // opens the worksheet chooser for a workbook
                  if (source == Source::Excel) {
                      spec.lstExcelSheets.userClick(spec.lstExcelSheets.findItem("Genotypes"));
                      spec.cmdExcelSel.click();
                  }
                  spec.cmdImport.click();
              });
    rows = session.table.lastRow();
    columns = session.table.colCount();
    return host.previewed ? fingerprint(session.table) : 0;
}

long peakKilobytes(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

// Runs `step` in a child process and prints its line there.
template <class Step>
void inChild(const char* name, Step&& step) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
        int status = 0;
        try {
            std::printf("%-26s %s", name, step().c_str());
            std::printf(" %8.0f MB %8.0f MB\n", peakKilobytes(RUSAGE_SELF) / 1024.0,
                        peakKilobytes(RUSAGE_CHILDREN) / 1024.0);
        } catch (const std::exception& e) {
            std::printf("%-26s failed: %s\n", name, e.what());
            status = 1;
        }
        std::fflush(stdout);
        _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) std::printf("%-26s crashed\n", name);
}

std::string importLine(const fs::path& folder, const std::string& file, Source source, int loci) {
    std::int32_t rows = 0, columns = 0;
    moltra::bench::Seconds seconds;
    const std::uint64_t print = importThroughForm(folder, file, source, loci, rows, columns, seconds);
    char line[160];
    std::snprintf(line, sizeof line, "%8.3f s %8.3f s  %6d x %-5d %016llx", seconds.wall, seconds.cpu, rows, columns,
                  static_cast<unsigned long long>(print));
    return line;
}

std::string sheetLine(const fs::path& workbook) {
    moltra::platform::Sheet sheet;
    const double seconds = timed([&] { sheet = moltra::platform::readWorksheet(workbook, "Genotypes"); }).wall;
    char line[160];
    std::snprintf(line, sizeof line, "%8.3f s %10s  %6zu x %-5zu %16s", seconds, "", sheet.size(),
                  sheet.empty() ? std::size_t{0} : sheet.front().size(), "");
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const int individuals = argc > 1 ? std::atoi(argv[1]) : 10'000;
    const int loci = argc > 2 ? std::atoi(argv[2]) : 1'000;
    const bool keep = argc > 3;
    const std::string steps = argc > 4 ? "," + std::string(argv[4]) + "," : "";
    auto wanted = [&](const char* step) { return steps.empty() || steps.find("," + std::string(step) + ",") != std::string::npos; };
    const fs::path folder = fs::absolute(
        keep ? fs::path(argv[3]) : fs::temp_directory_path() / ("moltra-import-bench-" + std::to_string(getpid())));
    fs::create_directories(folder);
    // "Proceed" records the folder in path.txt of the current directory.
    const fs::path workDir = folder / "cwd";
    fs::create_directories(workDir);
    fs::current_path(workDir);

    const fs::path data = folder / "data";
    fs::create_directories(data);
    const fs::path text = data / "genotypes.txt", csv = data / "genotypes.csv", xlsx = data / "genotypes.xlsx";
    std::printf("%d individuals x %d loci (%d columns) in %s\n", individuals, loci, kAlleleColumn - 1 + 2 * loci,
                data.string().c_str());
    if (!fs::exists(text) || !fs::exists(csv) || !fs::exists(xlsx)) {
        const double seconds = timed([&] {
                                   writeDelimited(text, '\t', individuals, loci);
                                   writeDelimited(csv, ',', individuals, loci);
                                   writeWorkbook(xlsx, folder, individuals, loci);
                               }).wall;
        std::printf("%-26s %8.3f s\n", "generate", seconds);
    }
    std::printf("%-26s %8.1f MB, %.1f MB, %.1f MB\n", "files (txt, csv, xlsx)", fs::file_size(text) / 1e6,
                fs::file_size(csv) / 1e6, fs::file_size(xlsx) / 1e6);

    std::printf("%-26s %10s %10s  %14s %-16s %11s %11s\n", "step", "wall", "processor", "table", "fingerprint", "peak",
                "reader");
    if (wanted("text"))
        inChild("import tab-delimited text", [&] { return importLine(data, text.filename(), Source::Text, loci); });
    for (const auto& [step, name, end] : {std::tuple{"text-lf", "genotypes-lf.txt", "\n"},
                                          std::tuple{"text-cr", "genotypes-cr.txt", "\r"}}) {
        if (!wanted(step)) continue;
        if (!fs::exists(data / name)) withLineEnds(text, data / name, end);
        inChild((std::string("import text, ") + (end[0] == '\n' ? "LF" : "CR") + " ends").c_str(),
                [&] { return importLine(data, name, Source::Text, loci); });
    }
    if (wanted("csv")) inChild("import CSV", [&] { return importLine(data, csv.filename(), Source::Csv, loci); });
    if (wanted("xlsx"))
        inChild("import .xlsx worksheet", [&] { return importLine(data, xlsx.filename(), Source::Excel, loci); });
    if (wanted("sheet")) inChild("readWorksheet", [&] { return sheetLine(xlsx); });
    if (wanted("sheet-in-process"))
        inChild("readWorksheet in-process", [&] {
            moltra::platform::setIsolation(false);
            return sheetLine(xlsx);
        });

    if (!keep) {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(folder, ignored);
    }
    return 0;
}
