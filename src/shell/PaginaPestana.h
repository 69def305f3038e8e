#pragma once

#include "runtime/PaginaDocumento.h"

#include <QPointer>
#include <QWidget>

namespace corvel {

// A document's tab as scripts see it (`Pagina`): its caption is the tab's text.
class PaginaPestana : public PaginaDocumento {
public:
    explicit PaginaPestana(QWidget* pagina) : m_pagina(pagina) { }

    QString Caption() const override;
    void setCaption(const QString& caption) override;

private:
    QPointer<QWidget> m_pagina; // the tab's page, owned by the tab widget
};

} // namespace corvel
