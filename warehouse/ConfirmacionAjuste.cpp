// The adjustment confirmation: the day's adjustments become one warehouse
// part of type "A", a line per adjusted row, each row linked to the stock
// movement the host makes for its line.
//
// What is adjusted is decided from the database, row by row under lock, not
// from the grid as it was loaded: a second clerk confirming the same day
// finds the rows linked and writes nothing. The rows go in blocks, each one
// unit of work; the part is written with its number together with its first
// lines, so there is never a part without lines. A failure, a stop or a
// line the host did not turn into a movement leaves whole blocks: a row is
// linked exactly when its line exists, and never adjusted twice.
#include "warehouse/DatosAlmacen.h"
#include "warehouse/MensajesAlmacen.h"
#include "core/Dialogos.h"
#include "core/ProcesoEnCurso.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"

#include <QScopedValueRollback>
#include <cmath>

namespace {
// One grid row copied out before the blocks start. The date, warehouse and article are the key by
// which the row is found and locked again; the code and name go into the progress and failure
// messages.
struct FilaAjuste {
    QDateTime Fecha;
    int IdAlmacen = 0, IdArticulo = 0;
    QString Codigo, Nombre;
    double Ajuste1 = 0, Ajuste2 = 0;
    bool DobleStock = false;
    bool Ligada = false;
};

// Rounds to millionths, the same scale as limpiar in DatosAlmacen.cpp. A leftover of 0.1 + 0.2 -
// 0.3, about 5.5e-17, counts as zero, while 0.000001 gives 1 and is a real adjustment.
bool esCero(double v)
{
    return std::llround(v * 1e6) == 0;
}
}

// Takes the next number of the series, then inserts the part header with it and returns the new
// key. Returns 0 when no number came, after telling the user, so the caller must not warn again.
// It is called inside the block's unit of work, and a lock conflict or a failed insert leaves as
// an exception for that block's handler.
int TDatosAlmacen::insertarParte()
{
    FbConexion &c = Conexion();
    UnidadTrabajo unidad(c);
    QVariant numero;
    try {
        FbSentencia &n = sentencia(QStringLiteral("numero_parte"),
                                   QStringLiteral("EXECUTE PROCEDURE PROBTENERNUMEROEPARTEALMACEN (:Empresa, :Serie, :Actualizar)"));
        n.setParametro(QStringLiteral("Empresa"), m_datos.EmpresaActual());
        n.setParametro(QStringLiteral("Serie"), Id_Serie);
        n.setParametro(QStringLiteral("Actualizar"), 1);
        ejecutar(n);
        numero = n.valor(0);
    } catch (const AbortoSilencioso &) {
        // A silent abort goes on up to the block's handler, which undoes the unit and leaves no
        // failure text.
        throw;
    } catch (const std::exception &e) {
        // Another clerk numbering a part of the same series right now.
        if (EsConflictoBloqueo(e))
            throw RegistroOcupado(MensajesAlmacen::SerieOcupada);
        // Any other failure of the numbering becomes "no number" and falls into the check below
        // instead of travelling up as an error.
        numero = QVariant();
    }
    // No part is written without its number.
    if (!numero.isValid() || numero.isNull()) {
        // The caller reads the 0 as a reason to undo its own unit and end the whole run.
        unidad.deshacer();
        Aviso(MensajesAlmacen::Aviso, MensajesAlmacen::ErrorNumeroParte);
        return 0;
    }
    // Optional hook, run when the number is already taken but the header is not yet inserted.
    if (AntesDeParte)
        AntesDeParte();
    FbSentencia &s = sentencia(
        QStringLiteral("parte"),
        QStringLiteral("INSERT INTO PARTEALMACEN (IDPARTEALMACEN, NUMERO, REFERENCIAPARTE, FECHAPARTE, NOTASPARTE, TIPOMOVIMIENTO, "
                       "FECHAALTA, FECHAMODIFICACION, USUARIOALTA, USUARIOMODIFICACION, EMPRESA, SERIEDOCUMENTO, ALMACEN) "
                       "VALUES (GEN_ID(GENIDPARTEALMACEN, 1), :Numero, :Referencia, :Fecha, :Notas, :Tipo, :Ahora, :Ahora, "
                       ":Usuario, :Usuario, :Empresa, :Serie, :Almacen) RETURNING IDPARTEALMACEN"));
    // A date set beforehand wins over the clock; the confirmation clears it when it ends, so it
    // serves one run.
    QDateTime fecha = FechaParteInventario.isValid() ? FechaParteInventario : Reloj::ahora();
    // Rebuilds the time from hours, minutes and seconds, which drops the milliseconds:
    // 10:15:30.482 is stored as 10:15:30.
    fecha.setTime(QTime(fecha.time().hour(), fecha.time().minute(), fecha.time().second()));
    s.setParametro(QStringLiteral("Numero"), numero.toInt());
    // An empty reference is stored as NULL rather than as an empty text; the notes and the lines'
    // reference follow the same rule.
    s.setParametro(QStringLiteral("Referencia"), Referencia.isEmpty() ? QVariant() : QVariant(Referencia));
    s.setParametro(QStringLiteral("Fecha"), fecha);
    s.setParametro(QStringLiteral("Notas"), Notas.isEmpty() ? QVariant() : QVariant(Notas));
    s.setParametro(QStringLiteral("Tipo"), QStringLiteral("A"));
    s.setParametro(QStringLiteral("Ahora"), Reloj::ahora());
    s.setParametro(QStringLiteral("Usuario"), m_datos.IdUsuarioConectado());
    s.setParametro(QStringLiteral("Empresa"), m_datos.EmpresaActual());
    s.setParametro(QStringLiteral("Serie"), Id_Serie);
    s.setParametro(QStringLiteral("Almacen"), Id_Almacen);
    ejecutar(s);
    const int id = s.valor(0).toInt();
    unidad.confirmar();
    return id;
}

