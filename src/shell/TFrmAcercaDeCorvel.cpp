/*
 * Builds the about dialog: the product name, the version from ProgramVersion, a tagline, an
 * optional website and an Aceptar button that accepts the dialog.
 */
#include "shell/TFrmAcercaDeCorvel.h"

#include "shell/ProgramVersion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

QString TFrmAcercaDeCorvel::versionText()
{
    const auto p = ProgramVersion::parts();
    return QStringLiteral("Version: %1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}

TFrmAcercaDeCorvel::TFrmAcercaDeCorvel(const QString& website, QWidget* parent)
    : QDialog(parent)
    , m_versionLabel(new QLabel(this))
{
    // The object names, Label2 among them, let each widget be found with findChild.
    setObjectName(QStringLiteral("FrmAcercaDeCorvel"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    // The QDialog selector paints only the dialog itself white, leaving the child widgets' own
    // styles alone.
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto* label1 = new QLabel(QStringLiteral("Corvel"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont big = label1->font();
    big.setPointSize(28);
    big.setBold(true);
    label1->setFont(big);
    label1->setStyleSheet(QStringLiteral("color: #2f5f9a;"));
    m_versionLabel->setObjectName(QStringLiteral("Label2"));
    m_versionLabel->setText(versionText());
    auto* label3 = new QLabel(QStringLiteral("El sistema que te ayuda"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    auto* label4 = new QLabel(website, this);
    label4->setObjectName(QStringLiteral("Label4"));
    // With an empty website the label stays in the layout but is hidden, so no blank row shows.
    label4->setVisible(!website.isEmpty());
    auto* button1 = new QPushButton(QStringLiteral("Aceptar"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    connect(button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->addWidget(label1);
    layout->addWidget(m_versionLabel);
    layout->addWidget(label3);
    layout->addWidget(label4);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes the single button to the right edge.
    buttons->addStretch();
    buttons->addWidget(button1);
    layout->addLayout(buttons);
}

} // namespace corvel
