#pragma once

#include "shell/MainWindowView.h"

#include <QStringList>

namespace corvel::test {

// Records what the main window's logic asks of the window, one line per call.
struct FakeMainWindowView : MainWindowView {
    QStringList calls;
    QStringList errors;
    void setApplicationTitle(const QString& t) override { calls << "title " + t; }
    void setNavigatorVisible(bool v) override { calls << QString("navigator %1").arg(v); }
    void setStatusText(int p, const QString& t) override { calls << QString("status %1 %2").arg(p).arg(t); }
    void setFilterCaption(const QString& c) override { calls << "filter " + c; }
    void MostrarLogin() override { calls << "login"; }
    void mostrarDocumentos() override { calls << "documents"; }
    void showError(const QString& m) override
    {
        calls << "error";
        errors << m;
    }
};

} // namespace corvel::test
