// The field reader all conversion readers share: how lines split into
// fields, how fields, whole lines and split lines interleave, and which
// bytes make a line no text, wherever in the line they stand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/field_reader.h"
#include "core/run_failure.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;
using moltra::FieldReader;

class FieldReaderTest : public ::testing::Test {
protected:
    FieldReaderTest() : folder_(fs::temp_directory_path() / ("moltra-fields-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~FieldReaderTest() override { fs::remove_all(folder_); }

    fs::path write(const std::string& bytes) {
        const fs::path path = folder_ / "in.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Every field of the file, as next() hands them out.
    std::vector<std::string> fields(const std::string& bytes,
                                    FieldReader::BlankLines blank = FieldReader::BlankLines::AreFields) {
        FieldReader in(write(bytes), blank);
        std::vector<std::string> out;
        std::string_view field;
        while (in.next(field)) out.emplace_back(field);
        return out;
    }

private:
    fs::path folder_;
};

struct SplitCase {
    const char* line;
    std::vector<std::string> fields;
};

// Each line alone, through splitFields and through the reader, which must
// agree field for field.
TEST_F(FieldReaderTest, LinesSplitIntoFields) {
    const SplitCase cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"  a \t", {"a"}},
        {"a,b", {"a", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {" Pop , 0102 0304 ", {"Pop", "0102 0304"}},
        {"\"x, y\" tail,z", {"x, y", "z"}},
        {"\" kept \"", {" kept "}},
        {"\"open, and on", {"open, and on"}},
        {"a,\"b\"", {"a", "b"}},
        {"a,\"b\",", {"a", "b", ""}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(splitFields(c.line), c.fields);
        EXPECT_EQ(fields(std::string(c.line) + "\n"), c.fields);
    }
}

TEST_F(FieldReaderTest, BlankLinesAreFieldsOrSkipped) {
    EXPECT_EQ(fields("a\n\n \t\nb"), (std::vector<std::string>{"a", "", "", "b"}));
    EXPECT_EQ(fields("a\n\n \t\nb", FieldReader::BlankLines::Skipped), (std::vector<std::string>{"a", "b"}));
}

// Whole lines, raw lines and fields interleave: the fields left over from
// a line come before the next line, whichever way it is asked for.
TEST_F(FieldReaderTest, WholeLinesAndFieldsInterleave) {
    FieldReader in(write("  title, with comma \na, b ,c\n  raw,  line \nx,y\nlast"));
    std::string text;
    ASSERT_TRUE(in.nextLine(text));
    EXPECT_EQ(text, "title, with comma");
    EXPECT_FALSE(in.midLine());
    ASSERT_TRUE(in.next(text));
    EXPECT_EQ(text, "a");
    EXPECT_TRUE(in.midLine());
    ASSERT_TRUE(in.nextRaw(text));
    EXPECT_EQ(text, "b");
    ASSERT_TRUE(in.nextLine(text));
    EXPECT_EQ(text, "c");
    EXPECT_FALSE(in.midLine());
    ASSERT_TRUE(in.nextRaw(text));
    EXPECT_EQ(text, "  raw,  line ");
    ASSERT_TRUE(in.nextLine(text));
    EXPECT_EQ(text, "x,y");
    in.split(text);
    EXPECT_EQ(text, "x");
    EXPECT_TRUE(in.midLine());
    EXPECT_FALSE(in.atEnd());
    std::string_view view;
    ASSERT_TRUE(in.next(view));
    EXPECT_EQ(view, "y");
    EXPECT_FALSE(in.atEnd());
    ASSERT_TRUE(in.next(view));
    EXPECT_EQ(view, "last");
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.next(view));
}

// A control byte is found wherever it stands in a line (at each place in
// a word of eight bytes, and in the bytes after the last whole word);
// TAB, VT, FF, Ctrl-Z and bytes beyond ASCII beside it are text.
TEST_F(FieldReaderTest, ControlBytesAnywhereInALineAreNoText) {
    const std::string text = "0102 \t0304\v\f\x1A\xC3\xA9 \xFF\xA0\x80 0506 0708";
    ASSERT_EQ(fields("t\n" + text + "\n").size(), 2u);
    for (const char control : {'\x01', '\x08', '\x0E', '\x19', '\x1B', '\x1F'}) {
        for (std::size_t at = 0; at <= text.size(); ++at) {
            SCOPED_TRACE("byte " + std::to_string(static_cast<int>(control)) + " at " + std::to_string(at));
            std::string line = text;
            line.insert(at, 1, control);
            try {
                fields("t\n" + line + "\n");
                ADD_FAILURE() << "read as text";
            } catch (const RunFailure& e) {
                EXPECT_EQ(std::string(e.what()).find("Line 2 "), 0u) << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace moltra::test
