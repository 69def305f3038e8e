/*
 * Describes seven legacy table migrations as data. Each description names a staging table, a
 * target table, the legacy period and revision columns, and a list of column mappings, where each
 * mapping pairs a target column with a source expression and a value kind. base fills the common
 * part, and the individual builders add monthly columns, joins, filters or delete settings.
 * select() turns one description into a query over the staging copy OTPresupuesto_<legacy>,
 * left-joined to the period and revision map. named() looks up a description by legacy table name
 * in a list built once.
 */
#include "shell/permission/tools/StagedMigration.h"

#include "platform/core/CorvelError.h"

namespace corvel {

namespace {

using K = StagedMigration::Kind;

// Zero-pads to two digits: 1 gives "01" and 11 gives "11".
QString month(int m)
{
    return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

// The pattern is replaced on a fresh copy each month, since source is const and every month needs
// the unreplaced pattern. For example, ("Presupuesto_", "t1.Rp%MM") yields Presupuesto_01 from
// t1.Rp01 through Presupuesto_12 from t1.Rp12.
QList<StagedMigration::Column> monthly(const QString& target, const QString& source, K kind)
{
    QList<StagedMigration::Column> list;
    for (int m = 1; m <= 12; ++m)
        list.append({ target + month(m), QString(source).replace(QStringLiteral("%MM"), month(m)), kind });
    return list;
}

// The button text is read as UTF-8 so accented labels survive, and the table and column names are
// read as Latin-1. Fields that base does not set keep the StagedMigration defaults.
StagedMigration base(const char* button, const char* legacy, const char* target, const char* period,
    const char* revision, QList<StagedMigration::Column> columns)
{
    StagedMigration m;
    m.button = QString::fromUtf8(button);
    m.legacy = QLatin1String(legacy);
    m.target = QLatin1String(target);
    m.period = QLatin1String(period);
    m.revision = QLatin1String(revision);
    m.columns = std::move(columns);
    return m;
}

StagedMigration exchangeRates()
{
    StagedMigration m = base("2.- Migrar Tipos de Cambio", "TCAMBIO1", "tipo_cambio", "TCPeriodo", "TCRev",
        { { QStringLiteral("Mes"), QStringLiteral("t1.TCMes"), K::Integer },
            { QStringLiteral("Valor_dolar"), QStringLiteral("t1.TCValor"), K::Real },
            { QStringLiteral("Valor_dolar_compra"), QStringLiteral("t1.TCDolarCompra"), K::Real },
            { QStringLiteral("Valor_UF"), QStringLiteral("t1.TCUF"), K::Real } });
    // capitalModification is set only here and in models; no other description sets it.
    m.capitalModification = true;
    return m;
}

StagedMigration models()
{
    StagedMigration m = base("3.- Migrar Modelos", "PMMODEL", "modelo", "PmmPeriodo", "PmmRev",
        { { QStringLiteral("Linea"), QStringLiteral("t1.PMLineaProd"), K::UntrimmedText },
            { QStringLiteral("Modelo"), QStringLiteral("t1.PMModelo"), K::UntrimmedText },
            { QStringLiteral("Estado"), QStringLiteral("t1.pmmEstado"), K::UntrimmedText },
            { QStringLiteral("GL"), QStringLiteral("t1.PMMGL"), K::UntrimmedText },
            { QStringLiteral("Tipo_producto"), QStringLiteral("t1.pmmProdIns"), K::Integer },
            { QStringLiteral("Precio_1H"), QStringLiteral("t1.PMMPrecioRefMes"), K::Real },
            { QStringLiteral("Precio_2H"), QStringLiteral("t1.PMMPrecioRefMes2H"), K::Real },
            { QStringLiteral("Costo_1H"), QStringLiteral("t1.PPMCostoRefMes"), K::Real },
            { QStringLiteral("Costo_2H"), QStringLiteral("t1.PMMCostoRefMes2H"), K::Real },
            { QStringLiteral("Retail_1H"), QStringLiteral("t1.PmmPesosRetail"), K::Real },
            { QStringLiteral("Retail_2H"), QStringLiteral("t1.pmmpesosretail2h"), K::Real },
            { QStringLiteral("Costo_servicio"), QStringLiteral("t1.pmmcostoservice"), K::Real } });
    m.capitalModification = true;
    return m;
}

StagedMigration placement()
{
    StagedMigration m
        = base("Migrar colocacion de copiadoras", "RPRERTA1", "colocacion_copiadora", "RpPeriodo", "RpRev",
            { { QStringLiteral("Division"), QStringLiteral("t1.RpDiv"), K::Text },
                { QStringLiteral("SubDivision"), QStringLiteral("t1.RPSubDiv"), K::Text },
                { QStringLiteral("Linea"), QStringLiteral("t1.RpLineaProd"), K::Text },
                { QStringLiteral("Modelo"), QStringLiteral("t1.RpModelo"), K::Text } });
    // The twelve monthly quantities follow the four key columns, Rp01 to Rp12 filling
    // Presupuesto_01 to Presupuesto_12.
    m.columns += monthly(QStringLiteral("Presupuesto_"), QStringLiteral("t1.Rp%MM"), K::Integer);
    return m;
}

StagedMigration divisionDiscount()
{
    return base("Migrar Descuento por Division", "PMDSCDIV", "descuento_division", "Pddperiodo", "PddRev",
        { { QStringLiteral("Division"), QStringLiteral("t1.PMDDiv"), K::Text },
            { QStringLiteral("SubDivision"), QStringLiteral("t1.PrsSubDiv"), K::Text },
            { QStringLiteral("Descuento"), QStringLiteral("t1.PddFactorDscto"), K::Real } });
}

StagedMigration modelDiscount()
{
    StagedMigration m
        = base("Migrar Descuento por Modelo", "PMDSCMO1", "descuento_modelo", "PmdPeriodo", "PmdRev",
            { { QStringLiteral("Division"), QStringLiteral("t01.PMDDiv"), K::Text },
                { QStringLiteral("SubDivision"), QStringLiteral("t01.PrsSubDiv"), K::Text },
                { QStringLiteral("Modelo"), QStringLiteral("t01.PmdModelo"), K::Text } });
    // The legacy table holds one row per month. Row t01 is the month 1 row, and the joins add
    // aliases t02 to t12 for the rows with the same period, revision, division, subdivision and
    // model. Each monthly column reads its own alias, so "t%MM.PMDDscto" for month 4 becomes
    // t04.PMDDscto. That is why the join alias uses month(i) while PmdMes uses the plain number.
    // Because these are left joins, a missing month yields a null discount.
    m.where = QStringLiteral("t01.PmdMes=1");
    m.fromAlias = QStringLiteral("t01");
    m.columns += monthly(QStringLiteral("Descuento_"), QStringLiteral("t%MM.PMDDscto"), K::Real);
    for (int i = 2; i <= 12; ++i)
        m.extraJoins
            += QStringLiteral(" left join OTPresupuesto_PMDSCMO1 as t%1 on t%1.PmdPeriodo=t01.PmdPeriodo and "
                              "t%1.PmdRev=t01.PmdRev and t%1.PMDDiv=t01.PMDDiv and "
                              "t%1.PrsSubDiv=t01.PrsSubDiv and t%1.PmdModelo=t01.PmdModelo and "
                              "t%1.PmdMes=%2")
                   .arg(month(i))
                   .arg(i);
    return m;
}

StagedMigration expenseBudget()
{
    StagedMigration m
        = base("Migrar Presupuesto de Gasto", "GTOSPR1", "presupuesto_gasto", "Gperiodo", "Grev",
            { { QStringLiteral("Division"), QStringLiteral("t1.Gdiv"), K::Text },
                { QStringLiteral("SubDivision"), QStringLiteral("t1.GsubDiv"), K::Text },
                { QStringLiteral("Division_antigua"), QStringLiteral("t1.Gdiv"), K::Text },
                { QStringLiteral("SubDivision_antigua"), QStringLiteral("t1.GsubDiv"), K::Text },
                { QStringLiteral("Nombre_cuenta"), QStringLiteral("t1.GtosNombreCuenta1"), K::Text },
                { QStringLiteral("Grupo"), QStringLiteral("t1.GtosGrupo"), K::Integer },
                { QStringLiteral("Ubicacion"), QStringLiteral("t1.GtosUbic"), K::Integer } });
    // Division and SubDivision are each read twice from the same legacy columns, filling both the
    // current columns and the _antigua columns.
    m.columns += monthly(QStringLiteral("Presupuesto_"), QStringLiteral("t1.GGastoMes%MM"), K::Integer);
    return m;
}

StagedMigration salesBudget()
{
    StagedMigration m
        = base("4.- Migrar Presupuesto de Venta", "VTPPRVT11", "presupuesto_venta", "PrvPeriodo", "PrvRev",
            { { QStringLiteral("Division"), QStringLiteral("t1.PMDDiv"), K::Text },
                { QStringLiteral("SubDivision"), QStringLiteral("t1.PrsSubDiv"), K::Text },
                { QStringLiteral("Linea"), QStringLiteral("t1.VTPLineaprod"), K::Text },
                { QStringLiteral("Modelo"), QStringLiteral("t1.PMModelo"), K::Text },
                { QStringLiteral("Tipo"), QStringLiteral("t3.TipoProducto"), K::UntrimmedText } });
    // The product type dictionary is joined as t3 so that the Tipo column can read TipoProducto.
    m.extraJoins
        = QStringLiteral(" left join OTPresupuesto_DicTipoProducto as t3 on t3.Tipoprod=t1.vtpprodins");
    // Only rows mapped to revision Id 29 are selected. Legacy rows without a mapping have a null
    // t2.Id, so this filter excludes them too. The delete removes every revision from 29 upward.
    m.where = QStringLiteral("t2.Id=29");
    m.deleteSql = QStringLiteral("delete from pre_presupuesto_venta where Id_revision>=29");
    m.reseedToCount = true;
    m.columns += monthly(QStringLiteral("Presupuesto_"), QStringLiteral("t1.vtpqpres%MM"), K::Integer);
    return m;
}

} // namespace

// Example for placement: the query starts "select t2.Id as Id_revision, t1.RpDiv as Division, …",
// then appends the legacy keys and the join of pre_periodo_revision on the legacy period and
// revision. The map is left-joined, so a legacy row without a mapping is still returned, with a
// null Id_revision.
QString StagedMigration::select() const
{
    QStringList fields { QStringLiteral("t2.Id as Id_revision") };
    for (const Column& c : columns)
        fields << c.source + QStringLiteral(" as ") + c.target;
    // The legacy keys come along so that a row without a mapping can be named.
    fields << QStringLiteral("%1.%2 as Periodo_legado, %1.%3 as Revision_legada")
                  .arg(fromAlias, period, revision);
    QString sql = QStringLiteral(
        "select %1 from OTPresupuesto_%2 as %3 left join presupuesto.dbo.pre_periodo_revision "
        "as t2 on t2.Periodo_old=%3.%4 and t2.Codigo_revision_old=%3.%5")
                      .arg(fields.join(QStringLiteral(", ")), legacy, fromAlias, period, revision);
    sql += extraJoins;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    return sql;
}

// Builds the seven descriptions again on every call, in the order listed.
QList<StagedMigration> StagedMigration::all()
{
    return { exchangeRates(), models(), placement(), divisionDiscount(), modelDiscount(), expenseBudget(),
        salesBudget() };
}

const StagedMigration& StagedMigration::named(const QString& legacy)
{
    // The list is built on the first call and kept, so the returned reference stays valid. An
    // unknown legacy name raises CorvelError.
    static const QList<StagedMigration> migrations = all();
    for (const StagedMigration& m : migrations)
        if (m.legacy == legacy)
            return m;
    throw CorvelError(QStringLiteral("Migración desconocida: %1").arg(legacy));
}

} // namespace corvel
