#pragma once
// Conversions for reader tests: a file written into the test's folder,
// converted through the conversion form into one recorded target (so no
// real writer's rules play a part), and the table compared cell by cell.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session_runner.h"
#include "support/test_programs.h"

namespace moltra::test {

// One row of the converted table, columns 1 to colCount.
using Row = std::vector<std::string>;

// The heading row of a converted table of two loci whose file names none.
inline const Row kNumberedLoci2 = {"Population", "Individual", "Locus-1-1", "Locus-1-2", "Locus-2-1", "Locus-2-2"};

class ConversionTest : public ::testing::Test {
protected:
    ConversionTest() { r.session().run.programs = &recordingPrograms(); }

    void file(const std::string& name, const std::string& bytes) {
        std::ofstream(r.tmp() / name, std::ios::binary) << bytes;
    }

    // Converts `name` from `source` into GENEPOP (recorded): `boxes` are the
    // script lines that answer the reader's boxes and dialogs.
    ScriptResult convert(const std::string& source, const std::string& name, const std::string& boxes) {
        return r.run("click \"Convert Existing Format\"\nchoose cmbConvert \"" + source +
                     "\"\nfolder Form15.Dir1 \"$TMP\"\nselect File1 \"" + name +
                     "\"\nhighlight lstOutput \"GENEPOP\"\nclick CONVERT\n" + boxes);
    }

    // The conversion error box, answered.
    static std::string conversionError() {
        return "msgbox \"Conversion Error\" \"There was an error converting your file, please verify that the file "
               "you have specified is an input file for the program you have selected to convert from.\" critical OK "
               "-> OK\n";
    }

    // Rows 1 to lastRow of the table, every column from 1 to colCount.
    void expectTable(const std::vector<Row>& rows) {
        const RawTable& t = r.session().table;
        ASSERT_EQ(t.lastRow(), static_cast<std::int32_t>(rows.size()));
        for (std::int32_t row = 1; row <= t.lastRow(); ++row) {
            const Row& want = rows[static_cast<std::size_t>(row - 1)];
            ASSERT_EQ(t.colCount(), static_cast<std::int32_t>(want.size())) << "row " << row;
            for (std::int32_t col = 1; col <= t.colCount(); ++col)
                EXPECT_EQ(t.text(row, col), want[static_cast<std::size_t>(col - 1)])
                    << "cell (" << row << ", " << col << ")";
        }
    }

    SessionRunner r;
};

}  // namespace moltra::test
