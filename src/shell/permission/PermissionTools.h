#pragma once

#include "shell/permission/tools/BudgetMigrations.h"

#include <QWidget>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace corvel {

class MessageService;
class ModelCopy;

// The permission editor's two group boxes of one-off tools for one installation ("Sistema
// Presupuestario ", "Migrar Modelo de Negocios"). Both stay hidden: nothing in the program shows
// them. Paths the tools read and write come from corvel.ini, section [presupuesto].
class PermissionTools : public QWidget {
    Q_OBJECT
public:
    PermissionTools(std::shared_ptr<MessageService> messages, QWidget* parent = nullptr);

    QGroupBox* presupuesto() const { return GroupBox1; }
    QGroupBox* modelo() const { return GroupBox2; }

    void MostrarProgreso(const QString& text); // Label5
    void Button17Click(); // "Carga Planilla PayRoll"
    void Button18Click(); // "Carga Planilla Renta Etapa 01"
    void Button19Click(); // "Carga Planilla Renta Etapa 02"
    void Button12Click(); // "Calculo de Ventas"
    void Button6Click(); // "Copiar Conjuntos de Datos"
    void Button7Click(); // "Copiar Formularios"
    void Button8Click(); // "Copiar Tablas"
    void Button9Click(); // "Permisos"

private:
    QPushButton* button(
        QWidget* box, const char* name, const QString& text, bool enabled, std::function<void()> step);
    std::function<void(const QString&)> progress();
    void showReport(const BudgetMigrations::Report& report);
    void showModel(const QString& text); // Label6
    void copyDefinitions(const QString& que, QList<qint64> (ModelCopy::*step)());
    static QString path(const char* name);

    std::shared_ptr<MessageService> m_messages;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
};

} // namespace corvel
