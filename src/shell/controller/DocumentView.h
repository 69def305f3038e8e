#pragma once

#include "shell/controller/DocumentKind.h"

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
};

} // namespace corvel
