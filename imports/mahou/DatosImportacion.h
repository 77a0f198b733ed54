#pragma once
// The Mahou delivery-note import: the two files read into memory for the
// preview, and on confirmation, per Mahou document, one purchase note per
// Mahou delivery note (header, number, lines, recalculation and the link
// to our sales note of the document's number), then the purchase invoice
// of the document with its taxes and payment forecasts, all through the
// host's document procedures. No widgets.
//
// Each Mahou delivery note is one unit of work: any error or unknown
// article rolls it back whole with an incident, so importing the same
// files again completes what failed and never duplicates what was done.
// The invoice of a document is a unit of its own. Documents go to the
// current company, the connected user and the company's base currency;
// every look-up is scoped by company and supplier.
#include "db/TnxRxMemoryData.h"
#include "imports/mahou/FicherosMahou.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TDatos;
class FbConexion;

// What the files allow but a clerk should look at before confirming: an
// exact duplicate line, a line number repeated in a document, a negative or
// zero price, a document whose lines (net, VAT and surcharge) do not add up
// to its total (compared in whole cents). Nothing here stops the import.
QStringList AdvertenciasImportacion(const QList<CabeceraMahou> &cabeceras, const QList<LineaMahou> &lineas);

struct ResumenImportacion {
    int AlbaranesCreados = 0;
    int AlbaranesExistentes = 0;
    int AlbaranesFallidos = 0;
    int FacturasCreadas = 0;
    int FacturasRecalculadas = 0;
    int Incidencias = 0;
};

class TDatosImportacion {
public:
    explicit TDatosImportacion(TDatos &datos);
    ~TDatosImportacion();

    // ---- preview
    QList<CabeceraMahou> RxCabeceraMahou;
    QList<LineaMahou> RxLineasMahou;
    // Reads FACCAB.TXT and FACDET.TXT of the folder (a missing file leaves
    // its table empty). All or nothing: on a conversion error both tables
    // are emptied, the previewed flag stays down and the error is thrown
    // (ErrorFicheroMahou, naming file, line and field).
    void Previsualizar(const QString &carpeta);
    bool Previsualizado() const { return m_previsualizado; }
    // The warnings of the last preview (AdvertenciasImportacion), shown by
    // the window and written first in the incident file on confirmation.
    QStringList Advertencias;
    // A new folder: the tables emptied, the flag down.
    void AnularPrevisualizacion();
    // The two tables as the window's grids show them.
    TnxRxMemoryData RxVistaCabeceras, RxVistaLineas;

    // ---- import
    int IdAlmacen = 0;
    int IdSerie = 0;
    // "Confirmar": refuses (with a warning, nothing written) without a
    // preview, a warehouse or a series of the company; then imports, writes
    // the incident file when there are incidents or warnings and opens it. The summary
    // is shown at the end.
    bool Confirmar();
    // The import itself (no questions).
    ResumenImportacion Importar();

    QStringList Incidencias;
    // Where the incident file goes: the data folder (default: the user's
    // data folder for the module); tests set it.
    QString CarpetaIncidencias;
    QString FicheroIncidencias() const;
    // Opens a document with the desktop's program (tests record instead).
    static void InstalarAbrirDocumento(std::function<bool(const QString &)> abrir);

private:
    struct Proveedor;
    struct Estado;
    void importarDocumento(Estado &e, const CabeceraMahou &h, QHash<QString, std::optional<Proveedor>> &proveedores,
                           const QHash<QString, QList<const LineaMahou *>> &lineasDe);
    bool importarAlbaran(Estado &e, const CabeceraMahou &h, const Proveedor &p, const QString &numeroAlbaran,
                         const QList<const LineaMahou *> &lineas);
    void facturarDocumento(Estado &e, const CabeceraMahou &h, const Proveedor &p);
    void escribirIncidencias();
    void llenarVistas();

    TDatos &m_datos;
    bool m_previsualizado = false;
};
