#pragma once

#include "documents/common/DocumentView.h"
#include "shell/permission/PermissionChoice.h"
#include "shell/permission/PermissionListItem.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace corvel {

class MessageService;
class PermissionTools;

// The permission editor: one row of the permission table on its own tab. The record comes in
// through the variables text ("IdRegistro"); 0 is a new permission.
class TFrmManPermiso01 : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit TFrmManPermiso01(QWidget* parent = nullptr, std::shared_ptr<MessageService> messages = {});
    ~TFrmManPermiso01() override;

    DocumentKind documentKind() const override { return DocumentKind::PermissionEditor; }

    qint64 recordId() const { return FIdRegistro; }
    // What the lists and check boxes show now.
    PermissionChoice selection() const;

    void Button1Click(); // "Grabar"
    void Button21Click(); // "Sincronizar"
    void cxComboBox2Click(); // an object type was picked

private:
    void FormCreate();
    void CargarGrupos();
    void CargarTiposObjeto();
    void CargarObjetos();
    void CargarFuncionalidades();
    void display(const PermissionChoice& choice);
    void build();
    void showError(const QString& text);

    qint64 FIdRegistro = 0;
    std::shared_ptr<MessageService> m_messages;
    QComboBox* cxComboBox1 = nullptr; // groups
    QComboBox* cxComboBox2 = nullptr; // object types
    QComboBox* cxComboBox3 = nullptr; // objects
    QComboBox* cxComboBox4 = nullptr; // functionalities
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button21 = nullptr;
    QLabel* Label7 = nullptr;
    PermissionTools* m_tools = nullptr; // child widget
};

} // namespace corvel
