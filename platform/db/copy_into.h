// A database file written anew from a copy of it made elsewhere (a repair's
// copy, built anew and checked whole), in the file itself: page for page, as
// one save of the file, through its journal. The file keeps its place, its
// links (a symbolic link under its name still leads to it; every name of a
// file with several keeps seeing it) and its owner and permissions; a program
// killed in the middle leaves the file's own journal, and the next open rolls
// the file back to what it was.
#pragma once

#include <cstdint>
#include <filesystem>

namespace plat::db {

enum class CopyInto {
    Done,         // the file now holds the copy
    FileChanged,  // a save of another program came between the copy and the write: nothing written
    Failed,       // nothing written (the file cannot be written, ...)
    NoRoom,       // nothing written: the disk had no room for the write (or for the journal that keeps it whole)
};

// Writes the database `copy` into `file`. `counter` is the count of changes
// the file held when the copy was read from it (changeCounter): the write
// takes the file to itself first (from then on no other program saves into it
// until the write is done) and goes on only if the file still holds that
// count, so that no save made after the copy was read is lost; otherwise it
// writes nothing and says so (the caller reads the file again). The copy's
// first page is made to carry what a save of the file writes there: the
// file's count of changes one up, and the file's own marks of its header (its
// application number and the header's reserved bytes), so that the journal of
// a write cut short is told as the file's own. A file kept in
// write-ahead-log mode (which does not count its saves in its header) is not
// written. Nothing may have the copy open
// meanwhile. A file another program holds all through the wait raises 3218,
// naming it; a journal or log beside it that is not its own, 3051.
CopyInto writeCopyInto(const std::filesystem::path& copy, const std::filesystem::path& file, uint32_t counter);

}  // namespace plat::db
