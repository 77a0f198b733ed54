/*
 * Loads the stored templates of a report type and settles which template, printer and PDF path to
 * use, without any window. Cargar() is the one function that queries the database; the two
 * choosers work only on the lists they are given, and RutaCorreo() builds its path on
 * NombreFichero().
 */
#include "listings/PlantillasListados.h"
#include "db/FbCliente.h"

#include <QDir>
#include <QStandardPaths>

namespace PlantillasListados {

QVector<PlantillaListado> Cargar(FbConexion &c, int tipo, int tipo2, int grupoEmpresas)
{
    c.asegurar();
    // Columns are read by position, so the indexes 0 to 5 follow this list.
    FbSentencia q(c, QStringLiteral(
        "SELECT IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, IMPRESORA_DEFECTO, OBSERVACIONES FROM LISTADOS "
        "WHERE TIPOLISTADO BETWEEN :TipoDesde AND :TipoHasta AND GRUPOEMPRESAS = :Grupo "
        "ORDER BY TIPOLISTADO, NOMBRE"));
    q.setParametro(QStringLiteral("TipoDesde"), tipo);
    // With tipo 8840 and tipo2 0 the range is 8840 to 8840, a single type.
    q.setParametro(QStringLiteral("TipoHasta"), tipo2 == 0 ? tipo : tipo2);
    q.setParametro(QStringLiteral("Grupo"), grupoEmpresas);
    q.abrir();
    QVector<PlantillaListado> r;
    while (q.siguiente()) {
        PlantillaListado p;
        p.IdListados = int(q.entero(0));
        p.Nombre = q.texto(1);
        p.Listado = q.valor(2).toByteArray();
        p.TipoListado = int(q.entero(3));
        p.ImpresoraDefecto = q.texto(4);
        p.Observaciones = q.texto(5);
        r.append(p);
    }
    q.cerrar();
    return r;
}

int Elegir(const QVector<PlantillaListado> &plantillas, const QString &archivoTipo)
{
    if (plantillas.isEmpty())
        return -1;
    // The name must match exactly; an unknown one falls through to index 0.
    if (!archivoTipo.isEmpty())
        for (int i = 0; i < plantillas.size(); ++i)
            if (plantillas.at(i).Nombre == archivoTipo)
                return i;
    return 0;
}

QString ElegirImpresora(const QStringList &instaladas, const QString &fragmento, const QString &predeterminada)
{
    // Every text contains the empty text, so without this test an empty fragment would pick the
    // first installed printer instead of the default.
    if (!fragmento.isEmpty())
        for (const QString &n : instaladas)
            if (n.contains(fragmento, Qt::CaseSensitive))
                return n;
    return predeterminada;
}

QString NombreFichero(const QString &nombreListado)
{
    QString r;
    for (QChar c : nombreListado) {
        const bool malo = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*')
            || c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char('|') || c.category() == QChar::Other_Control;
        r += malo ? QLatin1Char('_') : c;
    }
    // For example, "a...b" becomes "a_.b".
    while (r.contains(QLatin1String("..")))
        r.replace(QLatin1String(".."), QLatin1String("_"));
    // Trimming comes before the dots are removed, so that " .x" also loses its dot.
    r = r.trimmed();
    while (r.startsWith(QLatin1Char('.')))
        r.remove(0, 1);
    // A name such as "." has nothing left by now.
    if (r.isEmpty())
        r = QStringLiteral("Listado");
    return r;
}

QString RutaCorreo(const QString &nombreListado)
{
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::homePath() + QStringLiteral("/.local/share/cubalia");
    carpeta += QStringLiteral("/Correo");
    QDir().mkpath(carpeta);
    // Names that clean to the same text share a path: "A/B" and "A:B" both give A_B.pdf.
    return carpeta + QLatin1Char('/') + NombreFichero(nombreListado) + QStringLiteral(".pdf");
}
}
