#pragma once

#include <QByteArray>
#include <QString>

namespace corvel {

// The raw keys of encrypted SQLite files, derived from their passphrase once per process: the
// library derives a key from the passphrase on every connection, a deliberately slow step.
// A key is derived as the library derives it (same function, iterations and salt), so a file
// unlocked or created with the raw key opens with its passphrase anywhere. A file this process
// creates takes the salt of the last file opened under the same passphrase (else one random salt
// of the process), so a file replaced by a new one costs no second derivation.
class SqliteKeyCache {
public:
    // "x'<key><salt>'" for the file at `path` (the salt read from the file, or chosen as above
    // for a file that is missing or empty); empty when the library's derivation is not known.
    static QByteArray rawKeyText(const QString& path, const QString& passphrase);
    // The keys derived so far in this process (benchmarks show what a step costs).
    static int derivations();
};

} // namespace corvel
