// MCMCglmm: pedigree file (founders first, then the individuals in
// population and cohort order, identifiers as written, unknown parents
// "NA") and data file for the model effects of the covariate dialog.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <vector>

#include "core/output_file.h"
#include "dataset/choosers.h"
#include "session/session.h"
#include "writers/common/covariate_dialog.h"
#include "writers/common/output_names.h"
#include "writers/common/pedigree_table.h"
#include "writers/common/pedigree_writers.h"
#include "writers/quantitative/model_effects.h"
#include "writers/quantitative/parent_roles.h"

namespace moltra {

void MCMCglmm(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kCohorts | RawColumns::kSex);
    if (!quantitative::modelColumnsGiven(session, "an MCMCglmm", true)) return;
    const std::string base = quantitative::underscored(outputBaseName(session));
    LineWriter ped(common::outputPathWithBase(session, base, "-MCMCglmm_PED.txt"));
    LineWriter data(common::outputPathWithBase(session, base, "-MCMCglmm_DATA.txt"));

    const std::vector<std::string> populations = common::choosePedigreePopulations(session, "MCMCglmm");
    const dataset::SexCodes sexes = quantitative::chooseParentSexes(session, layout, "MCMCglmm");
    const dataset::CohortItems cohorts = dataset::chooseCohortItems(session, "Cohort Selection for MCMCglmm");
    const std::int32_t n = quantitative::askModelEffects(session, "MCMCglmm");

    common::PedigreeTable table = common::hereditySort(session, populations, cohorts);
    // The pedigree table's runs and cohorts order its rows; they stay its own.
    quantitative::herCohortSort(layout, table, quantitative::herPopCount(layout, table));
    common::tellParentsOfOneSex(session, table, quantitative::parentSexes(layout, table, sexes), "MCMCglmm");
    quantitative::parentSwap(layout, table, sexes);
    const std::vector<quantitative::PedigreeRecord> records = quantitative::herGetID(table);

    // MCMCglmm takes its pedigree as three columns, id, dam and sire, in that
    // order, and links it only to the data column named "animal": the
    // known-parent-1 column holds the dam (the female parent with the sex
    // column), the known-parent-2 column the sire.
    const RawTable& raw = session.table;
    const std::int32_t h = layout.headingRow;
    ped.line("animal\tdam\tsire");
    for (bool founders : {true, false})
        for (const quantitative::PedigreeRecord& record : records)
            if (record.founder == founders) ped.line(record.id + "\t" + record.parent1 + "\t" + record.parent2);

    const quantitative::ModelEffects model = quantitative::readModelEffects(session, n, table);
    std::vector<std::string> header = quantitative::dataLabels(model, raw, h);
    header.push_back("animal");
    data.line(quantitative::joinTabs(header));

    std::vector<std::string> fields;
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        quantitative::dataFields(fields, model, table, r);
        fields.emplace_back(table.pedData.text(r, table.idCol));
        data.line(quantitative::joinTabs(fields));
    }

    ped.close();
    data.close();
    session.form<common::CovariateDialog>().unload();
}

}  // namespace moltra
