// The adjustment confirmation: the day's adjustments become one warehouse
// part of type "A", a line per adjusted row, each row linked to the stock
// movement the host makes for its line.
//
// The part is written with its number or not at all, and only when some row
// still needs adjusting. Each row's line, its
// link and its mark are one unit of work: a row is linked exactly when its
// line exists, so a failure, a stop or a line the host did not turn into a
// movement never leaves a row that the next confirmation would adjust again.
#include "warehouse/DatosAlmacen.h"
#include "warehouse/MensajesAlmacen.h"
#include "core/Dialogos.h"
#include "core/ProcesoEnCurso.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/FbCliente.h"

#include <QScopedValueRollback>
#include <cmath>

namespace {
struct FilaAjuste {
    QDateTime Fecha;
    int IdAlmacen = 0, IdArticulo = 0;
    QString Codigo, Nombre;
    double Ajuste1 = 0, Ajuste2 = 0;
    bool DobleStock = false;
    bool Ligada = false;
};

bool esCero(double v)
{
    return std::llround(v * 1e6) == 0;
}
}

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
        throw;
    } catch (const std::exception &) {
        numero = QVariant();
    }
    // No part is written without its number.
    if (!numero.isValid() || numero.isNull()) {
        unidad.deshacer();
        Aviso(MensajesAlmacen::Aviso, MensajesAlmacen::ErrorNumeroParte);
        return 0;
    }
    if (AntesDeParte)
        AntesDeParte();
    FbSentencia &s = sentencia(
        QStringLiteral("parte"),
        QStringLiteral("INSERT INTO PARTEALMACEN (IDPARTEALMACEN, NUMERO, REFERENCIAPARTE, FECHAPARTE, NOTASPARTE, TIPOMOVIMIENTO, "
                       "FECHAALTA, FECHAMODIFICACION, USUARIOALTA, USUARIOMODIFICACION, EMPRESA, SERIEDOCUMENTO, ALMACEN) "
                       "VALUES (GEN_ID(GENIDPARTEALMACEN, 1), :Numero, :Referencia, :Fecha, :Notas, :Tipo, :Ahora, :Ahora, "
                       ":Usuario, :Usuario, :Empresa, :Serie, :Almacen) RETURNING IDPARTEALMACEN"));
    QDateTime fecha = FechaParteInventario.isValid() ? FechaParteInventario : Reloj::ahora();
    fecha.setTime(QTime(fecha.time().hour(), fecha.time().minute(), fecha.time().second()));
    s.setParametro(QStringLiteral("Numero"), numero.toInt());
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

