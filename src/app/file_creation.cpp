#include "app/file_creation.h"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/output_form.h"
#include "core/output_file.h"
#include "core/raw_data_spec.h"
#include "dataset/alleles.h"
#include "dataset/parent_offspring_dialog.h"
#include "dataset/populations.h"
#include "dataset/repeat_motif_dialog.h"
#include "dataset/run.h"
#include "session/messages.h"
#include "session/program_table.h"
#include "session/session.h"
#include "session/top_forms.h"

namespace moltra {

namespace {

// Above this many loci the repeat-motif dialog has no rows for them all, and
// the writers use the inferred repeat sizes.
constexpr std::int32_t kMaxRepeatDialogLoci = 96;

// Runs one step of the run, turning whatever it throws into a failure that
// names the program (the run's preparation when empty).
template <class Step>
void inStep(const std::string& program, Step&& step) {
    try {
        step();
    } catch (const TurnLeft&) {
        throw;
    } catch (const RunStepFailure&) {
        throw;
    } catch (const RunFailure& e) {
        throw RunStepFailure(e.kind(), program, e.what());
    } catch (const std::exception& e) {
        throw RunStepFailure(RunFailure::Kind::Other, program, e.what());
    }
}

// What a failing writer's message adds: which of its files it left as
// they were.
std::string keptFiles(const std::vector<std::string>& paths) {
    std::string kept;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) kept += "\r" + path;
    }
    return kept.empty() ? std::string("\r\rNo file of this program was written.")
                        : "\r\rThese files of this program were left as they were:" + kept;
}

// What the run does before its first writer, with the questions the ticked
// programs share. Their answer is shared too: a question the user leaves
// (close box, Escape) leaves every program that asks it without what it
// needs, so the run stops before any file, says so and returns false.
bool prepare(Session& session, bool repeatMotifs, bool parentOffspring, bool alleleCodes) {
    const char* left = nullptr;
    try {
        inStep({}, [&] {
            RawDataSpec spec = session.spec();
            if (spec.ticked(kPopCol)) dataset::popSort(session);
            dataset::beginRun(session);
            dataset::alleleOrder(session);
            if (alleleCodes) dataset::noticeRoundedTogether(session);
            if (repeatMotifs && spec.value(kLociNum) <= kMaxRepeatDialogLoci) {
                // Left loaded, hidden, for the rest of the run: writers may read
                // the accepted lengths from its boxes. Each run starts afresh.
                if (auto* stale = session.loaded<dataset::RepeatMotifDialog>()) stale->unload();
                auto& dialog = session.form<dataset::RepeatMotifDialog>();
                dialog.loadForm13();
                dialog.showModal();
                if (dialog.left()) {
                    left = "repeat motif";
                    dialog.unload();
                    throw TurnLeft{};
                }
            }
            if (parentOffspring) {
                left = "parent and offspring data";
                session.run.parentOffspring = dataset::askParentOffspring(session);
                left = nullptr;
            }
        });
    } catch (const TurnLeft&) {
        inform(session, "Run Stopped",
               std::string("The ") + (left ? left : "") +
                   " dialog was closed, so the run has stopped: no file was created or changed.");
        return false;
    }
    return true;
}

}  // namespace

bool fileCreation(Session& session) {
    OutputForm& form = session.form<OutputForm>();
    const ProgramTable& programs = *session.run.programs;

    auto ticked = [&](int i) { return form.chkProgram[i].value() == 1; };
    // Only code can tick a box without a writer (the box is disabled).
    auto entryOf = [&](int i) -> const ProgramEntry& {
        const ProgramEntry& entry = programs[static_cast<std::size_t>(i)];
        if (!entry.writer)
            throw RunStepFailure(RunFailure::Kind::Other, entry.caption,
                                 "This version of MOLTRA cannot create its files.");
        return entry;
    };

    // A box without a writer fails the run before anything of it happens.
    bool repeatMotifs = false;
    bool parentOffspring = false;
    bool alleleCodes = false;
    for (int i = 0; i < kProgramCount; ++i) {
        if (!ticked(i)) continue;
        const ProgramEntry& entry = entryOf(i);
        repeatMotifs = repeatMotifs || entry.asksRepeatMotifs;
        parentOffspring = parentOffspring || entry.asksParentOffspring;
        alleleCodes = alleleCodes || entry.writesAlleles;
    }

    if (!prepare(session, repeatMotifs, parentOffspring, alleleCodes)) return false;

    // Every writer writes into the folder the run's first file went to, by
    // its descriptor: its path may lead elsewhere by the next writer (a
    // folder renamed, a link in its place, where others may write).
    OutputFolder runFolder(outputFolder(session));
    for (int i = 0; i < kProgramCount; ++i) {
        if (!ticked(i)) continue;
        const ProgramEntry& entry = entryOf(i);
        // The writer's files go to hidden files first and replace the
        // user's only once the writer has finished them all.
        OutputTurn turn;
        try {
            inStep(entry.caption, [&] { entry.writer(session); });
        } catch (const TurnLeft&) {
            continue;  // the turn drops what the writer wrote
        } catch (const RunStepFailure& failure) {
            turn.discard();
            throw RunStepFailure(failure.kind(), failure.program(), failure.what() + keptFiles(turn.paths()));
        }
        inStep(entry.caption, [&] { turn.commit(); });
    }
    return true;
}

void reportRunFailure(Session& session, const RunStepFailure& failure) {
    std::string text = failure.program().empty()
                           ? std::string("The data could not be prepared for the run:")
                           : "The files for " + failure.program() + " could not be created:";
    text += "\r";
    text += failure.what();
    text += failure.program().empty() ? "\r\rThe run has stopped; no files were created."
                                      : "\r\rThe run has stopped; no further program was processed.";
    session.host().msgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Critical, "Run Failure");
}

}  // namespace moltra
