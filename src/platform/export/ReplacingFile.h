#pragma once

#include <QString>
#include <memory>

class QTemporaryFile;

namespace corvel {

// A file written beside its target under a temporary name (created exclusively) and moved onto
// the target only by commit(), so a failed export never leaves a half file in place of a good
// one. Without commit() the temporary file is removed.
class ReplacingFile {
public:
    // Raises CorvelError when the target's folder does not exist or cannot be written.
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    QString target() const { return m_target; }
    QString temporaryPath() const;
    // The temporary file, open for writing.
    QTemporaryFile& file() { return *m_file; }
    // Appends to the temporary file and starts the bytes' way to the disk; what lies more than
    // a few megabytes behind is waited for and leaves the cache. A large file then passes
    // through a few reused pages instead of taking fresh memory for all of it, and little is
    // left to flush when it replaces the old file. Raises CorvelError when the bytes cannot be
    // written.
    void append(const char* data, qint64 bytes);
    // Gives the file the permissions of the file it replaces (or the usual ones for a new
    // file) and renames it onto the target; raises CorvelError on failure.
    void commit();

private:
    void sendToDisk(qint64 from, qint64 bytes);
    void raiseDiskError();

    QString m_target;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_appended = 0;
    qint64 m_written = 0; // bytes before this are on the disk and out of the cache
};

} // namespace corvel
