#pragma once

#include <QDialog>

class QLabel;

namespace corvel {

// The about box (modal): the product family's name and the program's version.
class TFrmAcercaDeCorvel : public QDialog {
    Q_OBJECT
public:
    // `website`: the maker's web address from the configuration; empty shows none.
    explicit TFrmAcercaDeCorvel(const QString& website = {}, QWidget* parent = nullptr);

    QLabel* Label2() const { return m_versionLabel; }

    // "Version: %d.%d.%d.%d" of the running program.
    static QString versionText();

private:
    QLabel* m_versionLabel;
};

} // namespace corvel
