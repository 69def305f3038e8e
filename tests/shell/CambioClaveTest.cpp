/*
 * Tests the password-change rules in `CambioClave` and the `TFrmCambioClave` dialog against
 * `MemoryStore`, an in-memory `PasswordStore`. `Confirm` takes a user Id and the current, new and
 * repeated texts. It checks the current text against the stored `CalcularMD5` digest and returns a
 * result, a message and whether the document should close. The store's rows show what was written.
 * The dialog tests drive its fields and button and check when it stays open, how it ends and which
 * messages it signals.
 */
#include "shell/CambioClave.h"
#include "platform/core/CorvelError.h"
#include "runtime/TextRoutines.h"
#include "shell/PasswordStore.h"
#include "shell/TFrmCambioClave.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace corvel;
using R = CambioClave::Result;

namespace {

// The `usuario` rows as digests by Id; `rowsChanged` lets a test play an engine that counts an
// unchanged value as no change.
struct MemoryStore : PasswordStore {
    // Holds the digest by user Id. An Id that is missing means the user has no row.
    std::map<qint64, QString> rows;
    // Counts every `updateDigest` call, including ones reported as changing no row.
    int updates = 0;
    // When set, reading a digest throws, much as a lost connection would.
    bool fail = false;
    // When set, the update still writes the row but reports this count instead of 1.
    std::optional<int> rowsChanged;
    std::optional<QString> storedDigest(qint64 id) override
    {
        if (fail)
            throw CorvelError("sin conexion");
        const auto it = rows.find(id);
        return it == rows.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    int updateDigest(qint64 id, const QString& digest) override
    {
        ++updates;
        rows[id] = digest;
        return rowsChanged.value_or(1);
    }
};

} // namespace

TEST(CambioClave, RulesOfTheDialog)
{
    struct Case {
        const char* what;
        QString actual, replacement, repeat;
        R expected;
        const char* message;
        bool closeDocument;
        QString stored; // digest after the attempt
    };
    const QString old = CalcularMD5("vieja");
    // Mismatched or blank new texts keep the document open and leave the digest alone. A wrong
    // current password closes it without writing. Texts are trimmed before every check, so "   "
    // is blank and " vieja " matches.
    const Case cases[] = {
        { "new texts differ", "vieja", "nueva1", "nueva2", R::Mismatch,
            "La nueva clave no coincide en los 2 campos de ingreso", false, old },
        { "empty new password", "vieja", "", "", R::Blank, "La nueva clave no puede estar en blanco", false,
            old },
        { "blanks only count as empty", "vieja", "   ", "   ", R::Blank,
            "La nueva clave no puede estar en blanco", false, old },
        { "wrong current password", "otra", "nueva", "nueva", R::WrongPassword,
            "La clave actual es incorrecta", true, old },
        { "success", "vieja", "nueva", "nueva", R::Changed, "Su clave ha sido cambiada exitosamente", true,
            CalcularMD5("nueva") },
        { "blanks around are trimmed everywhere", " vieja ", "  nueva ", "nueva  ", R::Changed,
            "Su clave ha sido cambiada exitosamente", true, CalcularMD5("nueva") },
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh store in which user 7 holds the digest of "vieja".
        MemoryStore store;
        store.rows[7] = old;
        const auto r = CambioClave(store).Confirm(7, c.actual, c.replacement, c.repeat);
        EXPECT_EQ(r.result, c.expected) << c.what;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(r.closeDocument, c.closeDocument) << c.what;
        EXPECT_EQ(store.rows[7], c.stored) << c.what;
    }
}

TEST(CambioClave, MissingRowAndUnchangedRows)
{
    MemoryStore store;
    // With no row for the user, the attempt is a wrong password and no update is tried.
    EXPECT_EQ(CambioClave(store).Confirm(3, "", "x", "x").result, R::WrongPassword) << "no row for the user";
    EXPECT_EQ(store.updates, 0);

    store.rows[3] = CalcularMD5("misma");
    // From here on every update reports zero rows changed, though the row is still written.
    store.rowsChanged = 0;
    EXPECT_EQ(CambioClave(store).Confirm(3, "misma", "misma", "misma").result, R::Changed)
        << "setting the same password changes no row on some engines and is no failure";
    const auto r = CambioClave(store).Confirm(3, "misma", "distinta", "distinta");
    // With a different password, zero changed rows means `NotSaved`, and the document still
    // closes.
    EXPECT_EQ(r.result, R::NotSaved) << "an update that wrote nothing is not reported as done";
    EXPECT_TRUE(r.closeDocument);
}

TEST(TFrmCambioClave, StaysOpenOnInputErrorsAndOnDatabaseErrors)
{
    MemoryStore store;
    store.rows[1] = CalcularMD5("a");
    TFrmCambioClave dialog(store, 1);
    dialog.setSilent(true);
    // Counts the dialog's message signals. The mismatch emits the first, and the store failure
    // emits the second.
    QSignalSpy messages(&dialog, &TFrmCambioClave::message);
    dialog.show();

    dialog.setClaveActual("a");
    dialog.Edit2()->setText("b");
    dialog.Edit3()->setText("c");
    dialog.Button1()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.lastResult(), R::Mismatch);

    // Reading the digest now throws. The dialog stays open and reports the exception text with the
    // "Excepcion: " prefix.
    store.fail = true;
    dialog.setNuevaClave("b");
    dialog.Button1()->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.at(1).at(0).toString(), "Excepcion: sin conexion");

    // The same texts succeed once the store works, so the dialog accepts and closes with the new
    // digest stored.
    store.fail = false;
    dialog.Button1()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(store.rows[1], CalcularMD5("b"));
}

TEST(TFrmCambioClave, EnterMovesToTheNextFieldAndEscapeCancels)
{
    MemoryStore store;
    TFrmCambioClave dialog(store, 1);
    dialog.setSilent(true);
    dialog.show();
    dialog.activateWindow();
    dialog.Edit1()->setFocus();
    // Return in the first field only moves focus to the next field; it confirms nothing, so no
    // update is made.
    QTest::keyClick(dialog.Edit1(), Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit2());
    EXPECT_EQ(store.updates, 0);
    // Escape rejects and closes the dialog.
    QTest::keyClick(dialog.Edit2(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
