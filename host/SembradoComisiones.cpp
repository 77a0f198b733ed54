/*
 * Writes the crew profiles with fixed ids and, if rules are wanted, gives each delivery person the
 * set of rules that fits a driver or an assistant. The rules refer to profiles by id, so the
 * profiles go in first. Both paths end in one commit.
 */
#include "host/SembradoComisiones.h"
#include "db/FbCliente.h"

#include <QDateTime>

namespace SembradoComisiones {

void sembrar(FbConexion &c, bool conReglas, const QDate &hoy)
{
    struct Perfil { const char *codigo, *nombre; };
    static const Perfil perfiles[] = {{"CS", "Conductor SOLO"}, {"CA", "Conductor+Ayudante(s)"}, {"AY", "Ayudante"}};
    FbSentencia perfil(c, QStringLiteral("INSERT INTO AGENTESVENTA_PERFILES (IDAGENTESVENTA_PERFILES, CODIGO, NOMBRE, GRUPOEMPRESAS) "
                                         "VALUES (:Id, :Codigo, :Nombre, 1)"));
    // Ids follow the order of the table above: 1 for CS, 2 for CA, 3 for AY. The rule tables
    // further down use these numbers, so reordering the profiles would attach rules to the wrong
    // one.
    int id = 0;
    for (const Perfil &p : perfiles) {
        perfil.setParametro(QStringLiteral("Id"), ++id);
        perfil.setParametro(QStringLiteral("Codigo"), QString::fromLatin1(p.codigo));
        perfil.setParametro(QStringLiteral("Nombre"), QString::fromUtf8(p.nombre));
        perfil.ejecutar();
    }
    // The ids did not come from the generator, so it is moved to the last one used; the next
    // profile created through it gets 4.
    c.ejecutar(QStringLiteral("SET GENERATOR GENIDAGENTESVENTA_PERFILES TO %1").arg(id));
    if (!conReglas) {
        c.commitRetaining();
        return;
    }
    // Profile, article type, calculation, from, to, value.
    struct Regla { int perfil; const char *articulo, *calculo; double desde, hasta, valor; };
    // A driver gets all four rows, two for each of the profiles 1 and 2, so the value depends on
    // whether he works alone or with assistants.
    static const Regla conductor[] = {{1, "B", "P", 1, 9999999, 2.0}, {2, "B", "P", 1, 9999999, 1.5},
                                      {1, "N", "I", 1, 9999999, 0.05}, {2, "N", "I", 1, 9999999, 0.04}};
    // An assistant gets three rows under profile 3; the last one starts at 200 instead of 1.
    static const Regla ayudante[] = {{3, "S", "I", 1, 9999999, 0.08}, {3, "V", "I", 1, 9999999, 0.10},
                                     {3, "B", "P", 200, 9999999, 0.5}};
    FbSentencia personas(c, QStringLiteral("SELECT IDREPARTIDORES, TIPOREPARTIDOR FROM REPARTIDORES ORDER BY IDREPARTIDORES"));
    FbSentencia regla(c, QStringLiteral("INSERT INTO COMISIONESCOMPLEJAS (IDCOMISIONESCOMPLEJAS, IDREPARTIDOR, IDPERFIL, TIPOARTICULO, "
                                        "TIPOCALCULO, DESDE, HASTA, VALORCOMISION, COMISION_ACTIVA, FECHAINICIOCOMISION, "
                                        "FECHAFINCOMISION, FECHAALTA, USUARIOALTA) VALUES (GEN_ID(GENIDCOMISIONESCOMPLEJAS, 1), "
                                        ":Persona, :Perfil, :Articulo, :Calculo, :Desde, :Hasta, :Valor, 1, :Inicio, :Fin, :Inicio, 1)"));
    QList<QPair<int, bool>> lista;
    personas.abrir();
    // The type is compared trimmed and in capitals. Whatever is not AYUDANTE, an empty type
    // included, counts as a driver.
    while (personas.siguiente())
        lista.append({int(personas.entero(0)), personas.texto(1).trimmed().toUpper() == QLatin1String("AYUDANTE")});
    personas.cerrar();
    const QDateTime inicio(QDate(hoy.year() - 1, 1, 1), QTime(0, 0));
    // The end is a fixed far-off date, while the start moves with hoy: any day of 2024 gives 1
    // January 2023.
    const QDateTime fin(QDate(2534, 12, 31), QTime(0, 0));
    for (const auto &p : lista) {
        // One prepared statement serves all the rows. Each call sets every parameter, so nothing
        // is left over from the row before; Inicio fills both the start and the creation date.
        auto poner = [&](const Regla &r) {
            regla.setParametro(QStringLiteral("Persona"), p.first);
            regla.setParametro(QStringLiteral("Perfil"), r.perfil);
            regla.setParametro(QStringLiteral("Articulo"), QString::fromLatin1(r.articulo));
            regla.setParametro(QStringLiteral("Calculo"), QString::fromLatin1(r.calculo));
            regla.setParametro(QStringLiteral("Desde"), r.desde);
            regla.setParametro(QStringLiteral("Hasta"), r.hasta);
            regla.setParametro(QStringLiteral("Valor"), r.valor);
            regla.setParametro(QStringLiteral("Inicio"), inicio);
            regla.setParametro(QStringLiteral("Fin"), fin);
            regla.ejecutar();
        };
        if (p.second)
            for (const Regla &r : ayudante)
                poner(r);
        else
            for (const Regla &r : conductor)
                poner(r);
    }
    c.commitRetaining();
}
}
