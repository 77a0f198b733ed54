#pragma once
// The stored templates of a report type, and the choices the print window
// makes from them: which template, which printer, where the e-mail PDF goes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class FbConexion;

struct PlantillaListado {
    int IdListados = 0;
    QString Nombre;
    QByteArray Listado;
    int TipoListado = 0;
    QString ImpresoraDefecto;
    QString Observaciones;
};

namespace PlantillasListados {
// The templates of the company group with a type between tipo and tipo2
// (tipo2 = 0: equal to tipo), ordered by type and name.
QVector<PlantillaListado> Cargar(FbConexion &c, int tipo, int tipo2, int grupoEmpresas);

// The template named `archivoTipo`, else the first; -1 when there is none.
int Elegir(const QVector<PlantillaListado> &plantillas, const QString &archivoTipo);

// The first installed printer whose name contains the fragment (case
// matters), else the default printer.
QString ElegirImpresora(const QStringList &instaladas, const QString &fragmento, const QString &predeterminada);

// A template name made fit to be a file name: no folder separators, no
// "..", no control signs, never empty.
QString NombreFichero(const QString &nombreListado);
// Where the PDF of a listing for e-mail is written: a folder of the user's
// own that is created when missing, and the cleaned name + ".pdf".
QString RutaCorreo(const QString &nombreListado);
}
