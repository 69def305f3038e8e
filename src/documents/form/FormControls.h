#pragma once

#include "documents/form/FormControl.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvel {

struct FormContext;
class FormQueries;
class FormRecordWriter;
class FormReferenceResolver;

// The controls a form has built, in building order, the builders that make them, and the
// names new ones take: a name given is kept, else the prefix with one more than the largest
// number after it among the controls and their pages. A control that cannot be built is kept
// disabled with its reason, named in buildErrors().
class FormControls {
public:
    // Grids and reference fields get their query slot in `queries`; a reference field its
    // description from `references`; a field the script declared mandatory in `writer` is
    // marked so in the layout.
    FormControls(FormContext& context, FormQueries& queries, const FormReferenceResolver& references,
        const FormRecordWriter& writer);

    const std::vector<FormControl>& list() const { return m_controls; }
    std::vector<FormControl>::iterator begin() { return m_controls.begin(); }
    std::vector<FormControl>::iterator end() { return m_controls.end(); }
    std::vector<FormControl>::const_iterator begin() const { return m_controls.begin(); }
    std::vector<FormControl>::const_iterator end() const { return m_controls.end(); }
    size_t size() const { return m_controls.size(); }
    const FormControl& back() const { return m_controls.back(); }

    // Keeps `control` and tells the window.
    FormControl& add(FormControl control);
    const FormControl* find(const QString& name) const;

    QString uniqueName(const QString& prefix) const;
    // `name` when a control or page has it, else empty.
    QString findComponent(const QString& name) const;
    // The active page of the first tab set, empty without one.
    QString currentContainer() const;
    void setActivePage(const QString& pages, const QString& page) { m_activePage.insert(pages, page); }
    // Names `control` and puts it in its container: the given ones when it has a name, else a
    // new name after `prefix` in the active page.
    void place(
        FormControl& control, const QString& name, const QString& container, const QString& prefix) const;

    // --- builders: each returns the control's name -------------------------------------
    QString AgregarCampo(int x, int y, int width, int height, const QString& name, const QString& container,
        const QString& campo, bool readOnly, bool required);
    QString AgregarEtiqueta(int x, int y, int width, int height, const QString& name,
        const QString& container, const QString& title, qint64 color, const QString& linkField);
    QString AgregarBoton(int x, int y, int width, int height, const QString& name, const QString& container,
        const QString& title);
    QString AgregarConjuntoDeDatos(
        int x, int y, int width, int height, const QString& name, const QString& container, qint64 id);
    QString AgregarPaginas(int x, int y, int width, int height, const QString& name, const QString& container,
        const QString& titles, const QString& names);
    // Whether the record field `campo` gets a control (AgregarCampo builds one).
    bool fieldWithControl(const QString& campo) const;

    // The controls whose field is marked mandatory in the layout.
    const QStringList& requiredLayoutFields() const { return FListaCampoObligatorio; }
    // Controls that failed to build, each with its reason; a new layout starts them over.
    const QStringList& buildErrors() const { return m_errors; }
    void addBuildError(const QString& error) { m_errors << error; }
    void clearBuildErrors() { m_errors.clear(); }

private:
    void addItem(const FormControl& control, const QString& title);
    void describeReference(FormControl& control);

    FormContext& m_context;
    FormQueries& m_queries;
    const FormReferenceResolver& m_references;
    const FormRecordWriter& m_writer;
    std::vector<FormControl> m_controls;
    QHash<QString, QString> m_activePage; // tab set -> page
    QStringList FListaCampoObligatorio;
    QStringList m_errors;
};

} // namespace corvel
