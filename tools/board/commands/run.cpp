// run.cpp -- life50-board run: N generations, as the program computes them
#include "automaton/board.h"
#include "automaton/boardformat.h"
#include "automaton/longrun.h"
#include "platform/dos/system.h"
#include "tools/board/commandline.h"
#include "tools/board/progress.h"

#include <string>

int CommandRun(const ArgList& args) {
    ParsedArgs parsed;
    if (Stop stop = StartCommand("run", args, 2, 3, {"--force"}, {}, parsed)) return *stop;
    uint64_t count = 0;
    if (!ParseGenerations(parsed.Words[0], count))
        return Usage("run", GenerationsRefusal("N", parsed.Words[0]));
    const std::string& file = parsed.Words[1];
    const std::string& out  = parsed.Words.size() > 2 ? parsed.Words[2] : file;
    const bool force        = parsed.Flags.count("--force") != 0;
    uintmax_t size          = 0;
    // Looked at first so that a long run is not computed for nothing, and again at the write.
    if (!force && NotABoard(out, size)) return RefuseNotABoard(out, size);
    if (uint16_t code = ReadBoardPath(file.c_str(), Board)) return IoFault(file, code);

    // The main loop's order, on the bits: the border refreshed in the pass, then the
    // generation; once the field repeats, whole periods are skipped. The bar counts what is
    // really computed.
    ProgressBar progress;
    LongRun run;
    StartLongRun(run, count);
    while (!AdvanceLongRun(run, StepsBetweenLooks)) {
        progress.Update(run.Search.Computed, run.Search.Computed + LongRunLeft(run), "generations");
        if (SignalArrived()) {
            progress.Finish();
            return Fault(out, "interrupted after " + std::to_string(run.Search.Computed) +
                                  " generations; nothing written");
        }
    }
    progress.Finish();
    FinishLongRun(run);
    // A file put at OUT while the generations were computed is no board either.
    if (!force && NotABoard(out, size)) return RefuseNotABoard(out, size);
    if (uint16_t code = WriteBoardPath(out.c_str(), Board)) return IoFault(out, code);
    return ExitOk;
}
