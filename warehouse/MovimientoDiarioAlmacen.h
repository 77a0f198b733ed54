#pragma once
// The daily warehouse movement without widgets: opening on the last day,
// moving through the list of days, generating a new day, finding one,
// selecting within one, deleting one and confirming its adjustments, with
// every refusal and question through the dialog service. The window shows
// this and gathers what its dialogs ask for.
#include "warehouse/DatosAlmacen.h"

#include <QDate>
#include <QString>
#include <functional>

class TMovimientoDiarioAlmacen {
public:
    explicit TMovimientoDiarioAlmacen(TDatosAlmacen &datos);

    TDatosAlmacen &datos() { return m_d; }

    // Loads the list of days and opens the grid on its last day; with no
    // day at all, on the group's first warehouse and today (empty grid).
    void Abrir();
    // The list's row becomes the day shown (the navigator's move).
    void IrADia(int fila);
    // "Mes de: " and the month of the day shown.
    QString TextoMes() const;
    static QString NombreMes(const QDate &d);
    // The day shown, today in place of the zero date.
    QDate FechaMostrada() const;

    // A warehouse picked in a dialog becomes the current one; false when the
    // code is no warehouse.
    bool ElegirAlmacen(const QString &Codigo);

    // "Generar Nuevo": the day the selection proposes, and the generation
    // itself. Refused (with its warning, nothing written) when the day
    // exists for that warehouse in the list or in the database; a failure
    // of the host procedure is told and leaves list and grid as they were.
    // esperando(true/false) shows and hides the waiting panel.
    QDate FechaPropuestaNueva() const { return FechaMostrada().addDays(1); }
    bool GenerarNuevo(const QString &Codigo, const QDate &Fecha, FiltrosMovimientoDiario Filtros,
                      const std::function<void(bool)> &esperando = {});

    // The search dialog's "Aceptar": false (with its warning) when the
    // warehouse or the date is missing, the dialog then stays open.
    static bool ComprobarBusqueda(const QString &Codigo, const QDate &Fecha);
    // Moves to that day of that warehouse; false (with its warning) when the
    // list does not hold it.
    bool BuscarDia(const QString &Codigo, const QDate &Fecha);

    // "Seleccionar": the grid again with these criteria.
    void Seleccionar(const QString &Codigo, const QDate &Fecha, const FiltrosMovimientoDiario &Filtros);

    // "Eliminar Registro" on the day shown: asks, refuses a day with linked
    // rows, else deletes its rows and its entry in the list.
    bool EliminarDia();

    // The series window's "Aceptar/Salir": false (with its message) without
    // a series or a warehouse; else the values are kept for the part.
    bool AceptarSerie(int IdSerie, const QString &CodigoSerie, const QString &CodigoAlmacen, const QString &Referencia,
                      const QString &Notas, const QDateTime &Fecha);
    // Its "Cancelar": reference, notes and series are forgotten.
    void CancelarSerie();
    // The confirmation proper (after the series window was accepted).
    ResultadoConfirmacion Confirmar();

private:
    void abrirDiaActual();
    int filaDeDia(const QString &Codigo, const QDate &Fecha);
    TDatosAlmacen &m_d;
};
