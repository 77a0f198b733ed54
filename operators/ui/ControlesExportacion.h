#pragma once
// Controls the makers' export windows share.
//
// A lookup field of an export window that edits one id column of the
// operator's registry row in place (a delivery-note series, an invoice
// series, a customer group) and shows the chosen row's name beside it, the
// way "Fabricante" does. The statement comes from the export's data module.
#include "db/ErroresBD.h"
#include "operators/RegistroOperadores.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>

#include <QString>
#include <QStringList>

class TnxConjuntoDatos;
class QFormLayout;
class QLabel;
class QWidget;
class TDatosOperadores;
class TnxDBEditLookup;

struct CampoLookupRegistro {
    QString Etiqueta;        // the field's caption
    QString Sql;             // code, name, id of the master table
    QStringList Formato;     // the search window's columns
    QString IdResultado;     // the id column of the statement
    QString CampoId;         // the registry column that keeps the id
    QString CampoCodigo;     // the registry's lookup columns shown
    QString CampoNombre;
};

// Adds the field to the form; the name label is returned through `nombre`.
TnxDBEditLookup *AnadirLookupRegistro(QWidget *padre, QFormLayout *form, TDatosOperadores &datos,
                                      const CampoLookupRegistro &c, QLabel **nombre = nullptr);
// Gives a label of the window another caption ("Cod. Conces.").
void CambiarEtiqueta(QWidget *ventana, const QString &actual, const QString &nueva);

// A grid of an export's data set; with no columns, every field of the set.
TnxDBGrid *RejillaExportacion(QWidget *padre, const QString &nombre, TnxConjuntoDatos *datos,
                              const QList<ColumnaRejilla> &columnas = {});
// A widget with its caption above it.
QWidget *ConTitulo(QWidget *padre, const QString &titulo, QWidget *contenido);

// The selection window's panel of the operator opens this window, modal,
// on the registry row.
template <class Ventana>
void RegistrarVentanaExportacion(int IdOperador)
{
    RegistroOperadores::RegistrarVentana(IdOperador, [](TDatosOperadores &datos, int) {
        Proteger([&] {
            Ventana f(datos, QApplication::activeWindow());
            f.exec();
        });
    });
}
