#pragma once
// Every writer of a target program, by the heading its box sits under on
// Output Selections, each with the file that holds it. The program table
// (app/program_table.cpp) binds each to its box. A writer takes the session
// and returns when its files are written; it refuses with refuse()
// (session/messages.h), and fails by throwing.
//
// After a writer's file, what it reads from the run state (session.run,
// session/run_state.h) and what it leaves in the session's tables for a
// later writer of the run; a writer not marked reads nothing of the run
// state and leaves nothing a later writer reads but what reading the
// table's cohorts writes into it ("NULL" in blank cohort cells, as every
// writer that reads them writes): the row order, the sex tick and the
// allele lists stay as it found them, and the population runs, cohort
// lists and value lists it builds are rebuilt by each writer that reads
// them. Each writer reads the raw-data columns it takes with
// session.columns(...) where it first needs them.
//   reads answer   the parent/offspring answer (run.parentOffspring)
//   regroups       regroups the raw table's rows by population, as a run
//                  with the population column ticked has already done, so
//                  in a run the next writer finds the rows as they were
//   cohort order   sorts the raw table's rows by cohort and regroups them
//                  by population: every later writer of the run finds each
//                  population's rows in cohort order
//   unticks sex    a Yes to its residual-sex-label question unticks the sex
//                  column on the raw-data form, as the user asked
// No writer leaves allele lists: every writer's codes and lists come from
// the run's lists of every data row (dataset::runAlleles), built once per
// run and again when a writer has moved the rows, so they are those the
// writer would have had running alone on the table as it stands. A writer
// that lists the alleles of rows it chose (IBD) keeps that list to itself.
// A writer's own picks (populations, sex codes, cohorts) go from its chooser
// to its code as values, never into the session.
namespace moltra {

class Session;

// Quantitative Genetic
void MCMCglmm(Session&);      // quantitative/mcmcglmm.cpp
void VCE(Session&);           // quantitative/vce.cpp
void Wombat(Session&);        // quantitative/wombat.cpp

// Sibship
void Colony(Session&);        // sibship/colony.cpp
void Colonyv2(Session&);      // sibship/colonyv2.cpp: reads answer
void KinAlyzer(Session&);     // sibship/kinalyzer.cpp
void KinGroup(Session&);      // sibship/kingroup.cpp
void Parentage(Session&);     // sibship/parentage.cpp: reads answer
void Pedigree(Session&);      // sibship/pedigree.cpp
void PRT(Session&);           // sibship/prt.cpp

// Parentage
void Cervus(Session&);        // parentage/cervus.cpp: reads answer
void Famoz(Session&);         // parentage/famoz.cpp: reads answer
void Famsphere(Session&);     // parentage/famsphere.cpp: reads answer
void Gerud(Session&);         // parentage/gerud.cpp
void Gimlet(Session&);        // parentage/gimlet.cpp
void NewPat(Session&);        // parentage/newpat.cpp
void Papa(Session&);          // parentage/papa.cpp
void Pasos(Session&);         // parentage/papa.cpp
void Parente(Session&);       // parentage/parente.cpp
void PedApp(Session&);        // parentage/pedapp.cpp
void ProbMax(Session&);       // parentage/probmax.cpp: reads answer
void whichParents(Session&);  // parentage/whichparents.cpp: reads answer

// Multi-Purpose Genetic Programs
void Arlequin(Session&);      // multi_purpose/arlequin.cpp
void Fstat(Session&);         // multi_purpose/fstat.cpp
void GDA(Session&);           // multi_purpose/gda.cpp
void Genepop(Session&);       // multi_purpose/genepop.cpp
void Genetix(Session&);       // multi_purpose/genetix.cpp
void Microsat(Session&);      // multi_purpose/microsat.cpp: regroups
void MSA(Session&);           // multi_purpose/msa.cpp
void Phylip(Session&);        // multi_purpose/phylip.cpp
void Spagedi(Session&);       // multi_purpose/spagedi.cpp
void TFPGA(Session&);         // multi_purpose/tfpga.cpp

// Specialized Genetic Programs
void Baps(Session&);          // specialized/baps.cpp
void Batwing(Session&);       // specialized/batwing.cpp
void Bayesass(Session&);      // specialized/bayesass.cpp
void Bottleneck(Session&);    // specialized/bottleneck.cpp
void Colonise(Session&);      // specialized/colonise.cpp
void Fdist2(Session&);        // specialized/fdist2.cpp
void Geneclass(Session&);     // specialized/geneclass2.cpp
void IBD(Session&);           // specialized/ibd.cpp
void Identix(Session&);       // specialized/identix.cpp
void IM(Session&);            // specialized/im.cpp
void Immanc(Session&);        // specialized/immanc.cpp
void Lamarc(Session&);        // specialized/lamarc.cpp
void Microchecker(Session&);  // specialized/microchecker.cpp
void Migrate(Session&);       // specialized/migrate.cpp
void MLRelate(Session&);      // specialized/mlrelate.cpp
void Msvar(Session&);         // specialized/msvar.cpp
void Newhybrids(Session&);    // specialized/newhybrids.cpp
void Pedig(Session&);         // specialized/pedig.cpp: unticks sex
void Structure(Session&);     // specialized/structure.cpp
void whichLoci(Session&);     // specialized/whichloci.cpp
void whichRun(Session&);      // specialized/whichrun.cpp

// Mark Recapture
void Mark(Session&);          // mark_recapture/mark.cpp
void Surge(Session&);         // mark_recapture/surge.cpp

// Effective Population Size
void CONE(Session&);          // effective_size/cone.cpp: cohort order
void GONe(Session&);          // effective_size/gone.cpp
void LDNe(Session&);          // effective_size/ldne.cpp
void MLNE(Session&);          // effective_size/mlne.cpp: cohort order
void NeEstimator(Session&);   // effective_size/neestimator.cpp: cohort order
void ONeSAMP(Session&);       // effective_size/onesamp.cpp
void salmonNB(Session&);      // effective_size/salmonnb.cpp: cohort order
void tempoFS(Session&);       // effective_size/tempofs.cpp
void TM3(Session&);           // effective_size/tm3.cpp: cohort order
void TMVP(Session&);          // effective_size/tmvp.cpp: cohort order

}  // namespace moltra
