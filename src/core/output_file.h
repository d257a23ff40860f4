#pragma once
// Output files: every line ends with CR LF and text is written in
// Windows-1252, the code page the target programs (Windows programs of their
// time) read; the program's own records can ask for their bytes unchanged,
// and a file for a program whose reader counts CR and LF as two line ends
// can ask for LF alone.
// Writes are buffered; a file that cannot be opened or written is a
// RunFailure. Inside an OutputTurn nothing reaches the file itself until
// the turn is committed; outside one, whatever was written before the
// failure stays on disk.
//
// Text inside the program is UTF-8 whatever its source (core/utf8.h counts
// its characters, core/windows1252.h converts it).
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/utf8.h"
#include "core/windows1252.h"

namespace moltra {

// Folder, the platform separator, base name, suffix. A "\" in the folder is
// the Windows separator and becomes "/". Base name and suffix make one file
// name in that folder: a "/" or NUL in them becomes "_", as in fileNamePart,
// and so does the name "." or "..".
std::string outputFileName(std::string_view folder, std::string_view baseName, std::string_view suffix);

// A table value that becomes part of a file name (a cohort, a known
// parent): "/" and NUL, which no file name can hold, become "_", so the file
// stays in the output folder.
std::string fileNamePart(std::string_view value);

// The file-name parts of one set of files, each value's fileNamePart; a
// part that an earlier value of the set already took ("a/b" after "a_b",
// or "A" after "a" on a file system that ignores case) gets "~2", "~3", ...
// so that no file of the set replaces another.
class FileNameParts {
public:
    std::string of(std::string_view value);

private:
    std::unordered_set<std::string> taken_;  // in lower case
};

// The output folder of a run, opened once (when the first of its turns
// writes into it) and kept until the run is over: every turn meanwhile
// writes the files named in it ("<folder>/<name>", as outputFileName makes
// them) through that descriptor. A folder renamed during the run, and a
// link put in its place, leave the run's files where the run began them.
class OutputFolder {
public:
    explicit OutputFolder(std::string_view folder);  // as typed, the outputFileName folder
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

private:
    friend class OutputTurn;
    static OutputFolder* current();
    // The folder's descriptor, opened at the first call; a RunFailure
    // naming `shown` when it cannot be opened.
    int descriptor(const std::string& shown);

    std::string prefix_;  // how the paths of its files begin, "/" at the end; empty for no folder
    int fd_ = -1;
    OutputFolder* previous_;
};

// One writer's turn of a run: while a turn is open, every LineWriter
// writes into a hidden file beside its own (".<name>.moltra-XXXXXX", a name
// no file list shows and no writer makes), and the file of that name stays
// as it was. commit() renames the hidden files over their files, each at
// once, when the writer has finished them all; a turn that ends without a
// commit (a failure, a refusal, a dialog the user left) removes them, so
// the files the user had are kept byte for byte. In each folder it writes
// into, a turn holds the lock of a hidden file of its own
// (".moltra-XXXXXX"), whose six marks its hidden files there carry: those a
// killed program left lose it, and the next turn that writes their file
// removes them, in a folder where no other user can rename files; those of
// a copy of the program still at work are kept. A program ended by
// SIGTERM, SIGHUP or SIGINT, or by exit() during a turn, removes the
// hidden files of its open turns first, once discardOpenTurnsAtAbruptEnd()
// has been called.
// A symbolic link at a file's name is followed only where the user made it
// in a folder of their own that no one else may write into; anywhere else
// the link itself is replaced, never the file it names.
// In a folder other users may write into, the turn works on the files it
// made through the folder's descriptor and checks each file by its
// identity: a hidden file someone moved or replaced is neither changed,
// committed nor removed.
struct HiddenSlot;

class OutputTurn {
public:
    OutputTurn();
    ~OutputTurn();  // discards what was not committed
    OutputTurn(const OutputTurn&) = delete;
    OutputTurn& operator=(const OutputTurn&) = delete;

    // The open turn, if any.
    static OutputTurn* current();
    // The writer of the open turn writes nothing after all (it refused):
    // its files are discarded, not committed. Without a turn, nothing.
    static void abandonCurrent();

    // Replaces each file by what the turn wrote, in the order the files were
    // first opened; a RunFailure when a file cannot be replaced.
    void commit();
    // Removes the hidden files; the files themselves stay as they were.
    void discard();
    // The files the writer opened or tried to open, in that order.
    const std::vector<std::string>& paths() const { return paths_; }
    // The file is not to stay: what the turn wrote of it is dropped, and the
    // file itself is removed when the turn is committed.
    void remove(const std::string& path);

