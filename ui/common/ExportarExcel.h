#pragma once
// Export of a dataset to a spreadsheet (.xlsx): the user picks and orders
// the columns in "   Selección de Columnas" and names the file; the sheet
// gets a header row with the chosen titles and one row per record from the
// first, numbers as numbers, dates as dates, each column as wide as its
// content. The records are read in place: the dataset's cursor stays where
// it was.
//
//   ExportarExcel(rejilla);            // the grid's visible columns and titles
//   ExportarExcel(&tListado);          // every field, titled by its name
#include "ui/common/TnxDBGrid.h"
#include <QDialog>

class QListWidget;
class QPushButton;
class TnxConjuntoDatos;

void ExportarExcel(TnxDBGrid *rejilla);
void ExportarExcel(TnxConjuntoDatos *dataSource);

// Writes the file whole or not at all; throws ErrorCubalia when the writer
// fails, AbortoSilencioso when the user stops it from the progress window.
void EscribirHojaExcel(const QString &ruta, const TnxConjuntoDatos &datos, const QList<ColumnaRejilla> &columnas);

class TFormExportarExcel : public QDialog {
    Q_OBJECT
public:
    TFormExportarExcel(TnxConjuntoDatos *datos, const QList<ColumnaRejilla> &columnas, QWidget *padre = nullptr);

    // The columns chosen, matched by title (the first column of that title).
    QList<ColumnaRejilla> ColumnasElegidas() const;

    void Llevar();           // ">"
    void LlevarTodas();      // ">>"
    void Sacar();            // "<"
    void SacarTodas();       // "<<"
    void Subir();
    void Bajar();
    // "Aceptar": asks for the file and writes it; the window closes whether
    // a file was chosen or not. True when a file was written.
    bool Exportar();

    QListWidget *Disponibles, *Visualizar;
    QPushButton *BotonLlevar, *BotonLlevarTodas, *BotonSacar, *BotonSacarTodas, *BotonSubir, *BotonBajar;
    QPushButton *BotonAceptar, *BotonCancelar, *BotonValoresPorDefecto;

private:
    TnxConjuntoDatos *m_datos;
    QList<ColumnaRejilla> m_columnas;
};
