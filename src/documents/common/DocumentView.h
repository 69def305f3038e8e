#pragma once

#include "documents/common/DocumentKind.h"

#include <QString>
#include <functional>

namespace corvel {

// The text callback a document answers the main window through.
using MainCallback = std::function<void(const QString&)>;

// A document on a tab, as the main window's logic sees it. The object belongs to its tab
// (the window deletes it with the tab page); the controller never deletes one.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual DocumentKind documentKind() const = 0;
    // The tab is about to close: the document saves what it keeps (never in its destructor).
    virtual void closing() { }
};

} // namespace corvel
