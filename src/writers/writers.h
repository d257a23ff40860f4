#pragma once
// Every writer of a target program, by the heading its box sits under on
// Output Selections, each with the file that holds it. The program table
// (app/program_table.cpp) binds each to its box. A writer takes the session
// and returns when its files are written; its own refusals are message
// boxes, its failures exceptions.
namespace moltra {

class Session;

// Quantitative Genetic
void MCMCglmm(Session&);      // quantitative/mcmcglmm.cpp
void VCE(Session&);           // quantitative/vce.cpp
void Wombat(Session&);        // quantitative/wombat.cpp

// Sibship
void Colony(Session&);        // sibship/colony.cpp
void Colonyv2(Session&);      // sibship/colonyv2.cpp
void KinAlyzer(Session&);     // sibship/kinalyzer.cpp
void KinGroup(Session&);      // sibship/kingroup.cpp
void Parentage(Session&);     // sibship/parentage.cpp
void Pedigree(Session&);      // sibship/pedigree.cpp
void PRT(Session&);           // sibship/prt.cpp

// Parentage
void Cervus(Session&);        // parentage/cervus.cpp
void Famoz(Session&);         // parentage/famoz.cpp
void Famsphere(Session&);     // parentage/famsphere.cpp
void Gerud(Session&);         // parentage/gerud.cpp
void Gimlet(Session&);        // parentage/gimlet.cpp
void NewPat(Session&);        // parentage/newpat.cpp
void Papa(Session&);          // parentage/papa.cpp
void Pasos(Session&);         // parentage/papa.cpp
void Parente(Session&);       // parentage/parente.cpp
void PedApp(Session&);        // parentage/pedapp.cpp
void ProbMax(Session&);       // parentage/probmax.cpp
void whichParents(Session&);  // parentage/whichparents.cpp

// Multi-Purpose Genetic Programs
void Arlequin(Session&);      // multi_purpose/arlequin.cpp
void Fstat(Session&);         // multi_purpose/fstat.cpp
void GDA(Session&);           // multi_purpose/gda.cpp
void Genepop(Session&);       // multi_purpose/genepop.cpp
void Genetix(Session&);       // multi_purpose/genetix.cpp
void Microsat(Session&);      // multi_purpose/microsat.cpp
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
void Pedig(Session&);         // specialized/pedig.cpp
void Structure(Session&);     // specialized/structure.cpp
void whichLoci(Session&);     // specialized/whichloci.cpp
void whichRun(Session&);      // specialized/whichrun.cpp

// Mark Recapture
void Mark(Session&);          // mark_recapture/mark.cpp
void Surge(Session&);         // mark_recapture/surge.cpp

// Effective Population Size
void CONE(Session&);          // effective_size/cone.cpp
void GONe(Session&);          // effective_size/gone.cpp
void LDNe(Session&);          // effective_size/ldne.cpp
void MLNE(Session&);          // effective_size/mlne.cpp
void NeEstimator(Session&);   // effective_size/neestimator.cpp
void ONeSAMP(Session&);       // effective_size/onesamp.cpp
void salmonNB(Session&);      // effective_size/salmonnb.cpp
void tempoFS(Session&);       // effective_size/tempofs.cpp
void TM3(Session&);           // effective_size/tm3.cpp
void TMVP(Session&);          // effective_size/tmvp.cpp

}  // namespace moltra
