#pragma once

#include "documents/form/FormView.h"

#include <QStringList>

namespace corvel::test {

// A form's window side that keeps only the messages it was asked to show.
struct FakeFormView : FormView {
    QStringList messages;
    void controlAdded(const FormControl&) override { }
    QVariant componentProperty(const QString&, const QString&) override { return {}; }
    void setComponentProperty(const QString&, const QString&, const QVariant&) override { }
    void showMessage(const QString& text) override { messages << text; }
};

} // namespace corvel::test
