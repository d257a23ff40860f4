#pragma once
// What the benchmarks share: a host without a screen, the raw-data
// form filled in as a user would, and the time a step takes.
#include <chrono>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "app/spec_form.h"
#include "core/raw_table.h"
#include "session/session.h"
#include "ui/form.h"
#include "ui/host.h"

namespace moltra::bench {

// Shows nothing: message boxes are answered OK, input boxes cancelled and
// modal forms hidden at once. A benchmark whose steps ask questions
// overrides the answers it needs.
class QuietHost : public ui::Host {
public:
    ui::MsgAnswer msgBox(std::string_view, ui::MsgButtons, ui::MsgIcon, std::string_view) override {
        return ui::MsgAnswer::OK;
    }
    std::optional<std::string> inputBox(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    void runModal(ui::Form& form) override { form.hide(); }
    void formShown(ui::Form&) override {}
    void formHidden(ui::Form&) override {}
    void formUnloaded(ui::Form&) override {}
    void beep() override {}
    void openDocument(const std::string&, std::function<void()>) override {}
};

// Two allele columns per locus from column firstAllele on, both headed
// "Loc 1", "Loc 2", ... in row 1; "0" is the missing code.
inline void headGenotypes(RawTable& table, int firstAllele, int loci) {
    table.setMissingCode("0");
    for (int L = 1; L <= loci; ++L) {
        const std::string name = "Loc " + std::to_string(L);
        table.setText(1, firstAllele + 2 * (L - 1), name);
        table.setText(1, firstAllele + 2 * (L - 1) + 1, name);
    }
}

// The alleles of one data row: even sizes from 102 to 148, about one in
// twenty-five missing. Filled row by row after the row's other cells, as an
// import reads them, so that the table's texts are pooled in import order.
inline void fillGenotypeRow(RawTable& table, int row, int firstAllele, int loci, std::mt19937& random) {
    for (int c = firstAllele; c < firstAllele + 2 * loci; ++c) {
        const unsigned a = random() % 25;
        table.setText(row, c, a == 0 ? "0" : std::to_string(100 + 2 * a));
    }
}

// Ticks options of the raw-data form and types their numbers.
struct OptionValue {
    int option;
    int value;
};
inline void tickOptions(Session& session, std::initializer_list<OptionValue> options) {
    auto& spec = session.form<SpecForm>();
    for (const OptionValue& o : options) {
        spec.chkOpt[o.option].setValue(1);
        spec.box(o.option)->setText(std::to_string(o.value));
    }
}

// Wall-clock and processor seconds of one step: where a step writes large
// files the two part when the system is slow to take the bytes.
struct Seconds {
    double wall = 0, cpu = 0;
};

template <class Step>
Seconds timed(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    step();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

}  // namespace moltra::bench
