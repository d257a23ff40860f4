#include "session/program_table.h"

#include "writers/effective_size/cone.h"
#include "writers/effective_size/gone.h"
#include "writers/effective_size/ldne.h"
#include "writers/effective_size/mlne.h"
#include "writers/effective_size/neestimator.h"
#include "writers/effective_size/onesamp.h"
#include "writers/effective_size/salmonnb.h"
#include "writers/effective_size/tempofs.h"
#include "writers/effective_size/tm3.h"
#include "writers/effective_size/tmvp.h"

#include "writers/mark_recapture/mark.h"
#include "writers/mark_recapture/surge.h"

#include "writers/multi_purpose/arlequin.h"
#include "writers/multi_purpose/fstat.h"
#include "writers/multi_purpose/gda.h"
#include "writers/multi_purpose/genepop.h"
#include "writers/multi_purpose/genetix.h"
#include "writers/multi_purpose/microsat.h"
#include "writers/multi_purpose/msa.h"
#include "writers/multi_purpose/phylip.h"
#include "writers/multi_purpose/spagedi.h"
#include "writers/multi_purpose/tfpga.h"

#include "writers/parentage/cervus.h"
#include "writers/parentage/famoz.h"
#include "writers/parentage/famsphere.h"
#include "writers/parentage/gerud.h"
#include "writers/parentage/gimlet.h"
#include "writers/parentage/newpat.h"
#include "writers/parentage/papa.h"
#include "writers/parentage/parente.h"
#include "writers/parentage/pedapp.h"
#include "writers/parentage/probmax.h"
#include "writers/parentage/whichparents.h"

#include "writers/quantitative/mcmcglmm.h"
#include "writers/quantitative/vce.h"
#include "writers/quantitative/wombat.h"

#include "writers/sibship/colony.h"
#include "writers/sibship/colonyv2.h"
#include "writers/sibship/kinalyzer.h"
#include "writers/sibship/kingroup.h"
#include "writers/sibship/parentage.h"
#include "writers/sibship/pedigree.h"
#include "writers/sibship/prt.h"

#include "writers/specialized/baps.h"
#include "writers/specialized/batwing.h"
#include "writers/specialized/bayesass.h"
#include "writers/specialized/bottleneck.h"
#include "writers/specialized/colonise.h"
#include "writers/specialized/fdist2.h"
#include "writers/specialized/geneclass2.h"
#include "writers/specialized/ibd.h"
#include "writers/specialized/identix.h"
#include "writers/specialized/im.h"
#include "writers/specialized/immanc.h"
#include "writers/specialized/lamarc.h"
#include "writers/specialized/microchecker.h"
#include "writers/specialized/migrate.h"
#include "writers/specialized/mlrelate.h"
#include "writers/specialized/msvar.h"
#include "writers/specialized/newhybrids.h"
#include "writers/specialized/pedig.h"
#include "writers/specialized/structure.h"
#include "writers/specialized/whichloci.h"
#include "writers/specialized/whichrun.h"

// Every writer is declared in the header of the file named after its program
// (PASOS shares PAPA's), included above by family in the order of the
// folders; its row below names it. Every row has a writer: a box is never a
// placeholder.