ResultadoConfirmacion TDatosAlmacen::ConfirmarCambiosMovimientoDiarioAlmacen()
{
    ResultadoConfirmacion r;
    TnxIBDataSet &t = tMovimientoDiarioAlmacen;
    if (!t.Activo() || t.Vacio())
        return r;
    if (!PreguntaSiNo(MensajesAlmacen::TituloVentana, MensajesAlmacen::PreguntaConfirmar))
        return r;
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
    const int filaActual = t.FilaActual();

    Progreso progreso(MensajesAlmacen::ProgresoArticulo.arg(filas.first().Codigo, filas.first().Nombre), int(filas.size()));
    ContinuarProcesoSN = true;

    // A day confirmed already (every adjustment linked, or none at all)
    // gets no second, empty part: its rows are only marked as passed over.
    bool hayAjustes = false;
    for (const FilaAjuste &f : filas)
        hayAjustes = hayAjustes || ((!esCero(f.Ajuste1) || !esCero(f.Ajuste2)) && !f.Ligada);
    if (hayAjustes) {
        try {
            r.IdParte = insertarParte();
        } catch (const AbortoSilencioso &) {
            ContinuarProcesoSN = false;
            throw;
        } catch (const std::exception &e) {
            Aviso(MensajesAlmacen::Aviso, MensajesAlmacen::FalloParte.arg(TextoExcepcion(e)));
            r.IdParte = 0;
        }
        if (r.IdParte == 0) {
            ContinuarProcesoSN = false;
            return r;
        }
    }
    r.Confirmado = true;

    FbConexion &c = Conexion();
    FbSentencia &qLinea = sentencia(
        QStringLiteral("linea"),
        QStringLiteral("INSERT INTO LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, NUMEROLINEA, ARTICULO, ALMACEN, "
                       "CANTIDADSTOCK1, CANTIDADSTOCK2, PRECIO, GASTO, IMPORTEDESCUENTOS, LARGO, ANCHO, ALTO, UNIDADES, "
                       "TIPODIMENSIONARTICULO, REFERENCIALINEAS) "
                       "VALUES (GEN_ID(GENIDLINEASPARTEALMACEN, 1), :Parte, :Numero, :Articulo, :Almacen, :C1, :C2, "
                       ":Cero, :Cero, :Cero, :Cero, :Cero, :Cero, :Cero, :Dimension, :Referencia) "
                       "RETURNING IDLINEASPARTEALMACEN, MOVIMIENTOALMACEN"));
    FbSentencia &qEnlace = sentencia(
        QStringLiteral("enlace"),
        QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET ID_MOVIMIENTOALMACEN_MDA = :Movimiento, ARTICULOCONFIRMADOSN_MDA = 1 "
                       "WHERE FECHAMOVIMIENTO = :Fecha AND ID_ALMACEN_MDA = :Almacen AND ID_ARTICULO_MDA = :Articulo "
                       "AND ID_MOVIMIENTOALMACEN_MDA IS NULL"));
    FbSentencia &qMarca = sentencia(
        QStringLiteral("marca"),
        QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET ARTICULOCONFIRMADOSN_MDA = 1 "
                       "WHERE FECHAMOVIMIENTO = :Fecha AND ID_ALMACEN_MDA = :Almacen AND ID_ARTICULO_MDA = :Articulo"));
    auto clave = [](FbSentencia &s, const FilaAjuste &f) {
        s.setParametro(QStringLiteral("Fecha"), f.Fecha);
        s.setParametro(QStringLiteral("Almacen"), f.IdAlmacen);
        s.setParametro(QStringLiteral("Articulo"), f.IdArticulo);
    };

    QString fallo;
    int numeroLinea = 0;
    for (int i = 0; i < filas.size(); ++i) {
        const FilaAjuste &f = filas.at(i);
        progreso.setMensaje(MensajesAlmacen::ProgresoArticulo.arg(f.Codigo, f.Nombre));
        try {
            bool marcar = true;
            if ((!esCero(f.Ajuste1) || !esCero(f.Ajuste2)) && !f.Ligada) {
                UnidadTrabajo unidad(c);
                qLinea.setParametro(QStringLiteral("Parte"), r.IdParte);
                qLinea.setParametro(QStringLiteral("Numero"), numeroLinea + 1);
                qLinea.setParametro(QStringLiteral("Articulo"), f.IdArticulo);
                qLinea.setParametro(QStringLiteral("Almacen"), Id_Almacen);
                qLinea.setParametro(QStringLiteral("C1"), f.Ajuste1);
                qLinea.setParametro(QStringLiteral("C2"), f.DobleStock ? f.Ajuste2 : 0.0);
                qLinea.setParametro(QStringLiteral("Cero"), 0.0);
                qLinea.setParametro(QStringLiteral("Dimension"), QStringLiteral("A"));
                qLinea.setParametro(QStringLiteral("Referencia"), Referencia.isEmpty() ? QVariant() : QVariant(Referencia));
                ejecutar(qLinea);
                const QVariant movimiento = qLinea.valor(1);
                if (!movimiento.isValid() || movimiento.isNull()) {
                    // The host made no movement of the line: the line goes
                    // and the row stays as it was, to be seen to.
                    unidad.deshacer();
                    ++r.SinEnlace;
                    marcar = false;
                    Aviso(MensajesAlmacen::Aviso, MensajesAlmacen::SinEnlace);
                } else {
                    if (AntesDeEnlazar)
                        AntesDeEnlazar(i);
                    qEnlace.setParametro(QStringLiteral("Movimiento"), movimiento);
                    clave(qEnlace, f);
                    ejecutar(qEnlace);
                    if (qEnlace.filasAfectadas() == 1) {
                        unidad.confirmar();
                        ++numeroLinea;
                        marcar = false;
                    } else {
                        // Linked by someone else meanwhile: never twice.
                        unidad.deshacer();
                    }
                }
            }
            if (marcar) {
                clave(qMarca, f);
                ejecutar(qMarca);
                c.commitAutomatico();
            }
        } catch (const AbortoSilencioso &) {
            fallo = QString();
            r.Filas = i;
            break;
        } catch (const std::exception &e) {
            fallo = MensajesAlmacen::FalloFila.arg(f.Codigo, f.Nombre, TextoExcepcion(e));
            break;
        }
        r.Filas = i + 1;
        const bool seguir = progreso.paso();
        if (!seguir)
            ContinuarProcesoSN = false;
        if (!ContinuarProcesoSN) {
            r.Detenido = i + 1 < filas.size();
            break;
        }
    }
    r.Lineas = numeroLinea;
    ContinuarProcesoSN = false;
    {
        QScopedValueRollback<bool> cargando(CargandoRxMovimientosDiarios, true);
        AbrirMovimientoDiarioAlmacen();
        if (filaActual >= 0 && filaActual < t.NumFilas())
            t.IrA(filaActual);
    }
    if (!fallo.isEmpty())
        Aviso(MensajesAlmacen::Aviso, fallo);
    else if (!hayAjustes)
        Aviso(MensajesAlmacen::Aviso, MensajesAlmacen::SinAjustes);
    FechaParteInventario = QDateTime();
    return r;
}
