#pragma once
// Estrella Galicia (operator 9): the delivery notes of a sending, the XML
// document that carries them, its upload and the marking of the notes as
// sent. No widgets.
//
// A sending: the document is built from the prepared notes and written
// whole into the company's XML folder; the sending counter is posted; the
// document is uploaded (passive, into "RECEPCION"); only then each note of
// the document is marked as sent, all of them in one unit of work. A
// failed upload leaves the notes unmarked (they go again next time) while
// the counter has advanced, as the operator expects.
#include "db/TnxConjuntoBD.h"
#include "operators/ConsultaOperador.h"
#include "exports/estrella/TXMLGenerador.h"
#include "files/SubidaFtp.h"
#include "operators/MarcoExportacion.h"

#include <QDate>

class FbConexion;
class TDatosOperadores;

enum class PeriodoEstrella { Ayer, SemanaAnterior, EspecificarFecha };

class TDatosEstrellaGalicia {
public:
    TDatosEstrellaGalicia(TDatosOperadores &operadores, int Empresa);

    // "Ayer" and "Semana Anterior" (the ISO week before the current one)
    // as dates, from today.
    static PeriodoExportacion PeriodoDe(PeriodoEstrella tipo, const QDate &hoy);

    // The notes of the current company whose customer is not a prospective
    // one, with a series, a customer, a payment method and a line of the
    // manufacturer with a price, dated in the period (with "Ayer", also
    // unsent), or dated up to Desde and unsent, or modified after their
    // last sending. Their lines of the manufacturer with a price.
    TnxConsultaOperador qCabecerasEG;
    TnxConsultaOperador qLineasEG;
    void Abrir(const PeriodoExportacion &p, bool soloNoEnviados);

    // The number of the next sending: the counter + 1, 1 after 999.
    static int NumeroEnvio(int contador);
    // "ventas_" + code + "_" + Desde + "_" + Hasta + "_" + nnn + ".xml" and
    // the reference of the sending (the name without "ventas_" + code).
    static QString NombreDocumento(const QString &codigo, const PeriodoExportacion &p, int numero);
    static QString ReferenciaEnvio(const PeriodoExportacion &p, int numero);
    // Numbers as the document carries them: two decimals, halves away from
    // zero, shortest form with ',' (3 -> "3", 2.5 -> "2,5").
    static QString Numero(double v);

    // The document of the prepared notes.
    TXMLGenerador Documento(const QString &codigoConcesionario) const;
    // The company's XML folder ('\' read as '/'); empty when it has none.
    QString CarpetaXml();

    // Writes the document (whole or not at all) into the folder and posts
    // the counter and the document's path on the registry row (left in
    // edit). Returns the full path. Throws on any failure, and then the
    // counter has not moved.
    QString GenerarDocumento(const QString &carpeta, const PeriodoExportacion &p);
    // The ids of the notes of the prepared document.
    QList<int> NotasPreparadas() const;
    // Marks the notes as sent with that reference, in one unit of work.
    void MarcarEnviados(const QList<int> &notas, const QString &referencia);

    // A whole sending without dialogs: the document into the folder, the
    // upload with the settings file, the marking. Throws when the document
    // cannot be written (nothing written, counter unchanged).
    struct ResultadoEnvio {
        QString Ruta;       // the document written
        bool Subido = false;
        QString Error;      // when not uploaded: "No se ha podido ..." + host
        QString Detalle;    // what failed (never the password)
    };
    ResultadoEnvio Enviar(const QString &carpeta, const PeriodoExportacion &p, const QString &ficheroIni);
    // The window's "Exportar": the sending into the company's XML folder
    // with its notices (the success notice before the upload, the frame's
    // error notice after a failed one). True when the notes were marked.
    bool Exportar(const PeriodoExportacion &p, const QString &carpetaPrograma);

private:
    TDatosOperadores &m_op;
    int m_empresa;
};

// The headless command's writer ("estrella-galicia"): the whole sending of
// the period into the command's folder, uploaded with ConfigFTP_T8.ini of
// the program's folder, then the notes marked.
void RegistrarExportacionEstrellaGalicia();
