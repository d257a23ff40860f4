#pragma once
// What the run dispatch tells the preparation procedures about runs.
namespace moltra {
class Session;
}

namespace moltra::dataset {

// The run dispatch calls this once at the start of every run, before its
// first alleleOrder. The repeat sizes a user accepts in the repeat-motif
// dialog hold for the rest of that run (the run's lists, rebuilt after the
// rows move, keep them); the next run starts again from the inferred sizes
// and builds its allele lists afresh (runAlleles).
void beginRun(Session& session);

}  // namespace moltra::dataset
