#pragma once

#include "documents/common/DocumentView.h"

namespace corvel {

// TFrmMostrarPaginaWeb as the main window drives it; ActualId() is 0 until the page's
// definition loaded (and stays 0 for a page opened on an address).
class WebPageViewer : public DocumentView {
public:
    DocumentKind documentKind() const override { return DocumentKind::WebPage; }
    virtual void setActualId(qint64 id) = 0; // reads the page, substitutes variables, navigates
    virtual qint64 ActualId() const = 0;
    virtual void setURL(const QString& url) = 0; // navigates to the address unchanged
    // Before setURL, for a page of ours in a local file that loads its scripts, styles and
    // images from a web host.
    virtual void allowRemoteContent() = 0;
    virtual QString Nombre() const = 0;
    virtual void Actualizar() = 0; // reloads the page shown
};

} // namespace corvel
