/*
 * Carries an export from the operator's registry row to the written files. The constructor makes
 * sure the registry is on the operator, Iniciar fills in defaults, Preparar validates and posts
 * the period, and Exportar picks a folder, calls the supplied writer and reports the outcome.
 * These steps share the tAlcoholOperadores dataset, and editar() is the common gate that returns
 * it to the right row in edit state. ServiciosExportacion holds the folder dialog and the opener
 * as replaceable functions, so the flow needs no widgets.
 */
#include "operators/MarcoExportacion.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "core/TextoLatin1.h"
#include "files/MensajesFicheros.h"
#include "operators/DatosOperadores.h"
#include "operators/MensajesOperadores.h"
#include "operators/TablaOperadores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ServiciosExportacion {
namespace {
// A function-local static is built on first use, so Instalar can be called during start-up
// whatever the initialisation order of other sources. The two accessors below work the same way.
ElegirCarpeta &elegir()
{
    static ElegirCarpeta f;
    return f;
}
AbrirUrl &abrir()
{
    static AbrirUrl f;
    return f;
}
QString &carpetaPrograma()
{
    static QString c;
    return c;
}
}

void Instalar(ElegirCarpeta e, AbrirUrl a)
{
    elegir() = std::move(e);
    abrir() = std::move(a);
}

// With no dialog installed the result is empty, which Exportar treats exactly as a cancelled
// dialog.
QString Elegir(const QString &titulo, const QString &inicio)
{
    return elegir() ? elegir()(titulo, inicio) : QString();
}

bool Abrir(const QString &rutaOUrl)
{
    return abrir() ? abrir()(rutaOUrl) : false;
}

// The real folder is asked for on each call rather than stored, so clearing the fixed one with an
// empty string takes effect at once.
QString CarpetaPrograma()
{
    return carpetaPrograma().isEmpty() ? QCoreApplication::applicationDirPath() : carpetaPrograma();
}

void FijarCarpetaPrograma(const QString &c)
{
    carpetaPrograma() = c;
}
}

namespace {
const QString kId = QStringLiteral("IDALCOHOL_OPERADORES");
const QString kInicio = QStringLiteral("FECHA_INICIO_ALOP");
const QString kFin = QStringLiteral("FECHA_FIN_ALOP");
const QString kDistinto = QStringLiteral("DISTINTO_ALOP");
const QString kTipoFecha = QStringLiteral("TIPO_FECHA_ALOP");
const QString kCarpeta = QStringLiteral("CARPETA_ULT_EXPORT_ALOP");
constexpr int kAnchoCarpeta = 128;
}

// The name comes from the fixed table because the registry has no row to read it from; an id
// unknown to that table too leaves the name empty in the warning.
bool TMarcoExportacion::ComprobarOperador(TDatosOperadores &datos, int IdOperador)
{
    if (datos.PosicionarOperador(IdOperador))
        return true;
    const OperadorFijo *o = TablaOperadores::Buscar(IdOperador);
    Aviso(MensajesOperadores::TituloSeleccion,
          MensajesOperadores::SinRegistroOperador.arg(IdOperador).arg(o ? o->NombreSeleccion : QString()));
    return false;
}

// Moves the registry only when it is on another operator, and throws if the row cannot be found,
// so no frame exists over a different operator's row.
TMarcoExportacion::TMarcoExportacion(TDatosOperadores &datos, int IdOperador)
    : m_datos(datos), m_id(IdOperador), m_formato(TablaOperadores::SeparadorDe(IdOperador))
{
    if (m_datos.OperadorActual() != IdOperador && !m_datos.PosicionarOperador(IdOperador))
        throw ErrorCubalia(MensajesOperadores::SinRegistroOperador.arg(IdOperador).arg(QString()));
}

// Drops an edit still pending when the window goes. Exceptions are swallowed because one leaving a
// destructor would end the program.
TMarcoExportacion::~TMarcoExportacion()
{
    try {
        TnxIBDataSet &t = m_datos.tAlcoholOperadores;
        if (t.Activo() && t.Editando())
            t.Cancel();
    } catch (...) {
    }
}

