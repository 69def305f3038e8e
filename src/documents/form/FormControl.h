#pragma once

#include "documents/definitions/ReferenceOption.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace corvel {

// What kind of control a form builds for an entry of its layout or a designer's choice.
enum class FormControlKind {
    Text, // one line of text
    Lookup, // a choice from the field's option list
    Integer, // an integer with its display format
    Reference, // the description of a record of another table, with three buttons
    Check,
    Real,
    Date,
    DateTime,
    Time,
    Image, // a blob holding a picture
    Binary, // a blob holding anything else
    Memo,
    Label,
    Button,
    Grid, // the rows of a data set
    Pages, // a tab set
};

// One control of a form as its logic settles it; the window turns it into a widget.
struct FormControl {
    FormControlKind kind = FormControlKind::Text;
    QString name;
    QString container; // empty: the form itself
    QRect geometry;
    QString campo; // the record field a field control shows
    bool readOnly = false;
    bool required = false; // the layout's mandatory mark, kept by the layout writer
    QString hint;
    bool hintVisible = false;
    bool enterRunsQuery = false; // Enter runs the form's query callback
    QStringList events; // "OnExit", "Cambio", "Click": script routines wired
    bool registered = false; // reached by scripts under its name
    bool registeredItem = false; // its layout item too
    bool inLayout = false; // held by the layout
    QString format; // numeric display format
    QList<ReferenceOption> options; // lookups: the option list
    bool storesText = false; // lookups: the record stores the option's text
    int reference = 0; // reference fields: their number (the control's tag)
    QString description; // reference fields: the record's description
    QString title; // buttons and labels
    qint64 color = 0; // labels
    QString linkField; // labels: the field whose record the label opens
    qint64 dataSetId = 0; // grids: the data set (also the tag)
    int query = -1; // grids and reference fields: the query slot, -1 without one
    bool add = false; // grids: navigator buttons by permission
    bool modify = false;
    bool remove = false;
    QStringList pages; // tab sets: page captions
    QStringList pageNames;
    QString error; // a control that could not be built: why (it is shown disabled)

    bool isField() const
    {
        return kind != FormControlKind::Label && kind != FormControlKind::Button
            && kind != FormControlKind::Grid && kind != FormControlKind::Pages;
    }
};

} // namespace corvel
