#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace corvel {

struct GridTexts;

// The value list of a column's filter: the column's distinct values with check boxes,
// narrowed by a search line. The ticked values become "=" conditions joined by OR. Each value
// shows as its label (the value as the user reads it), when `labels` has one.
class GridFilterPopup : public QDialog {
    Q_OBJECT
public:
    GridFilterPopup(const QStringList& values, const QStringList& labels, const QStringList& ticked,
        const GridTexts& texts, QWidget* parent = nullptr);

    QStringList tickedValues() const;

private:
    void narrow(const QString& text);

    QLineEdit* m_search;
    QListWidget* m_list;
};

} // namespace corvel
