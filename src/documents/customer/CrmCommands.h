#pragma once

#include <QString>

namespace corvel {

// The command documents that have the CRM create a record of one of its tables with a
// placeholder name; the form's values are written into it afterwards.
class CrmCommands {
public:
    // The document for `tabla` ("Company", "Contact", ...; compared exactly), empty for any
    // other table. `systemName` goes into systemName, escaped, without the characters XML cannot
    // hold, so the document is always well-formed.
    static QString document(const QString& tabla, const QString& systemName);
};

} // namespace corvel
