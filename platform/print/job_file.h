// The file a print job draws its document into before it is taken: for a
// printer, a PDF of the taxpayer's pages in the temporary folder, sent to the
// print server at the job's end; for the PDF printer, the printout's ".part"
// beside the file it becomes. Either is made by the job itself, new (never an
// entry that was there, never through a symbolic link), and held open for as
// long as the job lives; the drawing writes through the job's own handle of
// it, so that it lands in that file whatever becomes of its name meanwhile.
#pragma once

#include <filesystem>
#include <string>

namespace plat::print {

class JobFile {
public:
    JobFile() = default;
    ~JobFile();  // lets go of the file (it stays)
    JobFile(JobFile&& other) noexcept;
    JobFile& operator=(JobFile&& other) noexcept;
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;

    // A new "varnel-print-XXXXXX.pdf" in the temporary folder, readable by
    // the user alone, locked for as long as this holds it: while it is, the
    // sweep of the program's start leaves it. Not made (error() tells why)
    // where the folder takes no file.
    static JobFile inTemporaryFolder();
    // The file `file`, made new: an entry already under the name (a file, a
    // folder, a symbolic link, dangling or not) is never opened nor written,
    // and error() is EEXIST.
    static JobFile madeNew(const std::filesystem::path& file);

    bool made() const { return fd_ >= 0; }
    int error() const { return error_; }  // why it was not made (errno)
    const std::filesystem::path& path() const { return path_; }
    // The name to draw into: the file made, through the job's own handle of it
    // where the system shows a process its open files; else its path.
    std::string drawnThrough() const;

    // Keeps the file where it is and lets go of it (the lock goes too).
    void keep();
    // Removes the file and lets go of it; nothing where none is held.
    void remove();

private:
    int fd_ = -1;
    int error_ = 0;
    std::filesystem::path path_;
};

// The folder printers' jobs draw into (the system's temporary folder).
std::filesystem::path jobFileFolder();

// Removes what printers' jobs of programs that were ended in the middle of a
// print (killed, or the machine stopped) left in the temporary folder: only
// files named as the jobs name them, only the user's own plain files (never a
// link, never anything else), and only those no job holds: a job holds its
// file locked for as long as it lives. Called at every program's start.
void removePrintFilesOfEndedJobs();

}  // namespace plat::print
