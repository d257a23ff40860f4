#include "core/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/run_failure.h"

namespace moltra {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CoreOutputFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("moltra-out-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST(CoreOutputFileName, FolderSeparatorBaseAndSuffix) {
    EXPECT_EQ(outputFileName("/data/run", "plot", "-GENEPOP.txt"), "/data/run/plot-GENEPOP.txt");
    EXPECT_EQ(outputFileName("/", "plot", "-GENEPOP.txt"), "/plot-GENEPOP.txt");
    EXPECT_EQ(outputFileName("C:\\Data\\Run1", "my data", ".dat"), "C:/Data/Run1/my data.dat");
    // Whatever the base name holds, the file lies in the folder.
    EXPECT_EQ(outputFileName("/data/run", "../up", "-GENEPOP.txt"), "/data/run/.._up-GENEPOP.txt");
    EXPECT_EQ(outputFileName("/data/run", "/etc/x", ".dat"), "/data/run/_etc_x.dat");
    EXPECT_EQ(outputFileName("/data/run", std::string_view("a\0b", 3), ".dat"), "/data/run/a_b.dat");
    EXPECT_EQ(outputFileName("/data/run", "..", ""), "/data/run/__");
    EXPECT_EQ(outputFileName("/data/run", "", "."), "/data/run/_");
    EXPECT_EQ(outputFileName("/data/run", "c:", "x"), "/data/run/c:x");
}

TEST(CoreOutputFileName, AnEmptyFolderIsAFailureNotTheFilesystemRoot) {
    try {
        outputFileName("", "plot", "-GENEPOP.txt");
        FAIL() << "an empty folder gave a file name";
    } catch (const RunFailure& failure) {
        EXPECT_EQ(failure.kind(), RunFailure::Kind::FileWrite);
        EXPECT_STREQ(failure.what(),
                     "The file 'plot-GENEPOP.txt' could not be opened for writing: no output folder was given.");
    }
}

TEST_F(CoreOutputFile, LinesEndWithCrLf) {
    std::string path = (dir_ / "a.txt").string();
    {
        LineWriter w(path);
        w.line("Title").put("Pop").endLine().put("Ind-1 ,").put(' ').put(152LL).endLine().line();
    }
    EXPECT_EQ(slurp(path), "Title\r\nPop\r\nInd-1 , 152\r\n\r\n");
}

// A file for a reader that counts CR and LF as two line ends (ONeSAMP 2.0)
// ends its lines, built in place or not, with LF alone.
TEST_F(CoreOutputFile, LinesEndWithLfWhenAskedFor) {
    std::string path = (dir_ / "a.txt").string();
    {
        LineWriter w(path, LineWriter::Mode::Truncate, LineWriter::Encoding::Windows1252, LineWriter::LineEnd::Lf);
        w.line("Title").put("Pop").endLine();
        w.openLine() += "1, 152148";
        w.closeLine().line();
    }
    EXPECT_EQ(slurp(path), "Title\nPop\n1, 152148\n\n");
}

TEST_F(CoreOutputFile, AppendKeepsEarlierLines) {
    std::string path = (dir_ / "a.txt").string();
    { LineWriter(path).line("one"); }
    { LineWriter(path, LineWriter::Mode::Append).line("two"); }
    EXPECT_EQ(slurp(path), "one\r\ntwo\r\n");
}

TEST_F(CoreOutputFile, LargeOutputIsWrittenWhole) {
    std::string path = (dir_ / "big.txt").string();
    {
        LineWriter w(path);
        for (int i = 0; i < 100000; ++i) w.put("000152000148").put(' ').endLine();
    }
    EXPECT_EQ(std::filesystem::file_size(path), 100000u * 15u);
}

TEST_F(CoreOutputFile, MissingFolderIsAFileWriteFailure) {
    try {
        LineWriter w((dir_ / "no such folder" / "x.txt").string());
        ADD_FAILURE();
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.kind(), RunFailure::Kind::FileWrite);
        EXPECT_NE(std::string(f.what()).find("no such folder"), std::string::npos);
    }
}

TEST_F(CoreOutputFile, FailureMidRunKeepsWhatWasWritten) {
    std::string path = (dir_ / "part.txt").string();
    try {
        LineWriter w(path);
        w.line("first");
        throw RunFailure(RunFailure::Kind::Overflow, "Overflow");
    } catch (const RunFailure&) {
    }
    EXPECT_EQ(slurp(path), "first\r\n");
}

TEST(CoreWindows1252, Utf8BecomesWindows1252Bytes) {
    EXPECT_EQ(toWindows1252("abc"), "abc");
    EXPECT_EQ(toWindows1252("\xC3\xA9t\xC3\xA9"), "\xE9t\xE9");         // été
    EXPECT_EQ(toWindows1252("\xE2\x82\xAC"), "\x80");                   // euro sign
    EXPECT_EQ(toWindows1252("\xE2\x80\x9Cq\xE2\x80\x9D"), "\x93q\x94"); // curly quotes
    EXPECT_EQ(toWindows1252("\xE4\xB8\xAD"), "?");                      // no such character
    EXPECT_EQ(toWindows1252("\xE9t\xE9"), "\xE9t\xE9");                 // already Windows-1252
    EXPECT_EQ(toWindows1252("\xE2\x80\xA2/\xE2\x80\xA2"), "\x95/\x95");   // bullets around a slash
    EXPECT_EQ(toWindows1252("\xC2\x81\xC2\x9D"), "\x81\x9D");             // the unassigned codes pass through
    EXPECT_EQ(toWindows1252("\xC2\x80"), "?");                        // a C1 control 1252 has no byte for
}

// Windows-1252 text that only looks like UTF-8 through an overlong form, a
// surrogate or a code point past U+10FFFF stays as it was.
TEST(CoreWindows1252, MalformedUtf8IsKeptAsWindows1252) {
    for (const char* bytes : {"\xC0\xA0", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x80\x80\xA0"})
        EXPECT_EQ(toWindows1252(bytes), bytes);
}

TEST_F(CoreOutputFile, Windows1252Encoding) {
    std::string path = (dir_ / "w.txt").string();
    { LineWriter(path, LineWriter::Mode::Truncate, LineWriter::Encoding::Windows1252).line("\xC2\xB0" "C"); }
    EXPECT_EQ(slurp(path), "\xB0" "C\r\n");
}

// A line built in place writes the bytes line() writes for the same text,
// in both encodings: a Windows-1252 line is converted as a whole, so a line
// that is not valid UTF-8 as a whole stays as it is, even where a part of
// it alone would have been converted; lines written before and after keep
// their own.
TEST_F(CoreOutputFile, LineBuiltInPlaceEqualsTheSameLineWritten) {
    const char* texts[] = {"Ind-1 , 152148", "Zo\xC3\xAB\t152", "\xE9t\xC3\xA9", "", "\xE2\x82\xAC 12",
                           "\xC0\xA0x"};
    for (auto encoding : {LineWriter::Encoding::Windows1252, LineWriter::Encoding::Bytes}) {
        const std::string written = (dir_ / "written.txt").string(), built = (dir_ / "built.txt").string();
        {
            LineWriter a(written, LineWriter::Mode::Truncate, encoding);
            LineWriter b(built, LineWriter::Mode::Truncate, encoding);
            for (const char* text : texts) {
                a.line("Pop").line(text);
                b.line("Pop");
                b.openLine().append(text);
                b.closeLine();
            }
        }
        EXPECT_EQ(slurp(built), slurp(written)) << static_cast<int>(encoding);
    }
}

}  // namespace
}  // namespace moltra
