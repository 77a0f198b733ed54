#pragma once
// What the tests of the operator exports share: the bytes of a written
// file, its lines and fixed-width fields, the comparison with a golden
// file (what was written is left beside the test databases as
// <name>.actual when they differ), and the operators' installation sets
// run as the administrator, as the selection window's maintenance action
// does.
#include "db/DatosSesion.h"
#include "operators/InstalacionOperadores.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QFile>
#include <QList>
#include <QtTest>
#include <initializer_list>

namespace ExportacionesPrueba {
inline QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe: ") + ruta.toUtf8() + '>';
}

// The lines without their CR LF.
inline QList<QByteArray> lineas(const QByteArray &b)
{
    QList<QByteArray> l = b.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray &x : l)
        x.chop(1);
    return l;
}

// The characters [desde, desde + n) of a fixed-width line (1-based).
inline QByteArray campo(const QByteArray &linea, int desde, int n) { return linea.mid(desde - 1, n); }

// `ruta` is the golden file found by QFINDTESTDATA in the calling test.
inline QByteArray golden(const QString &ruta, const QString &nombre, const QByteArray &escrito)
{
    const QByteArray g = leer(ruta);
    if (g != escrito) {
        QFile f(BaseDatosPrueba::carpetaTemporal() + QLatin1Char('/') + nombre + QStringLiteral(".actual"));
        if (f.open(QIODevice::WriteOnly))
            f.write(escrito);
    }
    return g;
}

// Runs the sets; the error of the first statement that failed (empty when
// all ran).
inline QString InstalarConjuntos(const QString &rutaBd, std::initializer_list<int> operadores)
{
    TDatosSesion sesion;
    TDatos datos(sesion);
    const ParametrosSesion p = BaseDatosPrueba::parametrosSesion(rutaBd, QStringLiteral("SYSDBA"));
    datos.GuardarParametros(p);
    sesion.AbrirBaseDatosTESELA8(p.RutaBaseDatos, p.UsuarioConectado, p.ClaveUsuarioConectado);
    for (int op : operadores)
        for (const ResultadoSentenciaInstalacion &r : InstalacionOperadores::EjecutarConjunto(datos, op))
            if (!r.Correcta() && !r.YaExiste)
                return r.Sentencia + QStringLiteral(": ") + r.Error;
    return QString();
}
}

// The golden file of this test's folder.
#define GOLDEN(nombre, escrito) ExportacionesPrueba::golden(QFINDTESTDATA(QStringLiteral("golden/") + (nombre)), (nombre), (escrito))