// The id is compared before editing because the registry is shared and may have moved to another
// row; without this, values would be written to that operator. Calling it on a row already in edit
// changes nothing.
void TMarcoExportacion::editar()
{
    TnxIBDataSet &t = m_datos.tAlcoholOperadores;
    if (t.Valor(kId).toInt() != m_id && !m_datos.PosicionarOperador(m_id))
        throw ErrorCubalia(MensajesOperadores::SinRegistroOperador.arg(m_id).arg(QString()));
    if (!t.Editando())
        t.Edit();
}

void TMarcoExportacion::Iniciar()
{
    editar();
    TnxIBDataSet &t = m_datos.tAlcoholOperadores;
    // The clock is read once so that both defaults carry the same instant. Only null dates are
    // filled; a stored period is kept.
    const QDateTime ahora = Reloj::ahora();
    if (t.Valor(kInicio).isNull())
        t.SetValor(kInicio, ahora);
    if (t.Valor(kFin).isNull())
        t.SetValor(kFin, ahora);
    if (t.Valor(kDistinto).toString().isEmpty())
        t.SetValor(kDistinto, QStringLiteral("0"));
}

QString TMarcoExportacion::CodigoConcesionario() const
{
    return m_datos.tAlcoholOperadores.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString();
}

int TMarcoExportacion::IdFabricante() const
{
    return m_datos.tAlcoholOperadores.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt();
}

// The time of day is dropped: a row defaulted at 17:30 gives the same period as one stored at
// midnight. A null date comes out as an invalid QDate.
PeriodoExportacion TMarcoExportacion::Periodo() const
{
    const TnxIBDataSet &t = m_datos.tAlcoholOperadores;
    return {t.Valor(kInicio).toDateTime().date(), t.Valor(kFin).toDateTime().date()};
}

void TMarcoExportacion::FijarPeriodo(const QDate &desde, const QDate &hasta)
{
    editar();
    TnxIBDataSet &t = m_datos.tAlcoholOperadores;
    t.SetValor(kInicio, QDateTime(desde, QTime(0, 0)));
    t.SetValor(kFin, QDateTime(hasta, QTime(0, 0)));
}

bool TMarcoExportacion::Preparar()
{
    editar();
    const PeriodoExportacion p = Periodo();
    // Equal dates pass, as a period of one day. The comparison is made only when both dates are
    // valid, so a missing date is not refused here.
    if (p.Desde.isValid() && p.Hasta.isValid() && p.Desde > p.Hasta) {
        Aviso(MensajesOperadores::TituloSeleccion, MensajesOperadores::PeriodoNoValido);
        return false;
    }
    TnxIBDataSet &t = m_datos.tAlcoholOperadores;
    t.SetValor(kTipoFecha, 0);
    // Posting ends the edit state, so editar() is called again for the window to go on changing
    // fields.
    t.Post();
    editar();
    return true;
}

QString TMarcoExportacion::CarpetaGuardada() const
{
    QString c = m_datos.tAlcoholOperadores.Valor(kCarpeta).toString().trimmed();
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return c;
}

// A remembered folder that has been deleted, or is on a drive not connected now, falls back to the
// program's folder; the stored value is left as it is.
QString TMarcoExportacion::CarpetaInicial() const
{
    const QString c = CarpetaGuardada();
    if (!c.isEmpty() && QFileInfo(c).isDir())
        return c;
    return ServiciosExportacion::CarpetaPrograma();
}

// A path of 128 characters is accepted and one of 129 is not; a character outside Latin-1 also
// rules it out, whatever the length.
bool TMarcoExportacion::CarpetaRecordable(const QString &carpeta)
{
    return carpeta.size() <= kAnchoCarpeta && TextoLatin1::representable(carpeta);
}