namespace moltra {

namespace {

using namespace heading;

constexpr bool R = true;   // asks the repeat motifs
constexpr bool P = true;   // asks the parent/offspring question
constexpr bool o = false;  // asks neither

// clang-format off
constexpr ProgramTable kPrograms = {{
    /*  0 */ {"COLONY v1.2",  kSibship,       Colony, o, o},
    /*  1 */ {"KINGROUP",     kSibship,       KinGroup, o, o},
    /*  2 */ {"PEDIGREE",     kSibship,       Pedigree, o, o},
    /*  3 */ {"PARENTAGE",    kSibship,       Parentage, o, P},
    /*  4 */ {"PRT",          kSibship,       PRT, o, o},
    /*  5 */ {"PEDAPP",       kParentage,     PedApp, o, o},
    /*  6 */ {"PROBMAX3",     kParentage,     ProbMax, o, P},
    /*  7 */ {"NEWPAT",       kParentage,     NewPat, o, o},
    /*  8 */ {"GIMLET",       kParentage,     Gimlet, o, P},
    /*  9 */ {"CERVUS",       kParentage,     Cervus, o, P},
    /* 10 */ {"PAPA",         kParentage,     Papa, R, P},
    /* 11 */ {"PASOS",        kParentage,     Pasos, R, P},
    /* 12 */ {"FAMOZ",        kParentage,     Famoz, o, P},
    /* 13 */ {"PARENTE",      kParentage,     Parente, o, o},
    /* 14 */ {"NEESTIMATOR",  kEffectiveSize, NeEstimator, o, o},
    /* 15 */ {"GERUD2",       kParentage,     Gerud, o, o},
    /* 16 */ {"FAMSPHERE",    kParentage,     Famsphere, o, P},
    /* 17 */ {"GENEPOP",      kMultiPurpose,  Genepop, o, o},
    /* 18 */ {"ARLEQUIN",     kMultiPurpose,  Arlequin, o, o},
    /* 19 */ {"PHYLIP",       kMultiPurpose,  Phylip, o, o},
    /* 20 */ {"FSTAT",        kMultiPurpose,  Fstat, o, o},
    /* 21 */ {"MSA",          kMultiPurpose,  MSA, R, o},
    /* 22 */ {"SPAGEDI",      kMultiPurpose,  Spagedi, R, o},
    /* 23 */ {"BAPS4",        kSpecialized,   Baps, R, o},
    /* 24 */ {"BOTTLENECK",   kSpecialized,   Bottleneck, o, o},
    /* 25 */ {"GENECLASS2",   kSpecialized,   Geneclass, o, o},
    /* 26 */ {"STRUCTURE",    kSpecialized,   Structure, o, o},
    /* 27 */ {"BATWING",      kSpecialized,   Batwing, R, o},
    /* 28 */ {"IM/IMa",       kSpecialized,   IM, R, o},
    /* 29 */ {"LAMARC",       kSpecialized,   Lamarc, R, o},
    /* 30 */ {"MIGRATE",      kSpecialized,   Migrate, R, o},
    /* 31 */ {"MSVAR",        kSpecialized,   Msvar, R, o},
    /* 32 */ {"MICROSAT",     kMultiPurpose,  Microsat, o, o},
    /* 33 */ {"TFPGA",        kMultiPurpose,  TFPGA, o, o},
    /* 34 */ {"COLONISE",     kSpecialized,   Colonise, R, o},
    /* 35 */ {"GDA",          kMultiPurpose,  GDA, o, o},
    /* 36 */ {"MICROCHECKER", kSpecialized,   Microchecker, o, o},
    /* 37 */ {"MLNE",         kEffectiveSize, MLNE, o, o},
    /* 38 */ {"CONE",         kEffectiveSize, CONE, o, o},
    /* 39 */ {"BAYESASS",     kSpecialized,   Bayesass, o, o},
    /* 40 */ {"NEWHYBRIDS",   kSpecialized,   Newhybrids, o, o},
    /* 41 */ {"IMMANC",       kSpecialized,   Immanc, o, o},
    /* 42 */ {"FDIST2",       kSpecialized,   Fdist2, o, o},
    /* 43 */ {"TMVP",         kEffectiveSize, TMVP, o, o},
    /* 44 */ {"TM3",          kEffectiveSize, TM3, o, o},
    /* 45 */ {"SALMONNB",     kEffectiveSize, salmonNB, o, o},
    /* 46 */ {"GENETIX",      kMultiPurpose,  Genetix, o, o},
    /* 47 */ {"IDENTIX",      kSpecialized,   Identix, o, o},
    /* 48 */ {"ML-RELATE",    kSpecialized,   MLRelate, o, o},
    /* 49 */ {"WHICHRUN",     kSpecialized,   whichRun, o, o},
    /* 50 */ {"WHICHPARENTS", kParentage,     whichParents, o, P},
    /* 51 */ {"WHICHLOCI",    kSpecialized,   whichLoci, o, o},
    /* 52 */ {"VCE",          kQuantitative,  VCE, o, o},
    /* 53 */ {"WOMBAT",       kQuantitative,  Wombat, o, o},
    /* 54 */ {"IBD",          kSpecialized,   IBD, o, o},
    /* 55 */ {"MARK",         kMarkRecapture, Mark, o, o},
    /* 56 */ {"M-SURGE",      kMarkRecapture, Surge, o, o},
    /* 57 */ {"KINALYZER",    kSibship,       KinAlyzer, o, o},
    /* 58 */ {"LDNE",         kEffectiveSize, LDNe, o, o},
    /* 59 */ {"ONESAMP",      kEffectiveSize, ONeSAMP, R, o},
    /* 60 */ {"PEDIG",        kSpecialized,   Pedig, o, o},
    /* 61 */ {"COLONY v2.0",  kSibship,       Colonyv2, o, P},
    /* 62 */ {"MCMCglmm",     kQuantitative,  MCMCglmm, o, o},
    /* 63 */ {"GONE",         kEffectiveSize, GONe, o, o},
    /* 64 */ {"TEMPOFS",      kEffectiveSize, tempoFS, o, o},
}};
// clang-format on

}  // namespace

const ProgramTable& programTable() { return kPrograms; }

}  // namespace moltra
