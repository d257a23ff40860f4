#include "session/program_table.h"

#include <cstddef>
#include <iterator>

#include "writers/writers.h"

namespace moltra {

namespace {

using namespace heading;

constexpr bool R = true;   // asks the repeat motifs
constexpr bool P = true;   // asks the parent/offspring question
constexpr bool A = true;   // writes alleles
constexpr bool o = false;  // no

constexpr const char* none = nullptr;  // no conversion into its format

// One row per box. Every row has a writer: a box is never a placeholder.
// clang-format off
constexpr ProgramEntry kRows[] = {
    // Per box: its index, caption, heading, place (column, order) under the heading,
    // writer, name on the conversion form, the questions it asks, and whether its
    // files hold alleles.
    //    caption         heading         place   writer        conversion      R  P  A
    { 0,  "COLONY v1.2",  kSibship,       1,  1,  Colony,       "COLONYv1",     o, o, A},
    { 1,  "KINGROUP",     kSibship,       1,  4,  KinGroup,     "KINGROUP",     o, o, A},
    { 2,  "PEDIGREE",     kSibship,       1,  6,  Pedigree,     "PEDIGREE",     o, o, A},
    { 3,  "PARENTAGE",    kSibship,       1,  5,  Parentage,    none,           o, P, A},
    { 4,  "PRT",          kSibship,       1,  7,  PRT,          "PRT",          o, o, A},
    { 5,  "PEDAPP",       kParentage,     1, 10,  PedApp,       none,           o, o, A},
    { 6,  "PROBMAX3",     kParentage,     1, 11,  ProbMax,      none,           o, P, A},
    { 7,  "NEWPAT",       kParentage,     1,  6,  NewPat,       none,           o, o, A},
    { 8,  "GIMLET",       kParentage,     1,  5,  Gimlet,       none,           o, P, A},
    { 9,  "CERVUS",       kParentage,     1,  1,  Cervus,       none,           o, P, A},
    {10,  "PAPA",         kParentage,     1,  7,  Papa,         none,           R, P, A},
    {11,  "PASOS",        kParentage,     1,  9,  Pasos,        none,           R, P, A},
    {12,  "FAMOZ",        kParentage,     1,  2,  Famoz,        none,           o, P, A},
    {13,  "PARENTE",      kParentage,     1,  8,  Parente,      none,           o, o, A},
    {14,  "NEESTIMATOR",  kEffectiveSize, 1,  5,  NeEstimator,  none,           o, o, A},
    {15,  "GERUD2",       kParentage,     1,  4,  Gerud,        none,           o, o, A},
    {16,  "FAMSPHERE",    kParentage,     1,  3,  Famsphere,    none,           o, P, A},
    {17,  "GENEPOP",      kMultiPurpose,  1,  4,  Genepop,      "GENEPOP",      o, o, A},
    {18,  "ARLEQUIN",     kMultiPurpose,  1,  1,  Arlequin,     "ARLEQUIN",     o, o, A},
    {19,  "PHYLIP",       kMultiPurpose,  1,  8,  Phylip,       "PHYLIP",       o, o, A},
    {20,  "FSTAT",        kMultiPurpose,  1,  2,  Fstat,        "FSTAT",        o, o, A},
    {21,  "MSA",          kMultiPurpose,  1,  7,  MSA,          "MSA",          R, o, A},
    {22,  "SPAGEDI",      kMultiPurpose,  1,  9,  Spagedi,      "SPAGEDI",      R, o, A},
    {23,  "BAPS4",        kSpecialized,   1,  1,  Baps,         "BAPS",         R, o, A},
    {24,  "BOTTLENECK",   kSpecialized,   2,  1,  Bottleneck,   "BOTTLENECK",   o, o, A},
    {25,  "GENECLASS2",   kSpecialized,   2,  2,  Geneclass,    "GENECLASS",    o, o, A},
    {26,  "STRUCTURE",    kSpecialized,   1,  9,  Structure,    "STRUCTURE",    o, o, A},
    {27,  "BATWING",      kSpecialized,   1,  2,  Batwing,      "BATWING",      R, o, A},
    {28,  "IM/IMa",       kSpecialized,   1,  4,  IM,           "IM",           R, o, A},
    {29,  "LAMARC",       kSpecialized,   1,  6,  Lamarc,       "LAMARC",       R, o, A},
    {30,  "MIGRATE",      kSpecialized,   1,  7,  Migrate,      "MIGRATE",      R, o, A},
    {31,  "MSVAR",        kSpecialized,   1,  8,  Msvar,        "MSVAR",        R, o, A},
    {32,  "MICROSAT",     kMultiPurpose,  1,  6,  Microsat,     "MICROSAT",     o, o, A},
    {33,  "TFPGA",        kMultiPurpose,  1, 10,  TFPGA,        "TFPGA",        o, o, A},
    {34,  "COLONISE",     kSpecialized,   1, 10,  Colonise,     "COLONISE",     R, o, A},
    {35,  "GDA",          kMultiPurpose,  1,  3,  GDA,          "GDA",          o, o, A},
    {36,  "MICROCHECKER", kSpecialized,   2,  4,  Microchecker, "MICROCHECKER", o, o, A},
    {37,  "MLNE",         kEffectiveSize, 1,  4,  MLNE,         none,           o, o, A},
    {38,  "CONE",         kEffectiveSize, 1,  1,  CONE,         none,           o, o, A},
    {39,  "BAYESASS",     kSpecialized,   1,  3,  Bayesass,     "BAYESASS",     o, o, A},
    {40,  "NEWHYBRIDS",   kSpecialized,   1, 12,  Newhybrids,   "NEWHYBRIDS",   o, o, A},
    {41,  "IMMANC",       kSpecialized,   1,  5,  Immanc,       "IMMANC",       o, o, A},
    {42,  "FDIST2",       kSpecialized,   1, 11,  Fdist2,       "FDIST2",       o, o, A},
    {43,  "TMVP",         kEffectiveSize, 1, 10,  TMVP,         none,           o, o, A},
    {44,  "TM3",          kEffectiveSize, 1,  9,  TM3,          none,           o, o, A},
    {45,  "SALMONNB",     kEffectiveSize, 1,  7,  salmonNB,     none,           o, o, A},
    {46,  "GENETIX",      kMultiPurpose,  1,  5,  Genetix,      "GENETIX",      o, o, A},
    {47,  "IDENTIX",      kSpecialized,   2,  5,  Identix,      "IDENTIX",      o, o, A},
    {48,  "ML-RELATE",    kSpecialized,   2,  6,  MLRelate,     "ML-RELATE",    o, o, A},
    {49,  "WHICHRUN",     kSpecialized,   2,  3,  whichRun,     "WHICHRUN",     o, o, A},
    {50,  "WHICHPARENTS", kParentage,     1, 12,  whichParents, none,           o, P, A},
    {51,  "WHICHLOCI",    kSpecialized,   2,  7,  whichLoci,    none,           o, o, A},
    {52,  "VCE",          kQuantitative,  1,  1,  VCE,          none,           o, o, o},
    {53,  "WOMBAT",       kQuantitative,  1,  2,  Wombat,       none,           o, o, o},
    {54,  "IBD",          kSpecialized,   2,  8,  IBD,          none,           o, o, A},
    {55,  "MARK",         kMarkRecapture, 1,  1,  Mark,         none,           o, o, o},
    {56,  "M-SURGE",      kMarkRecapture, 1,  2,  Surge,        none,           o, o, o},
    {57,  "KINALYZER",    kSibship,       1,  3,  KinAlyzer,    none,           o, o, A},
    {58,  "LDNE",         kEffectiveSize, 1,  3,  LDNe,         none,           o, o, A},
    {59,  "ONESAMP",      kEffectiveSize, 1,  6,  ONeSAMP,      none,           R, o, A},
    {60,  "PEDIG",        kSpecialized,   2,  9,  Pedig,        none,           o, o, o},
    {61,  "COLONY v2.0",  kSibship,       1,  2,  Colonyv2,     "COLONYv2",     o, P, A},
    {62,  "MCMCglmm",     kQuantitative,  1,  3,  MCMCglmm,     none,           o, o, o},
    {63,  "GONE",         kEffectiveSize, 1,  2,  GONe,         none,           o, o, A},
    {64,  "TEMPOFS",      kEffectiveSize, 1,  8,  tempoFS,      none,           o, o, A},
};
// clang-format on
static_assert(std::size(kRows) == kProgramCount,
              "the program table has a row more or fewer than kProgramCount: set kProgramCount in "
              "session/program_table.h to the number of rows");

// Sized by its rows, so that a miscount meets the assertion above alone.
template <std::size_t N>
constexpr ProgramTable tableOf(const ProgramEntry (&rows)[N]) {
    ProgramTable table{};
    for (std::size_t i = 0; i < table.size() && i < N; ++i) table[i] = rows[i];
    return table;
}
constexpr ProgramTable kPrograms = tableOf(kRows);

constexpr bool same(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Each row's box is its index; the boxes of a heading's column fill its
// places 1, 2, ... once each; no two targets share a conversion name.
constexpr bool consistent(const ProgramTable& table) {
    for (int i = 0; i < kProgramCount; ++i) {
        const ProgramEntry& row = table[static_cast<std::size_t>(i)];
        if (row.box != i || row.column < 1 || row.column > 2) return false;
        int inColumn = 0;
        for (const ProgramEntry& other : table) {
            if (!same(other.heading, row.heading) || other.column != row.column) continue;
            ++inColumn;
            if (&other != &row && other.order == row.order) return false;
        }
        if (row.order < 1 || row.order > inColumn) return false;
        if (row.conversionName)
            for (const ProgramEntry& other : table)
                if (&other != &row && other.conversionName && same(other.conversionName, row.conversionName))
                    return false;
    }
    return true;
}
static_assert(consistent(kPrograms), "a row of the program table is out of place");

}  // namespace

const ProgramTable& programTable() { return kPrograms; }

}  // namespace moltra
