/*
 * Builds a dialog listing a column's values as check boxes, with a search line that hides the rows
 * whose shown text does not contain the search. Ok and Cancel close it; tickedValues() then reads
 * back the raw values of the ticked rows.
 */
#include "platform/widgets/GridFilterPopup.h"

#include "platform/model/GridTexts.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

GridFilterPopup::GridFilterPopup(const QStringList& values, const QStringList& labels,
    const QStringList& ticked, const GridTexts& texts, QWidget* parent)
    : QDialog(parent)
    , m_search(new QLineEdit(this))
    , m_list(new QListWidget(this))
{
    setWindowTitle(texts.filter);
    m_search->setPlaceholderText(texts.search);
    m_search->setClearButtonEnabled(true);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString& v = values[i];
        // A label is used only when `labels` has one at the same index; the raw value is kept
        // under Qt::UserRole, so tickedValues returns values, not labels.
        auto* item = new QListWidgetItem(i < labels.size() ? labels[i] : v, m_list);
        item->setData(Qt::UserRole, v);
        // Rows can be checked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Matching against `ticked` is exact and case-sensitive.
        item->setCheckState(ticked.contains(v) ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(texts.ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(texts.cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_search, &QLineEdit::textChanged, this, &GridFilterPopup::narrow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(260, 340);
}

void GridFilterPopup::narrow(const QString& text)
{
    // Rows are hidden, not removed, so a ticked row hidden by the search stays ticked and is still
    // returned; an empty search shows every row. The search matches the shown label, not the raw
    // value.
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setHidden(
            !text.isEmpty() && !m_list->item(i)->text().contains(text, Qt::CaseInsensitive));
}

QStringList GridFilterPopup::tickedValues() const
{
    QStringList ticked;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            ticked << m_list->item(i)->data(Qt::UserRole).toString();
    return ticked;
}

} // namespace corvel
