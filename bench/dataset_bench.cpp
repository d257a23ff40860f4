// Times the preparation procedures on a generated table of 100,000
// individuals x 100 loci (pass other sizes as arguments: individuals loci).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "app/session.h"
#include "app/spec_form.h"
#include "dataset/alleles.h"
#include "dataset/cohort_sorts.h"
#include "dataset/cohorts.h"
#include "dataset/populations.h"
#include "dataset/value_lists.h"
#include "ui/host.h"

namespace {

// No screen: the procedures timed here show nothing.
class QuietHost : public moltra::ui::Host {
public:
    moltra::ui::MsgAnswer msgBox(std::string_view, moltra::ui::MsgButtons, moltra::ui::MsgIcon,
                                 std::string_view) override {
        return moltra::ui::MsgAnswer::OK;
    }
    std::optional<std::string> inputBox(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    void runModal(moltra::ui::Form& form) override { form.hide(); }
    void formShown(moltra::ui::Form&) override {}
    void formHidden(moltra::ui::Form&) override {}
    void formUnloaded(moltra::ui::Form&) override {}
    void beep() override {}
    void openDocument(const std::string&) override {}
};

// Heading row 1; data rows: population (40, interleaved), identifier,
// cohort year (30), sex, then two allele columns per locus.
void generate(moltra::Session& session, int individuals, int loci) {
    constexpr int kFirstAllele = 5;
    std::mt19937 random(2012);
    auto& table = session.table;
    table.reset(individuals + 1, kFirstAllele - 1 + 2 * loci);
    table.missingCode = "0";
    table.setText(1, 1, "Pop");
    table.setText(1, 2, "Ind");
    table.setText(1, 3, "Year");
    table.setText(1, 4, "Sex");
    for (int L = 1; L <= loci; ++L) table.setText(1, kFirstAllele + 2 * (L - 1), "Loc" + std::to_string(L));
    for (int i = 0; i < individuals; ++i) {
        int r = i + 2;
        table.setText(r, 1, "Pop" + std::to_string(random() % 40));
        table.setText(r, 2, "Ind" + std::to_string(i + 1));
        table.setText(r, 3, std::to_string(1980 + random() % 30));
        table.setText(r, 4, random() % 2 ? "M" : "F");
        for (int L = 1; L <= loci; ++L)
            for (int k = 0; k < 2; ++k) {
                unsigned a = random() % 25;
                table.setText(r, kFirstAllele + 2 * (L - 1) + k, a == 0 ? "0" : std::to_string(100 + 2 * a));
            }
    }
    auto& spec = session.form<moltra::SpecForm>();
    auto option = [&](int opt, int value) {
        spec.chkOpt[opt].setValue(1);
        spec.box(opt)->setText(std::to_string(value));
    };
    option(moltra::kLociNum, loci);
    option(moltra::kHeadingRow, 1);
    option(moltra::kFirstDataRow, 2);
    option(moltra::kPopCol, 1);
    option(moltra::kIndCol, 2);
    option(moltra::kCohortCol, 3);
    option(moltra::kSexCol, 4);
    option(moltra::kFirstAllele, kFirstAllele);
}

void time(const char* name, const std::function<void()>& step) {
    auto start = std::chrono::steady_clock::now();
    step();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%-20s %8.3f s\n", name, took.count());
}

}  // namespace

int main(int argc, char** argv) {
    const int individuals = argc > 1 ? std::atoi(argv[1]) : 100'000;
    const int loci = argc > 2 ? std::atoi(argv[2]) : 100;
    QuietHost host;
    moltra::Session session(host);
    time("generate", [&] { generate(session, individuals, loci); });
    std::printf("%d individuals x %d loci\n", individuals, loci);
    namespace ds = moltra::dataset;
    time("popSort", [&] { ds::popSort(session); });
    time("popCount", [&] { ds::popCount(session); });
    time("alleleOrder", [&] { ds::alleleOrder(session); });
    time("alleleCount", [&] { ds::alleleCount(session); });
    time("alleleFrequencies", [&] { ds::alleleFrequencies(session); });
    time("getCohorts", [&] { ds::getCohorts(session); });
    time("cohortCount", [&] { ds::cohortCount(session); });
    time("getParents", [&] { ds::getParents(session); });
    time("cohortSort", [&] { ds::cohortSort(session); });
    time("cohortSort2", [&] { ds::cohortSort2(session); });
    time("popSort (again)", [&] { ds::popSort(session); });
    return 0;
}