// Asks the user, copies the keys of the grid's rows, then works through them in blocks and reopens
// the grid. The counters in the result describe confirmed blocks: each handler puts them back to
// their values at the start of the block it undoes. Nothing to confirm, or a "no" to the question,
// returns the result untouched.
ResultadoConfirmacion TDatosAlmacen::ConfirmarCambiosMovimientoDiarioAlmacen()
{
    ResultadoConfirmacion r;
    TnxIBDataSet &t = tMovimientoDiarioAlmacen;
    if (!t.Activo() || t.Vacio())
        return r;
    if (!PreguntaSiNo(MensajesAlmacen::TituloVentana, MensajesAlmacen::PreguntaConfirmar))
        return r;
    // A row still being edited has to be stored first, because the quantities are read again from
    // the database; its post also derives the adjustment.
    if (t.Editando())
        t.Post();

    // The rows as they are stored now, in the grid's order.
    QVector<FilaAjuste> filas;
    filas.reserve(t.NumFilas());
    {
        const int cFecha = t.IndiceCampo(QStringLiteral("FECHAMOVIMIENTO"));
        const int cAlmacen = t.IndiceCampo(QStringLiteral("ID_ALMACEN_MDA"));
        const int cArticulo = t.IndiceCampo(QStringLiteral("ID_ARTICULO_MDA"));
        const int cCodigo = t.IndiceCampo(QStringLiteral("CODIGOARTICULO"));
        const int cNombre = t.IndiceCampo(QStringLiteral("NOMBREARTICULO"));
        const int cA1 = t.IndiceCampo(QStringLiteral("CANT_STOCK1_ARREGLOSALMACEN_MDA"));
        const int cA2 = t.IndiceCampo(QStringLiteral("CANT_STOCK2_ARREGLOSALMACEN_MDA"));
        const int cDoble = t.IndiceCampo(QStringLiteral("DOBLESTOCKARTICULO"));
        const int cMov = t.IndiceCampo(QStringLiteral("ID_MOVIMIENTOALMACEN_MDA"));
        for (int i = 0; i < t.NumFilas(); ++i) {
            FilaAjuste f;
            f.Fecha = t.Valor(i, cFecha).toDateTime();
            f.IdAlmacen = t.Valor(i, cAlmacen).toInt();
            f.IdArticulo = t.Valor(i, cArticulo).toInt();
            f.Codigo = t.Valor(i, cCodigo).toString();
            f.Nombre = t.Valor(i, cNombre).toString();
            f.Ajuste1 = t.Doble(i, cA1);
            f.Ajuste2 = t.Doble(i, cA2);
            f.DobleStock = t.Valor(i, cDoble).toInt() == 1;
            f.Ligada = !t.EsNulo(i, cMov);
            filas.append(f);
        }
    }
    // Reopening the grid at the end loses the position, so it is kept here.
    const int filaActual = t.FilaActual();

    Progreso progreso(MensajesAlmacen::ProgresoArticulo.arg(filas.first().Codigo, filas.first().Nombre), int(filas.size()));
    // Checked after each row, so clearing it while the run is on stops the work at the next row
    // boundary.
    ContinuarProcesoSN = true;

    FbConexion &c = Conexion();
    // The row as it is stored now, taken for this unit of work.
    FbSentencia &qFila = sentencia(
        QStringLiteral("fila_bloqueo"),
        QStringLiteral("SELECT COALESCE(CANT_STOCK1_ARREGLOSALMACEN_MDA, 0), COALESCE(CANT_STOCK2_ARREGLOSALMACEN_MDA, 0), "
                       "ID_MOVIMIENTOALMACEN_MDA FROM MOVIMIENTODIARIOALMACEN "
                       "WHERE FECHAMOVIMIENTO = :Fecha AND ID_ALMACEN_MDA = :Almacen AND ID_ARTICULO_MDA = :Articulo WITH LOCK"));
    // RETURNING brings back both the line's key and the movement made for it: value 0 serves to
    // remove the line again, value 1 to link the row.
    FbSentencia &qLinea = sentencia(
        QStringLiteral("linea"),
        QStringLiteral("INSERT INTO LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, NUMEROLINEA, ARTICULO, ALMACEN, "
                       "CANTIDADSTOCK1, CANTIDADSTOCK2, PRECIO, GASTO, IMPORTEDESCUENTOS, LARGO, ANCHO, ALTO, UNIDADES, "
                       "TIPODIMENSIONARTICULO, REFERENCIALINEAS) "
                       "VALUES (GEN_ID(GENIDLINEASPARTEALMACEN, 1), :Parte, :Numero, :Articulo, :Almacen, :C1, :C2, "
                       ":Cero, :Cero, :Cero, :Cero, :Cero, :Cero, :Cero, :Dimension, :Referencia) "
                       "RETURNING IDLINEASPARTEALMACEN, MOVIMIENTOALMACEN"));
    FbSentencia &qQuitarLinea = sentencia(QStringLiteral("quitar_linea"),
                                          QStringLiteral("DELETE FROM LINEASPARTEALMACEN WHERE IDLINEASPARTEALMACEN = :Linea"));
    FbSentencia &qQuitarParte = sentencia(QStringLiteral("quitar_parte"),
                                          QStringLiteral("DELETE FROM PARTEALMACEN WHERE IDPARTEALMACEN = :Parte"));
    // The IS NULL condition is a second guard against linking twice: a row that already has a
    // movement matches nothing, and the affected count gives it away.
    FbSentencia &qEnlace = sentencia(
        QStringLiteral("enlace"),
        QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET ID_MOVIMIENTOALMACEN_MDA = :Movimiento, ARTICULOCONFIRMADOSN_MDA = 1 "
                       "WHERE FECHAMOVIMIENTO = :Fecha AND ID_ALMACEN_MDA = :Almacen AND ID_ARTICULO_MDA = :Articulo "
                       "AND ID_MOVIMIENTOALMACEN_MDA IS NULL"));
    // For rows that need no line, either because both adjustments are zero or because they are
    // linked already.
    FbSentencia &qMarca = sentencia(
        QStringLiteral("marca"),
        QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET ARTICULOCONFIRMADOSN_MDA = 1 "
                       "WHERE FECHAMOVIMIENTO = :Fecha AND ID_ALMACEN_MDA = :Almacen AND ID_ARTICULO_MDA = :Articulo"));
    // The row lock, the link and the mark name their key parameters alike, so one helper binds all
    // three.
    auto clave = [](FbSentencia &s, const FilaAjuste &f) {
        s.setParametro(QStringLiteral("Fecha"), f.Fecha);
        s.setParametro(QStringLiteral("Almacen"), f.IdAlmacen);
        s.setParametro(QStringLiteral("Articulo"), f.IdArticulo);
    };

    QString fallo;
    bool sinNumero = false;
    int numeroLinea = 0;
    // At least one row per block; a step of 0 would keep the loop on the same block for ever.
    const int porBloque = qMax(1, FilasPorBloque);
    bool seguir = true;
    // With 250 rows and blocks of 100 the units cover rows 0-99, 100-199 and 200-249.
    for (int inicio = 0; seguir && inicio < filas.size(); inicio += porBloque) {
        const int fin = qMin(int(filas.size()), inicio + porBloque);
        // The values to go back to if this block is undone. parteNueva tells whether the part
        // would be born in this block, and so would vanish with it, or belongs to an earlier
        // confirmed one.
        const int lineasAntes = numeroLinea, sinEnlaceAntes = r.SinEnlace;
        const bool parteNueva = r.IdParte == 0;
        // Declared outside the try so that the handler can name the row that failed.
        int i = inicio;
        UnidadTrabajo unidad(c);
        try {
            for (; i < fin; ++i) {
                const FilaAjuste &f = filas.at(i);
                progreso.setMensaje(MensajesAlmacen::ProgresoArticulo.arg(f.Codigo, f.Nombre));
                clave(qFila, f);
                abrir(qFila);
                // A row deleted since the grid was loaded gives no record: it gets neither line
                // nor mark and the loop goes on.
                const bool existe = qFila.siguiente();
                const double a1 = existe ? qFila.doble(0) : 0.0, a2 = existe ? qFila.doble(1) : 0.0;
                const bool ligada = existe && !qFila.esNulo(2);
                qFila.cerrar();
                bool marcar = existe;
                // Three outcomes: an unlinked row with -3 in either stock gets a line, one with 0
                // and 0 is just marked, and one already linked is marked without a second line.
                if (existe && !ligada && (!esCero(a1) || !esCero(a2))) {
                    // The part is made when the first row needs a line, so a day without
                    // adjustments uses up no number.
                    if (r.IdParte == 0) {
                        r.IdParte = insertarParte();
                        if (r.IdParte == 0) {
                            sinNumero = true;
                            break;
                        }
                    }
                    qLinea.setParametro(QStringLiteral("Parte"), r.IdParte);
                    qLinea.setParametro(QStringLiteral("Numero"), numeroLinea + 1);
                    qLinea.setParametro(QStringLiteral("Articulo"), f.IdArticulo);
                    qLinea.setParametro(QStringLiteral("Almacen"), Id_Almacen);
                    qLinea.setParametro(QStringLiteral("C1"), a1);
                    // Without double stock the second quantity goes as 0: adjustments of 5 and 2
                    // give a line of 5 and 0.
                    qLinea.setParametro(QStringLiteral("C2"), f.DobleStock ? a2 : 0.0);
                    qLinea.setParametro(QStringLiteral("Cero"), 0.0);
                    qLinea.setParametro(QStringLiteral("Dimension"), QStringLiteral("A"));
                    qLinea.setParametro(QStringLiteral("Referencia"), Referencia.isEmpty() ? QVariant() : QVariant(Referencia));
                    ejecutar(qLinea);
                    const QVariant movimiento = qLinea.valor(1);
                    if (!movimiento.isValid() || movimiento.isNull()) {
                        // The host made no movement of the line: the line
                        // goes and the row stays as it was, to be seen to.
                        qQuitarLinea.setParametro(QStringLiteral("Linea"), qLinea.valor(0));
                        ejecutar(qQuitarLinea);
                        ++r.SinEnlace;
                        marcar = false;
                    } else {
                        if (AntesDeEnlazar)
                            AntesDeEnlazar(i);
                        qEnlace.setParametro(QStringLiteral("Movimiento"), movimiento);
                        clave(qEnlace, f);
                        ejecutar(qEnlace);
                        // Any count but one throws, which undoes the block together with the line
                        // just inserted.
                        if (qEnlace.filasAfectadas() != 1)
                            throw ErrorCubalia(MensajesAlmacen::SinEnlace);
                        ++numeroLinea;
                        // The link statement sets the confirmed mark as well, so the separate one
                        // is not needed.
                        marcar = false;
                    }
                }
                if (marcar) {
                    clave(qMarca, f);
                    ejecutar(qMarca);
                }
                if (!progreso.paso())
                    ContinuarProcesoSN = false;
                if (!ContinuarProcesoSN) {
                    // The break skips the loop's own increment. Stopping after the row at index 41
                    // must leave i at 42, the number of rows done.
                    ++i;
                    seguir = false;
                    break;
                }
            }
            if (sinNumero) {
                unidad.deshacer();
                break;
            }
            // A part whose only line came back without a movement is not kept.
            if (parteNueva && r.IdParte != 0 && numeroLinea == lineasAntes) {
                qQuitarParte.setParametro(QStringLiteral("Parte"), r.IdParte);
                ejecutar(qQuitarParte);
                // Back to 0, so the next block that needs a line makes a part of its own.
                r.IdParte = 0;
            }
            unidad.confirmar();
            // Set after the commit, so it counts rows whose block is stored.
            r.Filas = i;
            // A stop on the very last row left nothing undone and is not reported as a stop.
            if (!seguir)
                r.Detenido = i < filas.size();
        } catch (const AbortoSilencioso &) {
            unidad.deshacer();
            numeroLinea = lineasAntes;
            r.SinEnlace = sinEnlaceAntes;
            if (parteNueva)
                r.IdParte = 0;
            fallo = QString();
            break;
        } catch (const std::exception &e) {
            unidad.deshacer();
            numeroLinea = lineasAntes;
            r.SinEnlace = sinEnlaceAntes;
            if (parteNueva)
                r.IdParte = 0;
            // When the commit itself fails, i is already past the block: with 40 rows in all it is
            // 40, so the last row, 39, is named.
            const FilaAjuste &f = filas.at(qMin(i, int(filas.size()) - 1));
            // A busy-record error brings its own text, such as the series being numbered, so it is
            // tested before the plain lock conflict, which is worded with the article.
            if (const auto *o = dynamic_cast<const RegistroOcupado *>(&e))
                fallo = MensajesAlmacen::DiaOcupado.arg(o->texto());
            else if (EsConflictoBloqueo(e))
                fallo = MensajesAlmacen::DiaOcupado.arg(RegistroOcupado(MensajesAlmacen::ArticuloOcupado.arg(f.Codigo, f.Nombre)).texto());
            else
                fallo = MensajesAlmacen::FalloFila.arg(f.Codigo, f.Nombre, TextoExcepcion(e));
            break;
        }
    }
    // True as well when rows were just marked and no part was needed, and it stays true if a later
    // block fails after earlier ones were confirmed.
    r.Confirmado = !sinNumero && (r.IdParte != 0 || r.Filas > 0);
    if (sinNumero) {
        r.IdParte = 0;
        r.Filas = 0;
    }
    r.Lineas = numeroLinea;
    ContinuarProcesoSN = false;
    {
        // The flag is up while the grid reopens and goes back to its former value at the end of
        // the scope.
        QScopedValueRollback<bool> cargando(CargandoRxMovimientosDiarios, true);
        AbrirMovimientoDiarioAlmacen();
        // The reopened grid may hold fewer rows than before.
        if (filaActual >= 0 && filaActual < t.NumFilas())
            t.IrA(filaActual);
    }
    // Without a number the user was told already, by the part's insert.
    if (!sinNumero && !fallo.isEmpty()) {
        Aviso(MensajesAlmacen::Aviso, fallo);
    } else if (!sinNumero) {
        if (r.SinEnlace > 0)
            Aviso(MensajesAlmacen::Aviso, MensajesAlmacen::SinEnlace);
        if (r.Lineas == 0 && r.SinEnlace == 0 && !r.Detenido)
            Aviso(MensajesAlmacen::Aviso, MensajesAlmacen::SinAjustes);
    }
    FechaParteInventario = QDateTime();
    return r;
}
