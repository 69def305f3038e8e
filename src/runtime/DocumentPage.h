#pragma once

#include <QString>

namespace corvel {

// The document tab a viewer lives in, as its scripts see it (`Pagina`): the tab's caption.
// The shell implements it over its tab widget.
class DocumentPage {
public:
    virtual ~DocumentPage() = default;
    virtual QString Caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
};

} // namespace corvel
