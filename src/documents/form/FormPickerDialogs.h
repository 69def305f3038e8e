#pragma once

#include "documents/form/FormPickers.h"

class QWidget;

namespace corvel {

class CaptionTranslator;
class DataSetPicker;

// The form viewer's choices as modal windows: the form picker, the record picker, the data
// set's viewer in picker mode (through the picker handed in) and Yes/No boxes.
class FormPickerDialogs : public FormPickers {
public:
    // `window`: the window the boxes belong to; `translator` may be null. Neither owned.
    FormPickerDialogs(QWidget* window, CaptionTranslator* translator);

    qint64 chooseForm(const QString& formList, qint64 tableId) override;
    std::optional<qint64> selectRecord(int dataSourceId, const QString& statement) override;
    std::optional<qint64> selectFromDataSet(qint64 dataSetId) override;
    bool confirm(const QString& question) override;

    // Where a data set's records are picked; without one, nothing is.
    void setDataSetPicker(DataSetPicker* picker) { m_dataSets = picker; } // not owned

private:
    QWidget* m_window; // not owned
    CaptionTranslator* m_translator; // not owned
    DataSetPicker* m_dataSets = nullptr; // not owned
};

} // namespace corvel
