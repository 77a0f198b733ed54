/*
 * Selects a company's delivery notes that carry priced articles of one manufacturer, writes them
 * to an XML file, uploads it by FTP and marks the notes as sent. Abrir must run first: it fills
 * the header and line queries that Documento joins in memory by note id and that NotasPreparadas
 * lists. GenerarDocumento saves the file and advances the sending counter. Enviar and Exportar
 * both build on it and mark the notes after a successful upload; Enviar hands back a result, while
 * Exportar talks to the user. The writer registered at the end runs Abrir and Enviar and turns a
 * failed upload into an exception.
 */
#include "exports/estrella/DatosEstrellaGalicia.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "exports/estrella/ConfiguracionFtpT8.h"
#include "exports/estrella/MensajesEstrella.h"
#include "files/FicheroExportacion.h"
#include "operators/DatosOperadores.h"
#include "operators/MensajesOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {
// The notes of a sending and the joins their columns come from. Only the
// fixed texts below are ever put together; every value is a parameter.
const QString kDesde = QStringLiteral(
    " FROM ALBARANESVENTA AV"
    " JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
    " JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO"
    " JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = AV.FORMAPAGO"
    " JOIN ALCOHOL_OPERADORES AO ON AO.IDALCOHOL_OPERADORES = 9");
// A note qualifies in one of three ways: it is dated within the period, it is unsent and dated no
// later than the first day of the period, or it was modified after its last sending. For a period
// from the 8th to the 14th, FinDesde is the 9th at 00:00, so an unsent note of the 3rd comes
// along. The company, the customer and the priced manufacturer line are required in all three
// cases. A note without a last sending date cannot match the third, because a comparison with NULL
// is not true.
const QString kCondicion = QStringLiteral(
    " WHERE AV.EMPRESA = :Empresa AND COALESCE(C.CLIENTEFUTURO, 0) = 0"
    " AND EXISTS (SELECT 1 FROM LINEASALBARANVENTA LX JOIN ARTICULOS AX ON AX.IDARTICULOS = LX.ARTICULO"
    "             WHERE LX.ALBARANVENTA = AV.IDALBARANESVENTA AND AX.FABRICANTE = AO.ID_FABRICANTES_ALOP AND LX.PRECIO <> 0)"
    " AND ((AV.FECHAALBARAN >= :Inicio AND AV.FECHAALBARAN < :FinExclusivo %1)"
    "      OR (AV.FECHAALBARAN < :FinDesde AND COALESCE(AV.XML_ENVIADO_SN, 0) = 0)"
    "      OR AV.XML_FECHAMODIF_ESTRELLA_GALICIA > AV.XML_FECHAULTIMOENVIO)");
// Takes the place of %1, inside the period case alone, so a note modified after its last sending
// is still selected when this filter is on.
const QString kSinEnviar = QStringLiteral("AND COALESCE(AV.XML_ENVIADO_SN, 0) = 0");
const QString kOrden = QStringLiteral(" ORDER BY AV.EMPRESA, SD.CODIGO, AV.NUMERO, AV.FECHAALBARAN");

// The delivery address and the subgroup use LEFT JOIN so that a note without them is kept with
// empty columns. The joins in kDesde are inner ones: a note without its series or payment method
// drops out.
QString sqlCabeceras(bool soloNoEnviados)
{
    return QStringLiteral(
               "SELECT AV.FECHAALBARAN, SD.CODIGO AS SERIE, AV.NUMERO, C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECOMERCIAL,"
               " C.TELEFONO1, DE.DIRECCION AS DIRECCIONENVIO, DE.LOCALIDAD AS LOCALIDADENVIO, DE.CODIGOPOSTAL AS CODIGOPOSTALENVIO,"
               " FP.NOMBRE AS FORMAPAGO, AV.NOTASALBARAN, DE.PROVINCIA AS PROVINCIAENVIO, AV.REFERENCIAALBARAN,"
               " C.NIF, C.DIRECCION, C.LOCALIDAD, C.PROVINCIA, C.CODIGOPOSTAL, C.PAIS, C.RAZONSOCIAL,"
               " DE.NOMBRE AS NOMBREENVIO, DE.PAIS AS PAISENVIO, AV.EMPRESA, AV.IDALBARANESVENTA,"
               " AV.APLICARIVASN, AV.APLICARRECARGOSN, AO.CODIGO_CONCESIONARIO_ALOP, SG.CODIGO AS SUBGRUPO") +
           kDesde +
           QStringLiteral(" LEFT JOIN DIRECCIONESENVIO DE ON DE.IDDIRECCIONESENVIO = AV.DIRECCIONENVIO"
                          " LEFT JOIN SUBGRUPOSCLIENTES SG ON SG.IDSUBGRUPOSCLIENTES = C.SUBGRUPOCLIENTES") +
           kCondicion.arg(soloNoEnviados ? kSinEnviar : QString()) + kOrden;
}

