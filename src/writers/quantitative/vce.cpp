// VCE: parameter file, renumbered pedigree (animal, sire, dam) and data file
// (traits, effect levels, animal number) for the model effects the user
// describes in the covariate dialog.
#include "writers/writers.h"

#include <optional>
#include <string>

#include "core/output_file.h"
#include "session/session.h"
#include "writers/common/covariate_dialog.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/common/pedigree_table.h"
#include "writers/common/pedigree_writers.h"
#include "writers/quantitative/model_effects.h"

namespace moltra {

namespace {

using quantitative::ModelEffects;
using quantitative::ModelRow;
using quantitative::underscored;

// The model line: the dependent names, then the effect rows in row order
// and the animal term (the last animal row) last.
std::string modelLine(const ModelEffects& model) {
    std::string line = " ";
    for (std::size_t t : model.traits) line += " " + underscored(model.rows[t].name);
    std::vector<std::string> terms;
    std::optional<std::string> animal;
    for (const ModelRow& row : model.rows) {
        if (row.trait) continue;
        if (row.animal)
            animal = underscored(row.name);
        else
            terms.push_back(underscored(row.name));
    }
    if (animal) terms.push_back(*animal);
    for (std::size_t i = 0; i < terms.size(); ++i) line += (i == 0 ? " = " : " + ") + terms[i];
    return line + ";";
}

}  // namespace

void VCE(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kCohorts | RawColumns::kSex);
    if (!quantitative::modelColumnsGiven(session, "a VCE", false)) return;
    const std::string typed = outputBaseName(session);
    // The parameter file names the others in quotes: white space and "'"
    // are made "_".
    const std::string base = common::nameReadWhole(typed, common::NameReader::Quoted);
    LineWriter par(common::outputPathWithBase(session, base, "-VCE.par"));
    LineWriter ped(common::outputPathWithBase(session, base, "-VCE_PED.txt"));
    LineWriter data(common::outputPathWithBase(session, base, "-VCE_DATA.txt"));

    const quantitative::ModelChoices choices = quantitative::askModelChoices(session, layout, "VCE");
    const std::int32_t n = choices.effects;

    const common::PedigreeTable table = common::hereditySort(session, choices.populations, choices.cohorts);
    const common::PedigreeNumbers numbers(table);
    const common::ParentSexes sexes = quantitative::parentSexes(layout, table, choices.sexes);
    common::tellParentsOfOneSex(session, table, sexes, "VCE");
    const RawTable& raw = session.table;
    const bool headings = layout.hasHeadings;
    const std::int32_t h = layout.headingRow;
    auto heading = [&](std::int32_t col) { return std::string(raw.text(h, col)); };

    // Placed by sex, a column mixes both known-parent columns: no heading of
    // the table names it.
    const bool parentHeadings = headings && !layout.hasSex;
    ped.line((headings ? heading(table.idCol) : "ANIMAL") + "\t" +
             (parentHeadings ? heading(table.parent2Col) + "\t" + heading(table.parent1Col) : "Sire\tDam"));
    const std::string idLabel = headings ? heading(table.idCol) : "ANIMAL";
    const std::string animalLabel = headings ? underscored(heading(table.idCol)) : "Animal";

    const ModelEffects model = quantitative::readModelEffects(session, n, table);
    std::vector<std::string> header = quantitative::dataLabels(model, raw, h);
    header.push_back(idLabel);
    data.line(quantitative::joinTabs(header));

    std::vector<std::string> fields;
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        const std::string a = std::to_string(numbers.of(table.rowIds[static_cast<std::size_t>(r)].name));
        const auto [sire, dam] = sexes.sireAndDam(table, r);
        ped.line(a + "\t" + std::to_string(numbers.parent(sire)) + "\t" + std::to_string(numbers.parent(dam)));
        quantitative::dataFields(fields, model, table, r);
        fields.push_back(a);
        data.line(quantitative::joinTabs(fields));
    }

    par.line("COMMENT");
    par.line(" Job = " + std::string(common::firstChars(base, 10)));
    par.line(" # Made from original file " + typed + " on " + quantitative::dateStamp());
    par.line();
    par.line("DATA");
    par.line(" datfile = '" + base + "-VCE_DATA.txt'");
    std::string dep = "  dep =", indep = "  indep =";
    for (std::size_t t : model.traits) dep += " " + underscored(model.rows[t].name);
    for (const ModelRow& row : model.rows)
        if (row.effectRow()) indep += " " + underscored(row.name);
    par.line(dep);
    par.line(indep + " " + animalLabel);
    par.line("  header = 1;");
    par.line(" pedfile = '" + base + "-VCE_PED.txt'");
    par.line("  link = " + animalLabel);
    par.line("  header = 1;");
    par.line();
    par.line("MODEL");
    par.line(modelLine(model));
    par.line();
    par.line("COVARIANCE");
    for (const ModelRow& row : model.rows)
        if (row.effect == common::kRan || row.effect == common::kRrc)
            par.line(" " + underscored(row.name) + ";");
    par.line(" Residual;");
    par.line();
    par.line("SYSTEM");
    par.line();
    par.line("OUTPUT");
    par.line(" Solutions = '" + base + "-Sol.out';");
    par.line(" Covfile = '" + base + "-Cov.out';");
    par.line("END");

    par.close();
    ped.close();
    data.close();
    session.form<common::CovariateDialog>().unload();
}

}  // namespace moltra
