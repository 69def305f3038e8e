/*
 * Implements the context's helpers: the record's data set, logging through the logLine callback or
 * else EscribirLog, messages to the window and always the log, and the main-window callback when
 * set.
 */
#include "documents/form/FormContext.h"

#include "documents/form/FormRecord.h"
#include "documents/form/FormView.h"
#include "platform/data/MemTable.h"
#include "runtime/EventLog.h"

namespace corvel {

MemTable& FormContext::table() const
{
    return *record.dataSet();
}

void FormContext::log(const QString& line) const
{
    if (logLine)
        logLine(line);
    else
        EscribirLog(line);
}

void FormContext::showMessage(const QString& text) const
{
    if (view)
        view->showMessage(text);
    log(text);
}

void FormContext::callPrincipal(const QString& text) const
{
    if (FCAllBackPrincipal)
        FCAllBackPrincipal(text);
}

} // namespace corvel