    // A file by its identity, not its name: the hidden file the turn made.
    struct FileId {
        unsigned long long device = 0, inode = 0;
        unsigned owner = 0;
    };

private:
    friend class LineWriter;
    struct Pending {
        std::string path;    // the file as shown: its folder's path and its name
        std::string temp;    // the hidden file as shown; empty for a file to remove
        int folder = -1;     // the folder of both, the turn's (or the run's) descriptor
        std::string target;  // the file's name in that folder
        std::string name;    // temp's name in that folder
        FileId id;           // the hidden file the turn made
        unsigned mode = 0;   // the permissions the file is to have
        bool existed = false;
        unsigned owner = 0, group = 0;  // those of the file it replaces
        HiddenSlot* slot = nullptr;     // where a signal handler finds temp

        // Removes temp, if it still is the file the turn made.
        void drop();
    };
    // The locked file that stands for the turn in a folder: its marks end
    // the names of the turn's hidden files there.
    struct TurnLock {
        int fd = -1;
        std::string name;
        std::string marks;
        HiddenSlot* slot = nullptr;
    };
    struct Folder {
        int fd = -1;
        bool borrowed = false;            // the run's descriptor, closed by the run
        std::vector<std::string> hidden;  // its hidden names when the turn first wrote into it
        std::vector<TurnLock> locks;      // the last one's marks name the next hidden file
    };
    // Where a file is: its folder (opened once a turn) and its name there.
    struct Place {
        Folder* folder = nullptr;
        std::string shown;  // the folder's path, "" or ending in "/"
        std::string name;
        bool replacedLink = false;  // a link that is replaced, not followed
    };
    Pending* find(const std::string& path);
    Place place(const std::string& path);
    // The folder of key ("" for the working folder), opened the first time
    // as `relative` from `base`.
    Folder& folder(const std::string& key, int base, const std::string& relative, const std::string& shown);
    void takeLock(Folder& folder, const std::string& shown);
    // Where a LineWriter of `path` writes, opened as fopen's mode asks; the
    // hidden file is made (or reused, when the turn opened the path before)
    // and, for an append to a file from before the turn, starts as a copy
    // of that file.
    std::FILE* open(const std::string& path, bool append);

    std::vector<Pending> pending_;
    std::unordered_map<std::string, std::size_t> index_;  // of pending_, by path
    std::vector<std::string> paths_;
    std::unordered_set<std::string> listed_;  // paths_ as a set
    std::map<std::string, Folder> folders_;
    OutputTurn* previous_;
    bool abandoned_ = false;
};

// Removes an output file: at the commit of the open turn, at once without one.
void removeOutput(const std::string& path);

// From now on SIGTERM, SIGHUP and SIGINT remove the hidden files of the
// open turns, as a turn left without its commit does, and then end the
// program as the signal would have; so does exit() called during a turn
// (Qt's way out when the window system's connection breaks: a logout).
// A signal ignored when this is called (a program started under nohup)
// stays ignored.
void discardOpenTurnsAtAbruptEnd();

class LineWriter {
public:
    enum class Mode { Truncate, Append };
    enum class Encoding { Bytes, Windows1252 };
    enum class LineEnd { CrLf, Lf };

    explicit LineWriter(const std::string& path, Mode mode = Mode::Truncate,
                        Encoding encoding = Encoding::Windows1252, LineEnd lineEnd = LineEnd::CrLf);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Appends text to the current line. In Windows-1252 mode each call's
    // text is converted on its own (see toWindows1252).
    LineWriter& put(std::string_view text);
    LineWriter& put(char c);
    LineWriter& put(long long number);  // plain decimal, no leading blank
    // Ends the current line with CR LF (LF alone when asked for).
    LineWriter& endLine();
    // put(text) then endLine().
    LineWriter& line(std::string_view text = {});
    // A line built in place, spared a copy: what is appended to the string
    // returned is the line's text, taken as one put() when closeLine() ends
    // the line. Nothing else is written to this writer in between.
    std::string& openLine();
    LineWriter& closeLine();

    void close();
    const std::string& path() const { return path_; }

private:
    void flushBuffer();

    std::string path_;
    std::FILE* file_ = nullptr;
    Encoding encoding_;
    bool lfOnly_;
    std::string buffer_;
    std::size_t open_ = 0;  // where the line being built in the buffer starts
};

}  // namespace moltra