// Repeats the condition of the headers so that both queries cover the same notes, then keeps just
// the manufacturer's lines with a price other than 0. Other articles on the same note are left out
// of the file. The line number and id after the common order make the sequence of lines
// repeatable.
QString sqlLineas(bool soloNoEnviados)
{
    return QStringLiteral(
               "SELECT SD.CODIGO AS SERIE, AV.NUMERO, L.NUMEROLINEA, A.REFERENCIAPROVEEDOR, A.NOMBRE AS NOMBREARTICULO,"
               " L.CANTIDADSTOCK1, L.IMPORTEBRUTO, L.IMPORTEDESCUENTOS, L.PORCENTAJEIVA, L.PORCENTAJERECARGO, A.CODIGOEAN,"
               " A.TIPOARTICULO, L.ALBARANVENTA") +
           kDesde +
           QStringLiteral(" JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = AV.IDALBARANESVENTA"
                          " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO AND A.FABRICANTE = AO.ID_FABRICANTES_ALOP") +
           kCondicion.arg(soloNoEnviados ? kSinEnviar : QString()) + QStringLiteral(" AND L.PRECIO <> 0") + kOrden +
           QStringLiteral(", L.NUMEROLINEA, L.IDLINEASALBARANVENTA");
}

void abrir(TnxConsultaOperador &q)
{
    // An error reaches the caller, naming what failed (a value the file
    // cannot carry names its record).
    q.Abrir();
}

// Falls back to b when a is empty or only blanks; otherwise a is returned untrimmed.
QString primero(const QString &a, const QString &b)
{
    return a.trimmed().isEmpty() ? b : a;
}
}

// Both queries receive the address of the connection in operadores, so that object has to outlive
// this one.
TDatosEstrellaGalicia::TDatosEstrellaGalicia(TDatosOperadores &operadores, int Empresa)
    : qCabecerasEG(QStringLiteral("qCabecerasEG"), &operadores.Conexion()),
      qLineasEG(QStringLiteral("qLineasEG"), &operadores.Conexion()), m_op(operadores), m_empresa(Empresa)
{
}

PeriodoExportacion TDatosEstrellaGalicia::PeriodoDe(PeriodoEstrella tipo, const QDate &hoy)
{
    if (tipo == PeriodoEstrella::SemanaAnterior) {
        // dayOfWeek is 1 for Monday. On Wednesday the 15th this goes back 2 days to Monday and 7
        // more, giving the 6th, and the period ends on Sunday the 12th.
        const QDate lunes = hoy.addDays(-(hoy.dayOfWeek() - 1) - 7);
        return {lunes, lunes.addDays(6)};
    }
    // Any other type means yesterday alone, as both first and last day.
    return {hoy.addDays(-1), hoy.addDays(-1)};
}

// Reloads both queries for a period. They get the same filter and the same parameters, since
// Documento relies on lines and headers describing the same notes.
void TDatosEstrellaGalicia::Abrir(const PeriodoExportacion &p, bool soloNoEnviados)
{
    qCabecerasEG.Cerrar();
    qLineasEG.Cerrar();
    qCabecerasEG.setSql(sqlCabeceras(soloNoEnviados));
    qLineasEG.setSql(sqlLineas(soloNoEnviados));
    for (TnxConsultaOperador *q : {&qCabecerasEG, &qLineasEG}) {
        q->setParametro(QStringLiteral("Empresa"), m_empresa);
        q->setParametro(QStringLiteral("Inicio"), p.Inicio());
        q->setParametro(QStringLiteral("FinExclusivo"), p.FinExclusivo());
        // Midnight after the first day, used as an exclusive limit so that notes with a time on
        // that first day still count.
        q->setParametro(QStringLiteral("FinDesde"), QDateTime(p.Desde.addDays(1), QTime(0, 0)));
        abrir(*q);
    }
}

