/*
 * Searches the loads of the current company group and counts them. Buscar turns the filter into
 * one text of joins and conditions, which serves both the list and, when the list does not fit in
 * its first block, a separate count. Parameters are gathered while the text is built and bound
 * once the list has its SQL. ContarEstado runs apart from the filter, and SoloBarriles reads the
 * rows the list already holds.
 */
#include "loads/BusquedaRepartos.h"
#include "loads/DatosRepartos.h"
#include "loads/LecturaFilas.h"
#include "db/Datos.h"
#include "db/FbCliente.h"
#include "db/TnxCampo.h"

TBusquedaRepartos::TBusquedaRepartos(TDatosRepartos &datos)
    : m_datos(datos), m_lista(QStringLiteral("qBuscarRepartos"), &datos.Conexion())
{
    m_lista.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        d.SetnxCampo(QStringLiteral("FECHA"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    };
}

int TBusquedaRepartos::Buscar(const FiltroRepartos &f)
{
    const QString columnas = QStringLiteral(
        "SELECT C.IDREPARTOSCABECERA, C.REFERENCIA, C.ESTADO, "
        "CASE C.ESTADO WHEN 0 THEN 'Pendiente de Cargar' WHEN 1 THEN 'Cargado en el Camión' "
        "WHEN 2 THEN 'Reparto Liquidado' ELSE '' END AS ESTADOTEXTO, C.FECHA, "
        "AV.CODIGO AS CODIGOVENDEDOR, AV.NOMBRE AS NOMBREVENDEDOR, RC.CODIGO AS CODIGOCONDUCTOR, RC.NOMBRE AS NOMBRECONDUCTOR, "
        "R1.CODIGO AS CODIGOAYUDANTE1, R1.NOMBRE AS NOMBREAYUDANTE1, R2.CODIGO AS CODIGOAYUDANTE2, R2.NOMBRE AS NOMBREAYUDANTE2, "
        "R3.CODIGO AS CODIGOAYUDANTE3, R3.NOMBRE AS NOMBREAYUDANTE3, C.RUTA_FICHERO_PEDIDOS_PDA, "
        "COALESCE(C.REPARTO_SOLO_BARRILES, 0) AS REPARTO_SOLO_BARRILES ");
    const QString personas = QStringLiteral(
        "LEFT JOIN AGENTESVENTA AV ON AV.IDAGENTESVENTA = C.IDVENDEDOR "
        "LEFT JOIN REPARTIDORES RC ON RC.IDREPARTIDORES = C.IDCONDUCTOR "
        "LEFT JOIN REPARTIDORES R1 ON R1.IDREPARTIDORES = C.IDAYUDANTE_1 "
        "LEFT JOIN REPARTIDORES R2 ON R2.IDREPARTIDORES = C.IDAYUDANTE_2 "
        "LEFT JOIN REPARTIDORES R3 ON R3.IDREPARTIDORES = C.IDAYUDANTE_3 ");
    // The joins and conditions of the filter, shared by the list and its count.
    QString sql;
    // Routes and warehouses are joined only when they filter.
    if (!f.RutaDesde.trimmed().isEmpty() || !f.RutaHasta.trimmed().isEmpty())
        sql += QStringLiteral("LEFT JOIN RUTAS RU ON RU.IDRUTAS = C.IDRUTA ");
    // The test must match the one inside igual: a condition on AO or AD without its join would
    // make the statement fail.
    if (!f.AlmacenOrigen.trimmed().isEmpty())
        sql += QStringLiteral("LEFT JOIN ALMACENES AO ON AO.IDALMACENES = C.IDALMACENORIGEN ");
    if (!f.AlmacenDestino.trimmed().isEmpty())
        sql += QStringLiteral("LEFT JOIN ALMACENES AD ON AD.IDALMACENES = C.IDALMACENDESTINO ");
    sql += QStringLiteral("WHERE C.GRUPOEMPRESAS = :Grupo");
    QHash<QString, QVariant> par;
    par.insert(QStringLiteral("Grupo"), m_datos.datos().GrupoEmpresasActual());
    QStringList estados;
    if (f.Pendientes)
        estados << QStringLiteral("C.ESTADO = 0");
    if (f.Cargados)
        estados << QStringLiteral("C.ESTADO = 1");
    if (f.Liquidados)
        estados << QStringLiteral("C.ESTADO = 2");
    // The brackets matter because AND binds tighter than OR. With the first two ticked it adds "
    // AND (C.ESTADO = 0 OR C.ESTADO = 1)"; with none ticked there is no condition on the state.
    if (!estados.isEmpty())
        sql += QStringLiteral(" AND (") + estados.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    const auto igual = [&](const QString &columna, const QString &nombre, const QString &valor) {
        if (valor.trimmed().isEmpty())
            return;
        // Typed text longer than the code column finds nothing (the
        // parameter would otherwise take the column's length and fail).
        sql += QStringLiteral(" AND %1 = CAST(:%2 AS VARCHAR(100))").arg(columna, nombre);
        par.insert(nombre, valor.trimmed());
    };
    if (!f.RutaDesde.trimmed().isEmpty()) {
        // Either end of the range may stand alone. A load without a route has a null code here, so
        // it drops out as soon as one end is given.
        sql += QStringLiteral(" AND RU.CODIGO >= CAST(:RutaDesde AS VARCHAR(100))");
        par.insert(QStringLiteral("RutaDesde"), f.RutaDesde.trimmed());
    }
    if (!f.RutaHasta.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND RU.CODIGO <= CAST(:RutaHasta AS VARCHAR(100))");
        par.insert(QStringLiteral("RutaHasta"), f.RutaHasta.trimmed());
    }
    igual(QStringLiteral("AO.CODIGO"), QStringLiteral("Origen"), f.AlmacenOrigen);
    igual(QStringLiteral("AD.CODIGO"), QStringLiteral("Destino"), f.AlmacenDestino);
    igual(QStringLiteral("RC.CODIGO"), QStringLiteral("Conductor"), f.Conductor);
    igual(QStringLiteral("R1.CODIGO"), QStringLiteral("Ayudante1"), f.Ayudante1);
    igual(QStringLiteral("R2.CODIGO"), QStringLiteral("Ayudante2"), f.Ayudante2);
    igual(QStringLiteral("R3.CODIGO"), QStringLiteral("Ayudante3"), f.Ayudante3);
    // Whole days: from the first instant of the first to the last of the last.
    if (f.FechaDesde.isValid()) {
        sql += QStringLiteral(" AND C.FECHA >= :FechaDesde");
        par.insert(QStringLiteral("FechaDesde"), QDateTime(f.FechaDesde, QTime(0, 0)));
    }
    if (f.FechaHasta.isValid()) {
        sql += QStringLiteral(" AND C.FECHA < :FechaHasta");
        // With 15 March as the last day the limit is before 16 March at 00:00, so a load at
        // 23:59:59 on the 15th is still found.
        par.insert(QStringLiteral("FechaHasta"), QDateTime(f.FechaHasta.addDays(1), QTime(0, 0)));
    }
    m_lista.Cerrar();
    // The filter text begins with its own joins and goes on to the WHERE, so it has to follow the
    // joins of the people. The key breaks ties between loads of the same date and keeps the order
    // stable.
    m_lista.setSql(columnas + QStringLiteral("FROM REPARTOSCABECERA C ") + personas + sql +
                   QStringLiteral(" ORDER BY C.FECHA DESC, C.IDREPARTOSCABECERA DESC"));
    for (auto it = par.cbegin(); it != par.cend(); ++it)
        m_lista.setParametro(it.key(), it.value());
    ++m_datos.SentenciasEnviadas;
    m_lista.Abrir();
    // Everything was read in the first block, so the rows in memory are the total and no count is
    // sent.
    if (!m_lista.QuedanFilas())
        return m_lista.NumFilas();
    // More than a block: the rest is read as the grid wants it, and the
    // total comes from a count of the same rows.
    // Each person joins at most one row: only those that filter are needed.
    QString filtran;
    // Each piece loses its "LEFT JOIN " and gets it back below. The aliases must be listed in the
    // same order as the joins in personas, since the two lists are paired by position.
    const QStringList unionesPersonas = personas.split(QStringLiteral("LEFT JOIN "), Qt::SkipEmptyParts);
    const QStringList alias = {QStringLiteral("AV"), QStringLiteral("RC"), QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")};
    // The filter text shows who is needed: a driver filter leaves " RC." in it, so that join alone
    // is added. The sales agent is never filtered on and so stays out of the count.
    for (int i = 0; i < alias.size() && i < unionesPersonas.size(); ++i)
        if (sql.contains(QStringLiteral(" %1.").arg(alias.at(i))))
            filtran += QStringLiteral("LEFT JOIN ") + unionesPersonas.at(i);
    ++m_datos.SentenciasEnviadas;
    return m_lista.Contar(QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA C ") + filtran + sql);
}

// Counts the whole company group, whatever filter the list has. The statement is kept under its
// key and must be closed after reading so that it can be used again.
int TBusquedaRepartos::ContarEstado(int Estado)
{
    FbSentencia &q = m_datos.sentencia(
        QStringLiteral("bus_contar_estado"),
        QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA WHERE GRUPOEMPRESAS = :Grupo AND ESTADO = :Estado"));
    q.setParametro(QStringLiteral("Grupo"), m_datos.datos().GrupoEmpresasActual());
    q.setParametro(QStringLiteral("Estado"), Estado);
    m_datos.abrir(q);
    int n = 0;
    if (q.siguiente())
        n = LecturaFilas::entero(q, 0);
    q.cerrar();
    return n;
}

bool TBusquedaRepartos::SoloBarriles(int fila) const
{
    const int c = m_lista.IndiceCampo(QStringLiteral("REPARTO_SOLO_BARRILES"));
    // Exactly 1 means yes: new headers are inserted with 2, and a null is read as 0. A row not yet
    // loaded into the list answers false.
    return c >= 0 && fila >= 0 && fila < m_lista.NumFilas() && m_lista.Valor(fila, c).toInt() == 1;
}
