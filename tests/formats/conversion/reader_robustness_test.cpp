// Whatever bytes a file holds, every reader gives a table or a failure the
// conversion form reports; never a crash, a hang or a read outside the
// table (the test build runs under the address and undefined-behaviour
// sanitizers).
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/session.h"
#include "formats/conversion/arlequin_con.h"
#include "formats/conversion/conversion_form.h"
#include "formats/conversion/fstat_con.h"
#include "formats/conversion/genepop_con.h"
#include "formats/conversion/genetix_con.h"
#include "formats/conversion/pedigree_con.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// Answers every box with its first button and leaves every dialog at once.
class AcceptingHost : public ui::Host {
public:
    ui::MsgAnswer msgBox(std::string_view, ui::MsgButtons, ui::MsgIcon, std::string_view) override {
        return ui::MsgAnswer::OK;
    }
    std::optional<std::string> inputBox(std::string_view, std::string_view, std::string_view) override {
        return std::string("?");
    }
    void runModal(ui::Form& form) override {
        if (ui::Control* proceed = form.findById("Proceed"))
            if (proceed->kind() == ui::ControlKind::Button) static_cast<ui::Button*>(proceed)->click();
        if (form.visible()) form.hide();
    }
    void formShown(ui::Form&) override {}
    void formHidden(ui::Form&) override {}
    void formUnloaded(ui::Form&) override {}
    void beep() override {}
    void openDocument(const std::string&) override {}
};

// Pieces that mean something to one reader or another.
std::string randomFile(std::mt19937& random) {
    static const std::vector<std::string> kPieces = {
        "pop",         "POP",        "Pop ",          ",",           " ",           "\t",        "\r\n",
        "\n",          "\"",         "0",             "1",           "2",           "12",        "0102",
        "105110",      "000",        "12005",         "?",           "#",           "}",         "{",
        "[DATA]",      "SampleName=\"", "SampleSize= ", "SampleData= {", "NbSamples=", "DataType=MICROSAT",
        "MissingData='?'", "LocusSeparator=TAB", "DATASET", "!", ";", "-", "a", "name      ", "="};
    std::string s;
    const std::size_t length = random() % 120;
    for (std::size_t i = 0; i < length; ++i) s += kPieces[random() % kPieces.size()];
    return s;
}

TEST(ReaderRobustness, AnyBytesGiveATableOrAFailure) {
    AcceptingHost host;
    Session session(host);
    const fs::path folder = fs::temp_directory_path() / ("moltra-readers-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    auto& form = session.form<ConversionForm>();
    form.File1.setPattern("*.*");
    const conversion::Reader readers[] = {conversion::GenepopCon, conversion::FstatCon, conversion::PedigreeCon,
                                          conversion::ArlequinCon, conversion::GenetixCon};
    std::mt19937 random(20261212);
    for (int round = 0; round < 500; ++round) {
        { std::ofstream(folder / "in.txt", std::ios::binary) << randomFile(random); }
        form.File1.setPath(folder.string());
        form.File1.setListIndex(form.File1.findItem("in.txt"));
        form.lstOutput.setSelected(0, true);
        form.lstOutput.setListIndex(0);
        try {
            readers[round % 5](session);
            const RawTable& t = session.table;
            for (std::int32_t r = 1; r <= t.lastRow(); ++r)
                for (std::int32_t c = 1; c <= t.colCount(); ++c) (void)t.text(r, c);
        } catch (const std::exception& e) {
            EXPECT_FALSE(std::string(e.what()).empty()) << "round " << round;
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace moltra::test