// Keeps the number within three digits: 998 gives 999, and 999 starts again at 1.
int TDatosEstrellaGalicia::NumeroEnvio(int contador)
{
    return contador + 1 > 999 ? 1 : contador + 1;
}

// Joins both dates and the number padded to three digits, so number 7 ends in "_007.xml". The same
// text is the tail of the file name and the reference stored in each note, which is how a note can
// be traced to its file.
QString TDatosEstrellaGalicia::ReferenciaEnvio(const PeriodoExportacion &p, int numero)
{
    return FormateadorExportacion::Fecha(p.Desde, FormaFecha::Compacta) + QLatin1Char('_') +
           FormateadorExportacion::Fecha(p.Hasta, FormaFecha::Compacta) + QLatin1Char('_') +
           QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')) + QStringLiteral(".xml");
}

QString TDatosEstrellaGalicia::NombreDocumento(const QString &codigo, const PeriodoExportacion &p, int numero)
{
    return QStringLiteral("ventas_") + codigo + QLatin1Char('_') + ReferenciaEnvio(p, numero);
}

QString TDatosEstrellaGalicia::Numero(double v)
{
    return Formatos::FormatoNumero(QStringLiteral("#0.##"), v);
}

// Builds the document from the rows already loaded, without touching the database. The caller
// supplies the distributor code because it lives in the operators table and not in the two
// queries.
TXMLGenerador TDatosEstrellaGalicia::Documento(const QString &codigoConcesionario) const
{
    const TnxConjuntoDatos &c = qCabecerasEG;
    const TnxConjuntoDatos &l = qLineasEG;
    auto v = [](const TnxConjuntoDatos &d, int f, const char *campo) { return d.Valor(f, d.IndiceCampo(QLatin1String(campo))); };
    // Groups line rows by note id once, so each note finds its lines without scanning them all.
    // Appending keeps the order of the query.
    QHash<int, QList<int>> lineasDe;
    for (int i = 0; i < l.NumFilas(); ++i)
        lineasDe[v(l, i, "ALBARANVENTA").toInt()] << i;

    TXMLGenerador x;
    x.TextoLibre(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.AbreNodo(QStringLiteral("listaVentas"));
    for (int i = 0; i < c.NumFilas(); ++i) {
        auto t = [&](const char *campo) { return v(c, i, campo).toString(); };
        // Series and number run together, "A" and 125 giving "A125". Each detail repeats it, so it
        // has to be the same text in both places.
        const QString numero = t("SERIE") + t("NUMERO");
        const bool recargo = v(c, i, "APLICARRECARGOSN").toInt() == 1;
        x.AbreNodo(QStringLiteral("venta"));
        x.AbreNodo(QStringLiteral("cabecera"));
        x.ValorNodo(QStringLiteral("numero"), numero);
        x.ValorNodo(QStringLiteral("fecha"), FormateadorExportacion::Fecha(v(c, i, "FECHAALBARAN").toDateTime(), FormaFecha::DMA));
        x.ValorNodo(QStringLiteral("distribuidor"), codigoConcesionario);
        x.ValorNodo(QStringLiteral("clienteExterno"), t("CODIGOCLIENTE"));
        x.ValorNodo(QStringLiteral("nombreClienteExterno"), t("NOMBRECOMERCIAL"));
        x.ValorNodo(QStringLiteral("cifClienteExterno"), primero(t("NIF"), QStringLiteral("*00000000")));
        // Each delivery field falls back on its own to the customer's field, so a delivery address
        // without a postcode takes the customer's postcode. The fiscal fields further down use the
        // customer's data directly.
        x.ValorNodo(QStringLiteral("direccionClienteExterno"), primero(t("DIRECCIONENVIO"), t("DIRECCION")));
        x.ValorNodo(QStringLiteral("poblacionClienteExterno"), primero(t("LOCALIDADENVIO"), t("LOCALIDAD")));
        x.ValorNodo(QStringLiteral("provinciaClienteExterno"), primero(t("PROVINCIAENVIO"), t("PROVINCIA")));
        x.ValorNodo(QStringLiteral("cpClienteExterno"), primero(t("CODIGOPOSTALENVIO"), t("CODIGOPOSTAL")));
        // Two fallbacks: the delivery country, then the customer's, then a fixed "ESPAÑA", so this
        // element is not left blank.
        x.ValorNodo(QStringLiteral("paisClienteExterno"), primero(primero(t("PAISENVIO"), t("PAIS")), QStringLiteral("ESPAÑA")));
        x.ValorNodo(QStringLiteral("nombreFiscalClienteExterno"), t("RAZONSOCIAL"));
        x.ValorNodo(QStringLiteral("direccionFiscalClienteExterno"), t("DIRECCION"));
        x.ValorNodo(QStringLiteral("poblacionFiscalClienteExterno"), t("LOCALIDAD"));
        x.ValorNodo(QStringLiteral("provinciaFiscalClienteExterno"), t("PROVINCIA"));
        x.ValorNodo(QStringLiteral("cpFiscalClienteExterno"), t("CODIGOPOSTAL"));
        x.ValorNodo(QStringLiteral("paisFiscalClienteExterno"), t("PAIS"));
        x.TextoLibre(QStringLiteral("<contacto/>"));
        x.ValorNodo(QStringLiteral("telefono"), t("TELEFONO1"));
        x.ValorNodo(QStringLiteral("recargoEquivalencia"), QString::number(v(c, i, "APLICARRECARGOSN").toInt()));
        x.ValorNodo(QStringLiteral("iva"), QString::number(v(c, i, "APLICARIVASN").toInt()));
        x.TextoLibre(QStringLiteral("<numeroPedido/>"));
        x.ValorNodo(QStringLiteral("clienteExternoContado"), t("SUBGRUPO"));
        x.TextoLibre(QStringLiteral("<comentario/>"));
        x.CierraNodo(QStringLiteral("cabecera"));
        // value() gives an empty list for an id without lines, in which case the sale is written
        // with its header alone.
        for (int f : lineasDe.value(v(c, i, "IDALBARANESVENTA").toInt())) {
            auto n = [&](const char *campo) { return Numero(v(l, f, campo).toDouble()); };
            x.AbreNodo(QStringLiteral("detalle"));
            x.ValorNodo(QStringLiteral("numeroAlbaran"), numero);
            // Only "E", after trimming, is passed on; any other article type, even an empty one,
            // is sent as "V".
            x.ValorNodo(QStringLiteral("tipoLinea"), v(l, f, "TIPOARTICULO").toString().trimmed() == QLatin1String("E") ? QStringLiteral("E")
                                                                                                                       : QStringLiteral("V"));
            // Only the first four characters of the supplier reference are sent; a shorter one
            // goes whole.
            x.ValorNodo(QStringLiteral("codigoProductoHR"), v(l, f, "REFERENCIAPROVEEDOR").toString().left(4));
            x.ValorNodo(QStringLiteral("nombreProductoHR"), v(l, f, "NOMBREARTICULO").toString());
            x.TextoLibre(QStringLiteral("<codigoProductoHRCruzado/>"));
            x.ValorNodo(QStringLiteral("unidades"), n("CANTIDADSTOCK1"));
            x.ValorNodo(QStringLiteral("importeBruto"), n("IMPORTEBRUTO"));
            x.ValorNodo(QStringLiteral("descuento"), n("IMPORTEDESCUENTOS"));
            x.ValorNodo(QStringLiteral("iva"), n("PORCENTAJEIVA"));
            // The percentage stored in the line counts only when the note applies the surcharge;
            // otherwise "0" is sent whatever the line holds.
            x.ValorNodo(QStringLiteral("recargoEquivalencia"), recargo ? n("PORCENTAJERECARGO") : QStringLiteral("0"));
            x.CierraNodo(QStringLiteral("detalle"));
        }
        x.CierraNodo(QStringLiteral("venta"));
    }
    x.CierraNodo(QStringLiteral("listaVentas"));
    return x;
}

// Returns an empty text when the company has no row or no folder, which Exportar takes as a reason
// to stop. Backslashes become slashes because Qt paths use them on every platform.
QString TDatosEstrellaGalicia::CarpetaXml()
{
    FbSentencia q(m_op.Conexion(), QStringLiteral("SELECT SEPA_RUTAFICHERO_XML FROM EMPRESAS WHERE IDEMPRESAS = :Empresa"));
    q.setParametro(QStringLiteral("Empresa"), m_empresa);
    q.abrir();
    QString c = q.siguiente() ? q.texto(0).trimmed() : QString();
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return c;
}

// Writes the file under the next number and then stores that number. The order matters: if
// checking the name or saving the file throws, the new counter has not been set. Once this
// returns, the number is used up, even if the upload fails later.
QString TDatosEstrellaGalicia::GenerarDocumento(const QString &carpeta, const PeriodoExportacion &p)
{
    TnxIBDataSet &t = m_op.tAlcoholOperadores;
    if (!t.Editando())
        t.Edit();
    const QString codigo = t.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString();
    const int numero = NumeroEnvio(t.Valor(QStringLiteral("CONTADOR_ENVIOS")).toInt());
    const QString nombre = NombreDocumento(codigo, p, numero);
    // The name contains a code typed into a table, so it is checked before it becomes part of a
    // path.
    NombresFicheros::Comprobar(nombre);
    const QString ruta = QDir(carpeta).filePath(nombre);
    Documento(codigo).GuardarEnFichero(ruta);
    if (TMarcoExportacion::CarpetaRecordable(QDir::toNativeSeparators(ruta)))
        t.SetValor(QStringLiteral("CARPETA_ULT_EXPORT_ALOP"), QDir::toNativeSeparators(ruta));
    // Callers read this value back to build the reference, so it must be the number used in the
    // file name.
    t.SetValor(QStringLiteral("CONTADOR_ENVIOS"), numero);
    t.Post();
    // Leaves the row in edit state again after the Post, ready for further changes.
    t.Edit();
    return ruta;
}

// Copies the ids out of the header query, so the list stays the same if the query is reopened
// before the notes are marked.
QList<int> TDatosEstrellaGalicia::NotasPreparadas() const
{
    QList<int> r;
    const int c = qCabecerasEG.IndiceCampo(QStringLiteral("IDALBARANESVENTA"));
    for (int i = 0; i < qCabecerasEG.NumFilas(); ++i)
        r << qCabecerasEG.Valor(i, c).toInt();
    return r;
}

// Updates all the notes in one unit of work, confirmed after the last one; an error halfway leaves
// before confirmar. The new sending date also takes a note out of the "modified since" case of
// kCondicion until it is modified again.
void TDatosEstrellaGalicia::MarcarEnviados(const QList<int> &notas, const QString &referencia)
{
    FbConexion &c = m_op.Conexion();
    UnidadTrabajo u(c);
    FbSentencia s(c, QStringLiteral("UPDATE ALBARANESVENTA SET XML_FECHAULTIMOENVIO = :Ahora, XML_ENVIADO_SN = 1, "
                                    "XML_REFERENCIAENVIO = :Referencia WHERE IDALBARANESVENTA = :Id AND EMPRESA = :Empresa"));
    // Read once, so all the notes of a sending carry the same time.
    const QDateTime ahora = Reloj::ahora();
    for (int id : notas) {
        s.setParametro(QStringLiteral("Ahora"), ahora);
        s.setParametro(QStringLiteral("Referencia"), referencia);
        s.setParametro(QStringLiteral("Id"), id);
        s.setParametro(QStringLiteral("Empresa"), m_empresa);
        s.ejecutar();
    }
    u.confirmar();
}

// Sends without showing messages: problems with the settings or the upload come back in Error and
// Detalle, with Ruta already set. Exceptions from GenerarDocumento pass through to the caller.
// After a failed upload the file stays on disk and the notes stay unmarked.
TDatosEstrellaGalicia::ResultadoEnvio TDatosEstrellaGalicia::Enviar(const QString &carpeta, const PeriodoExportacion &p,
                                                                    const QString &ficheroIni)
{
    ResultadoEnvio r;
    const QList<int> notas = NotasPreparadas();
    r.Ruta = GenerarDocumento(carpeta, p);
    // The counter already holds the number of the file just written. Passing it through
    // NumeroEnvio again would give a reference one ahead of the file.
    const QString referencia =
        ReferenciaEnvio(p, m_op.tAlcoholOperadores.Valor(QStringLiteral("CONTADOR_ENVIOS")).toInt());
    ParametrosFtp ftp;
    bool claveNoValida = false;
    if (!ConfiguracionFtpT8::Leer(ficheroIni, ftp, r.Detalle, &claveNoValida)) {
        // A password that cannot be read is a login that cannot succeed.
        r.Error = (claveNoValida ? MensajesEstrella::NoConecta : MensajesEstrella::NoPrepara) + ftp.Servidor;
        return r;
    }
    const ResultadoFtp subida = SubirFicheroFtp(ftp, r.Ruta);
    if (!subida.Correcto) {
        r.Error = MensajesEstrella::NoConecta + ftp.Servidor;
        r.Detalle = subida.Error;
        return r;
    }
    MarcarEnviados(notas, referencia);
    r.Subido = true;
    return r;
}

// The interactive counterpart of Enviar, also in need of a previous Abrir. It takes the folder
// from the company and returns true only when the file was uploaded and the notes were marked.
bool TDatosEstrellaGalicia::Exportar(const PeriodoExportacion &p, const QString &carpetaPrograma)
{
    const QString carpeta = CarpetaXml();
    if (carpeta.isEmpty()) {
        Aviso(MensajesEstrella::Titulo, MensajesEstrella::SinCarpetaXml);
        return false;
    }
    const QList<int> notas = NotasPreparadas();
    QString ruta;
    try {
        ruta = GenerarDocumento(carpeta, p);
    } catch (const AbortoSilencioso &) {
        // This handler has to stand before the general one so that a silent abort ends without an
        // error message.
        return false;
    } catch (const std::exception &e) {
        AvisoErrorTitulo(MensajesOperadores::TituloExportacionErronea, MensajesOperadores::ErrorExportacion, TextoExcepcion(e));
        return false;
    }
    // Announces the file before the upload starts, so the user may see this message and then an
    // upload error. The file exists in both cases.
    Aviso(MensajesOperadores::TituloExportacionCorrecta, MensajesOperadores::DatosExportados + QDir::toNativeSeparators(carpeta) +
                                                           QStringLiteral("\r\r") + MensajesEstrella::FicheroGenerado +
                                                           QFileInfo(ruta).fileName());
    const QString ini = QDir(carpetaPrograma).filePath(MensajesEstrella::FicheroConfiguracionFtp);
    ParametrosFtp ftp;
    QString detalle;
    bool claveNoValida = false;
    if (!ConfiguracionFtpT8::Leer(ini, ftp, detalle, &claveNoValida)) {
        AvisoErrorTitulo(MensajesOperadores::TituloExportacionErronea, MensajesOperadores::ErrorExportacion,
                         (claveNoValida ? MensajesEstrella::NoConecta : MensajesEstrella::NoPrepara) + ftp.Servidor +
                             QStringLiteral("\r\n") + detalle);
        return false;
    }
    // This is a warning only; the upload goes ahead after it.
    if (ConfiguracionFtpT8::LegiblePorOtros(ini))
        Aviso(MensajesEstrella::Titulo, MensajesEstrella::ConfiguracionLegible.arg(QDir::toNativeSeparators(ini)));
    const ResultadoFtp subida = SubirFicheroFtp(ftp, ruta);
    if (!subida.Correcto) {
        AvisoErrorTitulo(MensajesOperadores::TituloExportacionErronea, MensajesOperadores::ErrorExportacion,
                         MensajesEstrella::NoConecta + ftp.Servidor + QStringLiteral("\r\n") + subida.Error);
        return false;
    }
    // Reached only after a correct upload. As in Enviar, the stored counter is already the number
    // of this file.
    MarcarEnviados(notas, ReferenciaEnvio(p, m_op.tAlcoholOperadores.Valor(QStringLiteral("CONTADOR_ENVIOS")).toInt()));
    return true;
}

// Adds the writer for this operator to the registry. Each run creates its own
// TDatosEstrellaGalicia, so no query rows carry over from one export to the next.
void RegistrarExportacionEstrellaGalicia()
{
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("estrella-galicia"), IdOperador::EstrellaGalicia,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &) {
             TDatosEstrellaGalicia eg(d, d.datos().EmpresaActual());
             // With false, notes of the period that were already sent are included again.
             eg.Abrir(p.Periodo, false);
             const TDatosEstrellaGalicia::ResultadoEnvio r = eg.Enviar(
                 p.Carpeta, p.Periodo, QDir(ServiciosExportacion::CarpetaPrograma()).filePath(MensajesEstrella::FicheroConfiguracionFtp));
             // The result carries just file names, so a failed sending has to leave as an
             // exception with both the message and its detail.
             if (!r.Subido)
                 throw ErrorCubalia(r.Error + QStringLiteral("\r\n") + r.Detalle);
             ResultadoEscritura res;
             res.Ficheros << QFileInfo(r.Ruta).fileName();
             return res;
         }});
}
