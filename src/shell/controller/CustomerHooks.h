#pragma once

#include <QString>
#include <optional>

namespace corvel {

// Where one customer's workspaces change what the openers do. This base does nothing, which
// is the behaviour for every other workspace.
class CustomerHooks {
public:
    virtual ~CustomerHooks() = default;
    // True when the data set was handled without a tab (the intranet link).
    virtual bool openDataSet(qint64 /*id*/) { return false; }
    // True when the web page was handled without a tab (the dashboards).
    virtual bool openWebPage(qint64 /*id*/) { return false; }
    // An image number that replaces the form definition's own.
    virtual std::optional<int> formImage(qint64 /*id*/) { return std::nullopt; }
    // After a form opened (the alerts).
    virtual void shownForm(const QString& /*tabla*/, qint64 /*id*/) { }
};

} // namespace corvel
