#pragma once
// What the quantitative-genetic writers (VCE, WOMBAT, MCMCglmm) share: the
// columns they need, the model-effect rows of the covariate dialog sorted
// into traits, animal rows and effect rows, the level lists of their class
// effects over the pedigree table, and the date stamp of their comment
// lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/raw_columns.h"
#include "dataset/choosers.h"
#include "writers/common/covariate_dialog.h"
#include "writers/common/parent_sexes.h"
#include "writers/common/pedigree_table.h"

namespace moltra {
class Session;
}

namespace moltra::quantitative {

// The columns a quantitative-genetic writer needs: an individual
// identifier, a cohort column when `cohortNeeded`, and both known parents.
// Tells the user of the first one missing ("There must be an individual
// identifier selected in order to make " + `file` + " input file.") and
// returns false. `file` is "a VCE", "an MCMCglmm" and the like.
bool modelColumnsGiven(Session& session, const std::string& file, bool cohortNeeded);

// A text with every blank replaced by "_".
std::string underscored(std::string_view text);

// Asks the number of model effects in an input box titled `program` and
// the effects themselves in the covariate dialog ("Model Effects"); the
// dialog stays loaded until the writer unloads it.
std::int32_t askModelEffects(Session& session, const std::string& program);

// With the sex option: the sex-code chooser "Sex Identification for
// <program>" (codes left in its source list, "Unknown", are of unknown sex),
// whose codes it returns for parentSexes. Without it nothing happens and no
// code comes back.
dataset::SexCodes chooseParentSexes(Session& session, const RawColumns& layout, const std::string& program);
// The sexes of the table's individuals by the codes chooseParentSexes gave;
// none known without the sex option.
common::ParentSexes parentSexes(const RawColumns& layout, const common::PedigreeTable& table,
                                const dataset::SexCodes& codes);

// The choices of VCE and WOMBAT in their order: the population chooser, the
// sex-code chooser with the sex option, the cohort chooser "Cohort Selection
// for <program>" when the cohort option is ticked, and the model effects.
struct ModelChoices {
    std::vector<std::string> populations;
    dataset::SexCodes sexes;
    std::optional<dataset::CohortItems> cohorts;
    std::int32_t effects = 0;
};
ModelChoices askModelChoices(Session& session, const RawColumns& layout, const std::string& program);

struct ModelRow {
    std::string name;         // as typed
    std::int32_t column = 0;
    int effect = common::kFix;
    bool trait = false;       // kind TRAIT, whatever its column
    bool animal = false;      // not a trait, on the identifier column (column texts compared)
    bool classEffect = false; // FIX, RAN or RRC: written by level number
    common::EffectLevels levels;  // class effects only

    bool effectRow() const { return !trait && !animal; }
};

struct ModelEffects {
    std::vector<ModelRow> rows;
    std::vector<std::size_t> traits;  // indexes of the trait rows, in row order
    int analysis = common::kUnivariate;
};

// Reads rows 0..n-1 of the accepted dialog and lists the levels of every
// class effect over the pedigree table.
ModelEffects readModelEffects(Session& session, std::int32_t n, const common::PedigreeTable& table);

// The field of an effect row in a data line: the level number of the cell
// for a class effect, else the cell as it stands (a covariate's value).
std::string effectField(const ModelRow& row, const common::PedigreeTable& table, std::int32_t pedRow);

// The trait cells in trait order, then the field of every effect row in
// row order, of one pedigree row (the fields of VCE's and MCMCglmm's data
// lines before the animal).
void dataFields(std::vector<std::string>& fields, const ModelEffects& model, const common::PedigreeTable& table,
                std::int32_t pedRow);

// The labels of the trait columns and of the effect rows in the data
// headers of VCE and MCMCglmm: the heading cells of their columns under
// heading row h, or without headings (h = 0) "Trait " and the trait's
// ordinal plus one, and "Effect " and the row number.
std::vector<std::string> dataLabels(const ModelEffects& model, const RawTable& raw, std::int32_t h);

// The texts joined by single TABs.
std::string joinTabs(const std::vector<std::string>& texts);

// "MM/DD/YYYY HH:MM:SS", now.
std::string dateStamp();
// Tests: every later stamp is this text (nullopt returns to the clock).
void fixDateStamp(std::optional<std::string> stamp);

}  // namespace moltra::quantitative
