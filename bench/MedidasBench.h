#pragma once
// What every benchmark measures alike: peak memory, elapsed time, and the
// delivery-note lines of the stand-in as the common body of rows.
#include "db/Datos.h"
#include "db/FbCliente.h"

#include <QElapsedTimer>
#include <QStringList>
#include <sys/resource.h>

namespace MedidasBench {

// Peak resident memory of this process so far, in KB.
inline long picoMemoriaKb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

template <typename F>
double segundos(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// The first value of a query as an integer (0 when null).
inline qint64 entero(FbConexion &c, const QString &sql)
{
    FbSentencia q(c, sql);
    q.abrir();
    q.siguiente();
    const qint64 v = q.esNulo(0) ? 0 : q.entero(0);
    q.cerrar();
    return v;
}

// Opens a statement whose parameters are set and reads every value of
// every row: the plainest read a measure is compared with. Returns the rows.
inline qint64 leerFilas(FbSentencia &q)
{
    q.abrir();
    qint64 n = 0;
    while (q.siguiente()) {
        for (int i = 0; i < q.numColumnas(); ++i)
            q.valor(i);
        ++n;
    }
    return n;
}

// The session the benchmarks run in: company 1 of group 1, as the
// database administrator (user id 1) with that password.
inline ParametrosSesion parametrosSesion(const QString &ruta, const QString &clave = QString())
{
    ParametrosSesion p;
    p.EmpresaActual = 1;
    p.GrupoEmpresasActual = 1;
    p.RutaBaseDatos = ruta;
    p.IdUsuarioConectado = 1;
    p.UsuarioConectado = QStringLiteral("SYSDBA");
    p.ClaveUsuarioConectado = clave;
    return p;
}

// The first twenty columns of the delivery-note lines, from the catalogue.
inline QString consultaLineasAlbaran(FbConexion &c, int filas)
{
    FbSentencia q(c, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                    "WHERE RDB$RELATION_NAME = 'LINEASALBARANVENTA' ORDER BY RDB$FIELD_POSITION"));
    q.abrir();
    QStringList cols;
    while (q.siguiente() && cols.size() < 20)
        cols << q.valor(0).toString();
    return QStringLiteral("SELECT FIRST %1 %2 FROM LINEASALBARANVENTA").arg(filas).arg(cols.join(QStringLiteral(", ")));
}

// The module's session on a bench database, as the administrator (user id
// 1) of company 1; false when it cannot connect.
inline bool abrirSesion(TDatos &datos, const QString &ruta)
{
    ParametrosSesion p;
    p.EmpresaActual = 1;
    p.GrupoEmpresasActual = 1;
    p.RutaBaseDatos = ruta;
    p.IdUsuarioConectado = 1;
    p.UsuarioConectado = QStringLiteral("SYSDBA");
    datos.GuardarParametros(p);
    return datos.AbrirBaseDeDatos();
}
}
