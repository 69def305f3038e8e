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
    // Appends to the temporary file, its disk blocks taken first: a file written in large
    // pieces then needs no allocation when it is renamed onto the one it replaces. Raises
    // CorvelError when the bytes cannot be written.
    void append(const char* data, qint64 bytes);
    // Gives the file the permissions of the file it replaces (or the usual ones for a new
    // file) and renames it onto the target; raises CorvelError on failure.
    void commit();

private:
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_file;
};

} // namespace corvel