void TMarcoExportacion::recordarCarpeta(const QString &carpeta)
{
    if (!CarpetaRecordable(carpeta))
        return;
    editar();
    m_datos.tAlcoholOperadores.SetValor(kCarpeta, carpeta);
    m_datos.tAlcoholOperadores.Post();
    editar();
}

// For one file "A.txt" in C:\X the text is the heading with C:\X, a blank line, the singular
// caption, "A.txt" indented by four spaces on its own line, another blank line and the question.
// Lines are parted by a bare \r.
QString TMarcoExportacion::TextoConfirmacion(const QString &carpeta, const QStringList &ficheros, bool unFichero)
{
    QString t = MensajesOperadores::DatosExportados + carpeta + QStringLiteral("\r\r") +
                (unFichero ? MensajesOperadores::FicheroGenerado : MensajesOperadores::FicherosGenerados);
    for (const QString &f : ficheros)
        t += QStringLiteral("\r") + QStringLiteral("    ") + f;
    return t + QStringLiteral("\r\r") + MensajesOperadores::DeseaAbrirCarpeta;
}

bool TMarcoExportacion::Exportar(const Escritura &escribir, bool unFichero, const QString &tituloCarpeta)
{
    Opciones o;
    o.UnFichero = unFichero;
    o.TituloCarpeta = tituloCarpeta;
    return Exportar(escribir, o);
}

bool TMarcoExportacion::Exportar(const Escritura &escribir, const Opciones &o)
{
    const QString inicial = CarpetaInicial();
    QString carpeta = ServiciosExportacion::Elegir(o.TituloCarpeta, inicial);
    // Kept apart from the folder itself because the switch below may fill in a folder the user did
    // not choose, and only a chosen one is remembered.
    const bool elegida = !carpeta.isEmpty();
    if (!elegida) {
        switch (o.Cancelada) {
        case AlCancelar::NoEscribir:
            AvisoErrorTitulo(MensajesOperadores::TituloExportacionErronea, MensajesOperadores::CanceladaExportacion, QString());
            return false;
        case AlCancelar::EnCarpetaInicial:
            carpeta = inicial;
            break;
        case AlCancelar::EnCarpetaGuardada:
            carpeta = CarpetaGuardada();
            if (carpeta.isEmpty())
                return false;
            break;
        }
    }
    ResultadoEscritura r;
    try {
        // Remembering comes before writing, so the choice survives a failed export. It is inside
        // the try, so a database error here is reported as an export error and nothing is written.
        if (elegida)
            recordarCarpeta(carpeta);
        r = escribir(carpeta, m_formato);
    } catch (const AbortoSilencioso &) {
        // The row is put back in edit for the window to continue. If that fails too, the exception
        // is dropped so that it cannot replace the outcome being handled; this silent abort shows
        // no notice.
        try { editar(); } catch (...) {}
        return false;
    } catch (const std::exception &e) {
        try { editar(); } catch (...) {}
        AvisoErrorTitulo(MensajesOperadores::TituloExportacionErronea, MensajesOperadores::ErrorExportacion, TextoExcepcion(e));
        return false;
    }
    // Reached only when the writer returned normally: the files exist, and the overflows are a
    // warning that does not change the result.
    const QString desbordes = TextoDesbordamientos(r.Desbordamientos);
    if (!desbordes.isEmpty())
        Aviso(MensajesFicheros::TituloDesbordamientos, desbordes);
    if (!o.TituloFinal.isEmpty()) {
        Aviso(o.TituloFinal, o.TextoFinal);
        return true;
    }
    // The folder is shown with the platform's separators but opened with the path as it was used.
    // Declining the question, or a failure to open, still counts as a successful export.
    if (ConfirmarProceso(MensajesOperadores::TituloExportacionCorrecta,
                         TextoConfirmacion(QDir::toNativeSeparators(carpeta), r.Ficheros, o.UnFichero)))
        ServiciosExportacion::Abrir(carpeta);
    return true;
}
