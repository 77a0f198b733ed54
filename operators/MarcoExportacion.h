#pragma once
// What every operator export window does around its own files, without
// widgets:
//   1. on creation the operator's row is put in edit (the window edits the
//      registry fields in place), the period defaults to now and
//      DISTINTO_ALOP to "0"; the window's formatter carries the operator's
//      decimal separator (nothing process-wide changes);
//   2. "Preparar": TIPO_FECHA_ALOP = 0, the row is posted (committed) and
//      the window opens its data for the manufacturer and the period;
//   3. "Exportar": the folder is chosen starting at the remembered one,
//      remembered again, the files are written (whole or not at all), the
//      overflows and the confirmation are shown, the folder is opened on
//      request.
// The row stays in edit for the window's life; leaving without preparing
// drops the unsaved changes.
#include "files/FicheroExportacion.h"
#include "files/FormateadorExportacion.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <functional>

class TDatosOperadores;

// The period of an export: calendar dates, both included. A document
// belongs to it when Inicio <= date < FinExclusivo (times ignored, and an
// index on the date still serves).
struct PeriodoExportacion {
    QDate Desde, Hasta;
    QDateTime Inicio() const { return QDateTime(Desde, QTime(0, 0)); }
    QDateTime FinExclusivo() const { return QDateTime(Hasta.addDays(1), QTime(0, 0)); }
};

// What a writer produced.
struct ResultadoEscritura {
    QStringList Ficheros;                 // names, in the order written
    QList<Desbordamiento> Desbordamientos;
    // Adds a confirmed file.
    void Anadir(const FicheroExportacion &f)
    {
        Ficheros << f.Nombre();
        Desbordamientos += f.Desbordamientos();
    }
};

namespace ServiciosExportacion {
// The folder dialog: starts at `inicio`; empty when the user cancels.
using ElegirCarpeta = std::function<QString(const QString &titulo, const QString &inicio)>;
// Opens a folder, document or web address with the desktop's program.
using AbrirUrl = std::function<bool(const QString &rutaOUrl)>;
void Instalar(ElegirCarpeta elegir, AbrirUrl abrir);
QString Elegir(const QString &titulo, const QString &inicio);
bool Abrir(const QString &rutaOUrl);
// The program's folder (start of the dialog when none is remembered).
QString CarpetaPrograma();
void FijarCarpetaPrograma(const QString &c);   // tests; empty: the real one
}

class TMarcoExportacion {
public:
    // The registry must be on the operator's row (see AbrirExportacion).
    TMarcoExportacion(TDatosOperadores &datos, int IdOperador);
    ~TMarcoExportacion();
    TMarcoExportacion(const TMarcoExportacion &) = delete;
    TMarcoExportacion &operator=(const TMarcoExportacion &) = delete;

    // Positions the registry on the operator; false, with a warning, when
    // the registry has no row of that id (never another operator's row).
    static bool ComprobarOperador(TDatosOperadores &datos, int IdOperador);

    int IdOperador() const { return m_id; }
    TDatosOperadores &Datos() { return m_datos; }
    const FormateadorExportacion &Formato() const { return m_formato; }

    // Step 1 (also after a failed export): the row in edit with its defaults.
    void Iniciar();
    // The registry values the window reads.
    QString CodigoConcesionario() const;
    int IdFabricante() const;
    PeriodoExportacion Periodo() const;
    void FijarPeriodo(const QDate &desde, const QDate &hasta);

    // Step 3: refuses (with a warning) a period whose start is after its
    // end; sets TIPO_FECHA_ALOP to 0, posts the row and puts it back in
    // edit. The window then opens its data for Periodo() and IdFabricante().
    bool Preparar();

    // Step 4. `escribir` writes the files into the folder it is given and
    // may raise anything: a failure shows the frame's notice (with what
    // failed as details), keeps files already confirmed and leaves the row
    // in edit. unFichero: the confirmation says "El fichero generado es: ".
    // True when the files were written.
    using Escritura = std::function<ResultadoEscritura(const QString &carpeta, const FormateadorExportacion &formato)>;
    bool Exportar(const Escritura &escribir, bool unFichero = false, const QString &tituloCarpeta = QString());

    // What a cancelled folder dialog does: nothing (the frame's notice), or
    // the export runs all the same into the folder the dialog started at
    // (Damm's simplified file and conditions), or into the remembered one
    // when there is one and else silently nothing (Vichy).
    enum class AlCancelar { NoEscribir, EnCarpetaInicial, EnCarpetaGuardada };
    struct Opciones {
        bool UnFichero = false;
        QString TituloCarpeta;
        AlCancelar Cancelada = AlCancelar::NoEscribir;
        // When set, the end is this information notice instead of the
        // confirmation with its question (Vichy).
        QString TituloFinal, TextoFinal;
    };
    bool Exportar(const Escritura &escribir, const Opciones &o);

    // The confirmation's text, as the user reads it.
    static QString TextoConfirmacion(const QString &carpeta, const QStringList &ficheros, bool unFichero);
    // Where the folder dialog starts: the remembered folder when it exists
    // ('\' read as '/'), else the program's folder.
    QString CarpetaInicial() const;
    // The remembered folder ('\' read as '/'), empty when none is.
    QString CarpetaGuardada() const;
    // Whether the registry column can keep this folder (128 single-byte
    // characters); a folder it cannot keep is simply not remembered.
    static bool CarpetaRecordable(const QString &carpeta);

private:
    void recordarCarpeta(const QString &carpeta);
    void editar();

    TDatosOperadores &m_datos;
    int m_id;
    FormateadorExportacion m_formato;
};
