/*
 * Imports a supplier's documents from two text files, headers and lines, into purchase notes and
 * purchase invoices. Previsualizar reads both files, computes the warnings and fills the two
 * views; Confirmar checks the choices and calls Importar, which works from the lists the preview
 * left in memory and does not read the files again. Each header goes through importarDocumento,
 * which finds the supplier, groups the lines by delivery note, has importarAlbaran write each note
 * and then has facturarDocumento invoice what is pending. Notes and invoices have their own units
 * of work, so a failure is recorded in Incidencias and the run goes on. Repeating an import is
 * expected: notes already there are counted and skipped. Estado carries the prepared statements,
 * caches and counts through one run.
 */
#include "imports/mahou/DatosImportacion.h"
#include "core/Dialogos.h"
#include "core/ProcesoEnCurso.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/FicheroLog.h"
#include "db/Formatos.h"
#include "imports/mahou/MensajesImportacion.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <cmath>
#include <memory>
#include <optional>

namespace M = MensajesImportacion;

// A supplier as the purchase documents take it.
struct DatosProveedor {
    // Text fields hold the full values as read; fijarProveedor cuts them to the column widths when
    // they are bound.
    int Id = 0;
    QString Codigo, Nombre, Razon, Direccion, Localidad, CodigoPostal, Provincia, Pais, Telefono1, Telefono2, Fax, Nif;
    // Kept as variants, as the query returned them, and passed on to the insert procedures without
    // conversion to a number.
    QVariant FormaPago, Cartera, RegimenIva, Banco;
};

namespace {
// One function for the whole program, shared by all instances of the class. While nothing is
// installed it is empty and tests false, which Confirmar relies on before calling it.
std::function<bool(const QString &)> &abrirDocumento()
{
    static std::function<bool(const QString &)> f;
    return f;
}

// Removes trailing blanks only, so that padded fields from the files and from the database compare
// equal; leading blanks are kept.
QString derecha(const QString &t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

// Removes spaces inside the code as well as around it: "12 34 " becomes "1234".
QString sinEspacios(const QString &t)
{
    QString r = t;
    r.remove(QLatin1Char(' '));
    return r;
}

QString textoError(const std::exception &e)
{
    return TextoExcepcion(e);
}


// Amounts are compared in cents.
bool mismosCentimos(double a, double b)
{
    // Also used for VAT percentages. A price of 1.234 and an amount of 1.23 count as equal; 1.23
    // and 1.24 do not.
    return qRound64(RedondearDecimales(2, a) * 100) == qRound64(RedondearDecimales(2, b) * 100);
}

// The key of a document and of its lines.
QString claveDocumento(const QString &compania, const QString &numero, const QString &tipo)
{
    // The separator is a control character not expected in the fields, so that company "1" with
    // number "23" and company "12" with number "3" give different keys. Headers and lines must
    // both build their keys here, or they would not find each other.
    return derecha(compania) + QLatin1Char('\x1f') + derecha(numero) + QLatin1Char('\x1f') + derecha(tipo);
}
}

// Adds nothing to the base; it lets fijarProveedor, a free function, take the supplier through
// DatosProveedor.
struct TDatosImportacion::Proveedor : DatosProveedor {
};

// The supplier's values a purchase note and a purchase invoice both take,
// cut to the widths of the host's documents (the name to `anchoNombre`).
void fijarProveedor(FbSentencia &s, const DatosProveedor &p, int anchoNombre)
{
    // The statement passed in must have all these parameter names; the two that use this function
    // are the insertion of a note and that of an invoice.
    s.setParametro(QStringLiteral("Proveedor"), p.Id);
    s.setParametro(QStringLiteral("Nombre"), p.Nombre.left(anchoNombre));
    s.setParametro(QStringLiteral("Razon"), p.Razon.left(35));
    s.setParametro(QStringLiteral("Direccion"), p.Direccion.left(35));
    s.setParametro(QStringLiteral("Localidad"), p.Localidad.left(35));
    s.setParametro(QStringLiteral("CodigoPostal"), p.CodigoPostal.left(10));
    s.setParametro(QStringLiteral("Provincia"), p.Provincia.left(25));
    s.setParametro(QStringLiteral("Nif"), p.Nif.left(12));
    s.setParametro(QStringLiteral("FormaPago"), p.FormaPago);
    s.setParametro(QStringLiteral("Cartera"), p.Cartera);
    s.setParametro(QStringLiteral("RegimenIva"), p.RegimenIva);
}

struct ArticuloCompra {
    // Copied from the query in importarAlbaran in the order of its columns, so the fields and that
    // SELECT have to change together.
    int Id = 0;
    QString Nombre;
    QVariant Iva;
    double PorcentajeIva = 0;
    double PrecioMedioCoste = 0;
};

// What one run prepares once: the statements, the caches, the counts.
struct TDatosImportacion::Estado {
    // The connection must outlive this object, because each statement is built on it. A name
    // repeated in a statement, such as :Precio or :Descuento in insertarLinea, is bound once and
    // fills both places. The supplier query may give several rows for one tax number;
    // importarDocumento takes the first, the lowest id, as the article query does with FIRST 1.
    explicit Estado(FbConexion &c)
        : proveedor(c, QStringLiteral(
              "SELECT IDPROVEEDORES, CODIGO, NOMBRE, RAZONSOCIAL, DIRECCION, LOCALIDAD, CODIGOPOSTAL, PROVINCIA, PAIS, "
              "TELEFONO1, TELEFONO2, FAX, FORMAPAGO, CARTERA, REGIMENIVA, BANCOPAGO, NIF FROM PROVEEDORES "
              "WHERE NIF = :Nif AND GRUPOEMPRESAS = :Grupo ORDER BY IDPROVEEDORES")),
          existeAlbaran(c, QStringLiteral(
              "SELECT FIRST 1 IDALBARANESCOMPRA FROM ALBARANESCOMPRA WHERE EMPRESA = :Empresa AND PROVEEDOR = :Proveedor "
              "AND NUMEROALBARANPROVEEDOR = :Albaran AND REFERENCIAALBARAN = :Documento AND SERIEDOCUMENTO = :Serie")),
          numeroAlbaran(c, QStringLiteral("SELECT NUMERO FROM PROBTENERNUMEROALBARANCOMPRA(:Empresa, :Serie, 1)")),
          insertarAlbaran(c, QStringLiteral(
              "SELECT IDALBARANCOMPRA FROM PRINSERTARALBARANCOMPRA(:Usuario, :Empresa, :Serie, :Numero, :Fecha, :Almacen, "
              ":Proveedor, :Nombre, :Razon, :Direccion, :Localidad, :CodigoPostal, :Provincia, :Nif, :EnvioA, :FormaPago, "
              ":Cartera, :RegimenIva, :Referencia, :Notas, :NotasInternas, :Moneda, :MonedaEmpresa, 1, 0, 0, 1, 1, 0, 0, 0, "
              "'P', 'P', :FechaAlta, NULL, NULL)")),
          numeroProveedor(c, QStringLiteral(
              "UPDATE ALBARANESCOMPRA SET NUMEROALBARANPROVEEDOR = :Albaran WHERE IDALBARANESCOMPRA = :Id")),
          albaranVenta(c, QStringLiteral(
              "SELECT FIRST 1 IDALBARANESVENTA FROM ALBARANESVENTA WHERE EMPRESA = :Empresa AND NUMERO = :Numero "
              "ORDER BY IDALBARANESVENTA")),
          existeEnlace(c, QStringLiteral(
              "SELECT COUNT(*) FROM ALBARANCOMPRAALBARANVENTA WHERE ALBARANCOMPRA = :Compra AND ALBARANVENTA = :Venta")),
          insertarEnlace(c, QStringLiteral(
              "INSERT INTO ALBARANCOMPRAALBARANVENTA (ALBARANCOMPRA, ALBARANVENTA) VALUES (:Compra, :Venta)")),
          articulo(c, QStringLiteral(
              "SELECT FIRST 1 A.IDARTICULOS, A.NOMBRE, A.IVA, T.PORCENTAJEIVA, A.PRECIOMEDIOCOSTE FROM ARTICULOS A "
              "LEFT JOIN TABLAIVA T ON T.IDTABLAIVA = A.IVA WHERE A.PARTNUMBER = :Part AND A.GRUPOEMPRESAS = :Grupo "
              "ORDER BY A.IDARTICULOS")),
          insertarLinea(c, QStringLiteral(
              "SELECT IDLINEA FROM PRINSERTARLINEAALBARANCOMPRA(:Albaran, 0, :Articulo, :Nombre, :Cantidad, 0, :Precio, "
              ":Precio, :Iva, :PorcentajeIva, 0, :Descuento, 0, 0, :Descuento, 'P', NULL, :Coste, :TipoDevolucion, "
              ":CausaDevolucion, :Almacen)")),
          calculoLinea(c, QStringLiteral(
              "EXECUTE PROCEDURE PRCALCULOLINEAALBARANCOMPRA(:Linea, :Albaran, :Articulo, :Cantidad, 0, :Precio, 1, "
              ":PorcentajeIva, 0, :Descuento, 0, 0, 1)")),
          baseComision(c, QStringLiteral("SELECT BASECOMISION FROM LINEASALBARANCOMPRA WHERE IDLINEASALBARANCOMPRA = :Linea")),
          calculoComision(c, QStringLiteral("EXECUTE PROCEDURE PRCALCULOCOMISIONLINEAALBCOM(:Linea, :Albaran, :Base)")),
          calculoAlbaran(c, QStringLiteral("EXECUTE PROCEDURE PRCALCULOALBARANCOMPRA(:Albaran)"))
    {
    }
    // Reused from note to note, so each reader has to close its cursor before the next use, also
    // after an error.
    FbSentencia proveedor, existeAlbaran, numeroAlbaran, insertarAlbaran, numeroProveedor, albaranVenta, existeEnlace,
        insertarEnlace, articulo, insertarLinea, calculoLinea, baseComision, calculoComision, calculoAlbaran;
    int empresa = 0, grupo = 0, usuario = 0, moneda = 0;
    // Supplier's article code to our part number; a code missing here is used as the part number
    // itself.
    QHash<QString, QString> equivalencias;
    // An entry without a value means the part number was looked up and not found, so it is not
    // queried again in the same run.
    QHash<QString, std::optional<ArticuloCompra>> articulos;
    QList<QPair<int, double>> tiposIva;   // id, percentage
    // Stays invalid when the group has no cause of type BC; the lines then carry neither a return
    // type nor a cause.
    QVariant causaBC;
    ResumenImportacion resumen;
    std::unique_ptr<Progreso> progreso;
};

TDatosImportacion::TDatosImportacion(TDatos &datos)
    : RxVistaCabeceras(QStringLiteral("RxCabeceraMahou")), RxVistaLineas(QStringLiteral("RxLineasMahou")), m_datos(datos)
{
    // The order of these fields matters: llenarVistas fills them by position, so a field added or
    // moved here needs the same change in its list of values.
    for (const auto &[campo, tipo] : std::initializer_list<std::pair<const char *, TipoCampo>>{
             {"COMPANIA", TipoCampo::Texto}, {"TIPODOCUMENTO", TipoCampo::Texto}, {"NUMERODOCUMENTO", TipoCampo::Texto},
             {"FECHADOCUMENTO", TipoCampo::FechaHora}, {"BASEIMPONIBLE", TipoCampo::Doble}, {"IMPORTEIVA", TipoCampo::Doble},
             {"IMPORTERECARGO", TipoCampo::Doble}, {"IMPORTETOTALDOCUMENTO", TipoCampo::Doble},
             {"FECHAVENCIMIENTO", TipoCampo::FechaHora}, {"DESCRIPCIONEMISOR", TipoCampo::Texto},
             {"CODIGOCONDICIONDEPAGO", TipoCampo::Texto}, {"DESCRIPCIONCONDICIONPAGO", TipoCampo::Texto},
             {"CODIGOCAUSAABONOCARGO", TipoCampo::Texto}, {"DESCRIPCIONCAUSAABONOCARGO", TipoCampo::Texto},
             {"COMENTARIOS", TipoCampo::Texto}})
        RxVistaCabeceras.DefinirCampo(QLatin1String(campo), tipo);
    // Same rule as for the headers: the twelve fields must match, in order, the twelve values
    // llenarVistas writes for a line.
    for (const auto &[campo, tipo] : std::initializer_list<std::pair<const char *, TipoCampo>>{
             {"NUMERODOCUMENTO", TipoCampo::Texto}, {"TIPODOCUMENTO", TipoCampo::Texto}, {"NUMEROLINEA", TipoCampo::Entero32},
             {"NUMEROALBARAN", TipoCampo::Texto}, {"FECHAALBARAN", TipoCampo::FechaHora}, {"CODIGOARTICULO", TipoCampo::Texto},
             {"CANTIDAD", TipoCampo::Doble}, {"UNIDADMEDIDA", TipoCampo::Texto}, {"PRECIOUNITARIO", TipoCampo::Doble},
             {"IMPORTEUNITARIODTOCLIENTELINEA", TipoCampo::Doble}, {"IMPORTENETOLINEA", TipoCampo::Doble},
             {"PORCENTAJEIVA", TipoCampo::Doble}})
        RxVistaLineas.DefinirCampo(QLatin1String(campo), tipo);
    // Only a default; FicheroIncidencias builds its path from the current value at each call, so
    // another folder can be set before importing.
    CarpetaIncidencias = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

TDatosImportacion::~TDatosImportacion() = default;

// Replaces the function for all instances; an empty one turns the opening of the report off.
void TDatosImportacion::InstalarAbrirDocumento(std::function<bool(const QString &)> abrir)
{
    abrirDocumento() = std::move(abrir);
}

QString TDatosImportacion::FicheroIncidencias() const
{
    return QDir(CarpetaIncidencias).filePath(M::FicheroIncidencias);
}

namespace {
// Rounds instead of truncating: 19.99 * 100 is slightly below 1999 in binary and would otherwise
// lose a cent. Whole cents also add up without drift.
qint64 centimos(double v) { return std::llround(v * 100); }

QString importeTexto(double v) { return Formatos::FormatoNumero(QStringLiteral("#,##0.00"), v); }

// Every field of a line but its place in the file.
QString huella(const LineaMahou &l)
{
    // A field added to LineaMahou has to be added here too, or two lines that differ only in it
    // would be reported as duplicates. The line's place in the file is left out because it always
    // differs.
    QStringList t = {l.Compania, l.Numerodocumento, l.TipoDocumento, QString::number(l.NumeroLinea), l.NumeroAlbaran,
                     l.FechaAlbaran.toString(Qt::ISODate), l.NumeroPedido, l.FechaPedido.toString(Qt::ISODate), l.CodigoArticulo,
                     l.UnidadMedida};
    // Seventeen significant digits tell any two different doubles apart, so no difference between
    // the lines is hidden by the formatting.
    for (double d : {l.Cantidad, l.PrecioUnitario, l.PorcentajeOfertaLinea, l.ImporteUnitarioOfertaLinea,
                     l.PorcentajeDtoReferenciaLinea, l.ImporteUnitarioDtoReferLinea, l.PorcentajeDtoClienteLinea,
                     l.ImporteUnitarioDtoClienteLinea, l.PorcentajeDtoEspecial, l.ImporteUnitarioDtoEspecial,
                     l.CantidadParaDtoEspecial, l.Libre2, l.ImporteUnitarioManipulacion, l.ImporteNetoLinea, l.PorcentajeIVA,
                     l.ImporteIVA, l.PorcentajeRecargo, l.ImporteRecargo, l.ImporteTotalDtoOferta, l.ImporteTotalDtoReferencia,
                     l.ImporteTotalDtoCliente, l.ImporteTotalDtoEspecial, l.ImporteTotalDtoManipulacion})
        t << QString::number(d, 'g', 17);
    for (int i : {l.OrdenAplicacionDtoOferta, l.OrdenAplicacionDtoReferencia, l.OrdenAplicacionDtoCliente,
                  l.OrdenAplicacionDtoEspecial, l.libre1})
        t << QString::number(i);
    return t.join(QLatin1Char('\x1f'));
}
}

// Checks the files against themselves without touching the database. The result is advice: nothing
// here stops the import, and the texts end up at the head of the incidents file.
QStringList AdvertenciasImportacion(const QList<CabeceraMahou> &cabeceras, const QList<LineaMahou> &lineas)
{
    QStringList r;
    QHash<QString, int> vistas;          // line's fields -> its line in the file
    QHash<QString, int> numeros;         // document and line number -> its line in the file
    QHash<QString, qint64> sumas;        // document -> cents
    for (const LineaMahou &l : lineas) {
        const QString doc = claveDocumento(l.Compania, l.Numerodocumento, l.TipoDocumento);
        const QString numero = doc + QLatin1Char('\x1f') + QString::number(l.NumeroLinea);
        const QString h = huella(l);
        // A line repeated in full also repeats its number, so the second check is an alternative
        // and each line gives at most one of the two warnings.
        if (vistas.contains(h))
            r << M::LineaDuplicada.arg(vistas.value(h)).arg(l.Linea).arg(l.NumeroLinea).arg(derecha(l.Numerodocumento));
        else if (numeros.contains(numero))
            r << M::NumeroLineaRepetido.arg(numeros.value(numero)).arg(l.Linea).arg(derecha(l.Numerodocumento)).arg(l.NumeroLinea);
        // Keeps the first place seen: with equal lines at 5, 9 and 12 the warnings pair 5 with 9
        // and 5 with 12, not 9 with 12.
        vistas.insert(h, vistas.value(h, l.Linea));
        numeros.insert(numero, numeros.value(numero, l.Linea));
        // Compared in thousandths so that a real price of 0.004 is not taken for zero, as it would
        // be in cents, while 0.0004 does round to zero and is reported.
        const qint64 milesimas = std::llround(l.PrecioUnitario * 1000);   // the price carries three decimals
        if (milesimas < 0)
            r << M::PrecioNegativo.arg(l.Linea).arg(l.NumeroLinea).arg(derecha(l.Numerodocumento),
                                                                      Formatos::FormatoNumero(QStringLiteral("#,##0.00#"), l.PrecioUnitario));
        else if (milesimas == 0)
            r << M::PrecioCero.arg(l.Linea).arg(l.NumeroLinea).arg(derecha(l.Numerodocumento));
        // Each amount is rounded to cents before adding: 100.00 + 21.00 + 5.20 gives 12620, to be
        // compared with a header total of 126.20.
        sumas[doc] += centimos(l.ImporteNetoLinea) + centimos(l.ImporteIVA) + centimos(l.ImporteRecargo);
    }
    for (const CabeceraMahou &h : cabeceras) {
        const QString doc = claveDocumento(h.Compania, h.NumeroDocumento, h.TipoDocumento);
        // A header without lines gets a sum of 0 and is reported unless its own total is zero too.
        // Lines without a header are not reported here but in Importar.
        const qint64 suma = sumas.value(doc);
        if (suma != centimos(h.ImporteTotalDocumento))
            r << M::TotalNoCuadra.arg(h.Linea).arg(derecha(h.NumeroDocumento), importeTexto(h.ImporteTotalDocumento),
                                                  importeTexto(double(suma) / 100));
    }
    return r;
}

// After this Confirmar refuses to import until a new preview succeeds. The views are refilled from
// the empty lists so that the screen does not keep showing the old documents.
void TDatosImportacion::AnularPrevisualizacion()
{
    Advertencias.clear();
    RxCabeceraMahou.clear();
    RxLineasMahou.clear();
    m_previsualizado = false;
    llenarVistas();
}

// Rebuilds both views from the lists in memory. The values go in by position, in the order in
// which the constructor defined the fields.
void TDatosImportacion::llenarVistas()
{
    RxVistaCabeceras.Cerrar();
    RxVistaCabeceras.Abrir();
    for (const CabeceraMahou &h : RxCabeceraMahou) {
        RxVistaCabeceras.Append();
        const QVariantList v = {h.Compania, h.TipoDocumento, h.NumeroDocumento, QDateTime(h.FechaDocumento, QTime(0, 0)),
                                h.BaseImponible, h.ImporteIVA, h.ImporteRecargo, h.ImporteTotalDocumento,
                                QDateTime(h.FechaVencimiento, QTime(0, 0)), h.DescripcionEmisor, h.CodigoCondicionDePago,
                                h.DescripcionCondicionPago, h.CodigoCausaAbonoCargo, h.DescripcionCausaAbonoCargo, h.Comentarios};
        for (int i = 0; i < v.size(); ++i)
            RxVistaCabeceras.SetValor(i, v.at(i));
        RxVistaCabeceras.Post();
    }
    RxVistaCabeceras.Primero();
    RxVistaLineas.Cerrar();
    RxVistaLineas.Abrir();
    for (const LineaMahou &l : RxLineasMahou) {
        RxVistaLineas.Append();
        const QVariantList v = {l.Numerodocumento, l.TipoDocumento, l.NumeroLinea, l.NumeroAlbaran,
                                QDateTime(l.FechaAlbaran, QTime(0, 0)), l.CodigoArticulo, l.Cantidad, l.UnidadMedida,
                                l.PrecioUnitario, l.ImporteUnitarioDtoClienteLinea, l.ImporteNetoLinea, l.PorcentajeIVA};
        for (int i = 0; i < v.size(); ++i)
            RxVistaLineas.SetValor(i, v.at(i));
        RxVistaLineas.Post();
    }
    RxVistaLineas.Primero();
}

void TDatosImportacion::Previsualizar(const QString &carpeta)
{
    // Done before reading: if a file cannot be read and an exception leaves this method, the
    // earlier preview is already gone and cannot be imported by mistake.
    AnularPrevisualizacion();
    const QDir d(carpeta);
    // Both files are read into local lists first, so a failure in the second does not leave
    // headers without their lines.
    QList<CabeceraMahou> cab = FicherosMahou::LeerCabeceras(d.filePath(M::FicheroCabeceras));
    QList<LineaMahou> lin = FicherosMahou::LeerLineasDocumentos(d.filePath(M::FicheroLineas));
    RxCabeceraMahou = std::move(cab);
    RxLineasMahou = std::move(lin);
    Advertencias = AdvertenciasImportacion(RxCabeceraMahou, RxLineasMahou);
    // Set after both reads and the warnings, which makes it mean that the two lists belong
    // together and are complete.
    m_previsualizado = true;
    llenarVistas();
}

// Returns false when a check stops the import before it begins, and true once it has run, even if
// some documents failed; the details are in the summary and in Incidencias.
bool TDatosImportacion::Confirmar()
{
    if (!m_previsualizado) {
        Aviso(M::TituloVentana, M::FaltaPrevisualizar);
        return false;
    }
    if (IdAlmacen <= 0 || IdSerie <= 0) {
        Aviso(M::TituloVentana, M::FaltaAlmacenSerie);
        return false;
    }
    {
        FbSentencia s(m_datos.sesion().BaseDatosTesela8,
                      QStringLiteral("SELECT COUNT(*) FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = :Serie AND EMPRESA = :Empresa "
                                     "AND ALBARANVENTASN = 1"));
        s.setParametro(QStringLiteral("Serie"), IdSerie);
        s.setParametro(QStringLiteral("Empresa"), m_datos.EmpresaActual());
        s.abrir();
        // The series must belong to the current company and be enabled by ALBARANVENTASN;
        // otherwise nothing is imported.
        if (!s.siguiente() || s.entero(0) == 0) {
            Aviso(M::TituloVentana, M::SerieNoValida);
            return false;
        }
    }
    const ResumenImportacion r = Importar();
    // The same condition makes Importar write the file, so there is one to open whenever this
    // holds, also when there are only warnings.
    if ((!Incidencias.isEmpty() || !Advertencias.isEmpty()) && abrirDocumento())
        abrirDocumento()(FicheroIncidencias());
    Aviso(M::TituloVentana, M::Resumen.arg(r.AlbaranesCreados).arg(r.AlbaranesExistentes).arg(r.AlbaranesFallidos)
                                 .arg(r.FacturasCreadas).arg(r.FacturasRecalculadas).arg(r.Incidencias));
    return true;
}

// Works on the lists of the last preview without asking anything, so the warehouse and the series
// must be set before. An AbortoSilencioso leaves it at once, without a summary or an incidents
// file; other errors of a document become incidents.
ResumenImportacion TDatosImportacion::Importar()
{
    Incidencias.clear();
    // Removed at the start so that a run without incidents or warnings does not leave the file of
    // an earlier one behind.
    QFile::remove(FicheroIncidencias());
    FbConexion &c = m_datos.sesion().BaseDatosTesela8;
    Estado e(c);
    e.empresa = m_datos.EmpresaActual();
    e.grupo = m_datos.GrupoEmpresasActual();
    e.usuario = m_datos.IdUsuarioConectado();
    e.moneda = m_datos.MonedaBase();
    {
        FbSentencia s(c, QStringLiteral("SELECT CODIGOMAHOU, PARTNUMBER FROM MAHOU_EQUIVALENCIAS_ARTICULOS"));
        s.abrir();
        // Both sides lose their trailing blanks, since importarAlbaran looks up codes that have
        // none.
        while (s.siguiente())
            e.equivalencias.insert(derecha(s.texto(0)), derecha(s.texto(1)));
        FbSentencia t(c, QStringLiteral("SELECT IDTABLAIVA, PORCENTAJEIVA FROM TABLAIVA WHERE GRUPOEMPRESAS = :Grupo ORDER BY IDTABLAIVA"));
        t.setParametro(QStringLiteral("Grupo"), e.grupo);
        t.abrir();
        // Kept in id order: when two rates of the group have the same percentage, the search in
        // importarAlbaran takes the lower id.
        while (t.siguiente())
            e.tiposIva << qMakePair(int(t.entero(0)), t.doble(1));
        FbSentencia b(c, QStringLiteral("SELECT FIRST 1 IDCAUSASDEVOLUCION FROM CAUSASDEVOLUCION WHERE TIPO = 'BC' "
                                        "AND GRUPOEMPRESAS = :Grupo ORDER BY IDCAUSASDEVOLUCION"));
        b.setParametro(QStringLiteral("Grupo"), e.grupo);
        b.abrir();
        if (b.siguiente())
            e.causaBC = b.valor(0);
    }

    // Lines by document (company, number and kind), in file order.
    QHash<QString, QList<const LineaMahou *>> lineasDe;
    // The groups point into RxLineasMahou, so that list must not change while the import runs.
    for (const LineaMahou &l : RxLineasMahou)
        lineasDe[claveDocumento(l.Compania, l.Numerodocumento, l.TipoDocumento)] << &l;
    QSet<QString> conCabecera;
    for (const CabeceraMahou &h : RxCabeceraMahou)
        conCabecera.insert(claveDocumento(h.Compania, h.NumeroDocumento, h.TipoDocumento));
    // Lines whose document has no header would never be reached by the loop over the headers, so
    // they are reported here and then left out.
    for (const LineaMahou &l : RxLineasMahou) {
        const QString k = claveDocumento(l.Compania, l.Numerodocumento, l.TipoDocumento);
        if (!conCabecera.contains(k)) {
            Incidencias << M::LineasSinCabecera.arg(derecha(l.Numerodocumento), derecha(l.TipoDocumento), derecha(l.Compania),
                                                    M::FicheroCabeceras);
            conCabecera.insert(k);   // once per document
        }
    }

    // The bar counts lines, not documents, which makes it advance in proportion to the work.
    e.progreso = std::make_unique<Progreso>(M::Progreso.arg(QString(), QString()), int(RxLineasMahou.size()));
    QHash<QString, std::optional<Proveedor>> proveedores;
    for (const CabeceraMahou &h : RxCabeceraMahou) {
        // Asked between documents, so a cancelled run does not cut a document in half. What was
        // already imported stays, and the summary and the incidents file are still produced.
        if (!e.progreso->continuar())
            break;
        try {
            importarDocumento(e, h, proveedores, lineasDe);
        } catch (const AbortoSilencioso &) {
            throw;
        } catch (const std::exception &x) {
            Incidencias << M::AlbaranesGenerados + textoError(x);
        }
    }
    e.progreso.reset();
    // Counts the incidents of this run without the preview's warnings, which are nevertheless
    // written to the same file.
    e.resumen.Incidencias = int(Incidencias.size());
    if (!Incidencias.isEmpty() || !Advertencias.isEmpty())
        escribirIncidencias();
    return e.resumen;
}

// A document without a known supplier or with the wrong number of lines is left out whole, with
// one incident and nothing written. Otherwise its notes are imported one by one and then invoiced.
void TDatosImportacion::importarDocumento(Estado &e, const CabeceraMahou &h, QHash<QString, std::optional<Proveedor>> &proveedores,
                                          const QHash<QString, QList<const LineaMahou *>> &lineasDe)
{
    {
        const QString nif = derecha(h.NIF_Emisor);
        // Suppliers are looked up once per tax number and run. One that was not found is stored as
        // well, without a value, so its later documents give their incident without another query.
        if (!proveedores.contains(nif)) {
            std::optional<Proveedor> p;
            e.proveedor.setParametro(QStringLiteral("Nif"), nif);
            e.proveedor.setParametro(QStringLiteral("Grupo"), e.grupo);
            e.proveedor.abrir();
            if (e.proveedor.siguiente()) {
                Proveedor x;
                // The column numbers follow the SELECT in Estado; the tax number is the last
                // column there, hence 16.
                x.Id = int(e.proveedor.entero(0));
                x.Codigo = e.proveedor.texto(1);
                x.Nombre = e.proveedor.texto(2);
                x.Razon = e.proveedor.texto(3);
                x.Direccion = e.proveedor.texto(4);
                x.Localidad = e.proveedor.texto(5);
                x.CodigoPostal = e.proveedor.texto(6);
                x.Provincia = e.proveedor.texto(7);
                x.Pais = e.proveedor.texto(8);
                x.Telefono1 = e.proveedor.texto(9);
                x.Telefono2 = e.proveedor.texto(10);
                x.Fax = e.proveedor.texto(11);
                x.FormaPago = e.proveedor.valor(12);
                x.Cartera = e.proveedor.valor(13);
                x.RegimenIva = e.proveedor.valor(14);
                x.Banco = e.proveedor.valor(15);
                x.Nif = e.proveedor.texto(16);
                p = x;
            }
            e.proveedor.cerrar();
            proveedores.insert(nif, p);
        }
        const std::optional<Proveedor> &p = proveedores[nif];
        if (!p) {
            Incidencias << M::ProveedorNoExiste.arg(h.DescripcionEmisor, h.NIF_Emisor);
            return;
        }
        const QList<const LineaMahou *> lineas =
            lineasDe.value(claveDocumento(h.Compania, h.NumeroDocumento, h.TipoDocumento));
        // Guards against a cut or incomplete lines file: if the header announces 12 lines and 11
        // were read, no note of the document is created.
        if (lineas.size() != h.NumeroLineasDocumento) {
            Incidencias << M::LineasNoCuadran.arg(derecha(h.NumeroDocumento)).arg(h.NumeroLineasDocumento)
                               .arg(M::FicheroLineas).arg(lineas.size());
            return;
        }
        // One Mahou delivery note at a time, its lines together even when
        // the file does not keep them together.
        QStringList orden;
        QHash<QString, QList<const LineaMahou *>> porAlbaran;
        for (const LineaMahou *l : lineas) {
            const QString a = derecha(l->NumeroAlbaran);
            if (!porAlbaran.contains(a))
                orden << a;
            porAlbaran[a] << l;
        }
        for (const QString &a : orden) {
            const QList<const LineaMahou *> &ls = porAlbaran[a];
            e.progreso->setMensaje(M::Progreso.arg(derecha(h.NumeroDocumento), a));
            // The result is not needed here, because facturarDocumento finds the notes through the
            // database. A note that failed does not hold back the others; when a later run manages
            // to create it, it is added to the same invoice.
            importarAlbaran(e, h, *p, ls.first()->NumeroAlbaran, ls);
            e.progreso->posicion(e.progreso->valor() + int(ls.size()));
        }
        facturarDocumento(e, h, *p);
    }
}

// Returns true when the note exists at the end, whether created now or found, and false when it
// was not imported, in which case the incidents say why. All its lines belong to one delivery
// note, and there is at least one, since the caller builds the groups from lines.
bool TDatosImportacion::importarAlbaran(Estado &e, const CabeceraMahou &h, const Proveedor &p, const QString &numeroAlbaran,
                                        const QList<const LineaMahou *> &lineas)
{
    // Cut before searching as well as before inserting: a longer number is stored with 25
    // characters and would not be found again if compared whole.
    const QString documento = h.NumeroDocumento.left(25);
    e.existeAlbaran.setParametro(QStringLiteral("Empresa"), e.empresa);
    e.existeAlbaran.setParametro(QStringLiteral("Proveedor"), p.Id);
    e.existeAlbaran.setParametro(QStringLiteral("Albaran"), numeroAlbaran);
    e.existeAlbaran.setParametro(QStringLiteral("Documento"), documento);
    // The series is part of the identity of a note, so importing the same files with another
    // series does not find the earlier ones.
    e.existeAlbaran.setParametro(QStringLiteral("Serie"), IdSerie);
    e.existeAlbaran.abrir();
    const bool existe = e.existeAlbaran.siguiente();
    e.existeAlbaran.cerrar();
    if (existe) {
        ++e.resumen.AlbaranesExistentes;
        return true;
    }

    // Every article first: a note with an unknown one is not started.
    QList<ArticuloCompra> articulos;
    bool faltan = false;
    for (const LineaMahou *l : lineas) {
        // The code without spaces is the key of the equivalences; the incident below shows this
        // code and not the part number it leads to.
        QString codigo = sinEspacios(l->CodigoArticulo);
        const QString part = e.equivalencias.value(codigo, codigo);
        if (!e.articulos.contains(part)) {
            std::optional<ArticuloCompra> a;
            e.articulo.setParametro(QStringLiteral("Part"), part);
            e.articulo.setParametro(QStringLiteral("Grupo"), e.grupo);
            e.articulo.abrir();
            if (e.articulo.siguiente())
                a = ArticuloCompra{int(e.articulo.entero(0)), e.articulo.texto(1), e.articulo.valor(2), e.articulo.doble(3),
                                   e.articulo.doble(4)};
            e.articulo.cerrar();
            e.articulos.insert(part, a);
        }
        const std::optional<ArticuloCompra> &a = e.articulos[part];
        if (!a) {
            // The loop goes on after a missing article, so that one run lists all those the note
            // lacks.
            Incidencias << M::ArticuloNoExiste.arg(codigo);
            faltan = true;
        } else {
            // Keeps one article per line, in the order of the lines; the insertion loop below
            // pairs the two lists by index, which holds because a missing article ends the method
            // first.
            articulos << *a;
        }
    }
    if (faltan) {
        ++e.resumen.AlbaranesFallidos;
        Incidencias << M::AlbaranNoImportado.arg(derecha(numeroAlbaran), derecha(h.NumeroDocumento));
        return false;
    }

    FbConexion &c = m_datos.sesion().BaseDatosTesela8;
    // Names the step under way and becomes the start of the incident if that step throws, so it
    // has to be set before the call it describes.
    QString paso;
    try {
        // Covers the number, the note, its link and its lines. It is confirmed at the very end, so
        // a failure in the last line leaves the whole note unconfirmed.
        UnidadTrabajo u(c);
        paso = M::ErrorNumeroAlbaran;
        e.numeroAlbaran.setParametro(QStringLiteral("Empresa"), e.empresa);
        e.numeroAlbaran.setParametro(QStringLiteral("Serie"), IdSerie);
        e.numeroAlbaran.abrir();
        if (!e.numeroAlbaran.siguiente() || e.numeroAlbaran.esNulo(0))
            throw ErrorCubalia(QStringLiteral("sin número"));
        // Obtained once, outside the retry below, so both attempts use the same number.
        const int numero = int(e.numeroAlbaran.entero(0));
        e.numeroAlbaran.cerrar();

        const QString alb = derecha(numeroAlbaran);
        QString notas = QStringLiteral("Documento Proveedor nº. ") + h.NumeroDocumento;
        if (!alb.isEmpty())
            notas += QStringLiteral("\r\n\r\nAlbarán Proveedor nº. ") + numeroAlbaran;
        const QString envio = QStringList{p.Nombre, p.Razon, p.Direccion, p.Localidad, p.CodigoPostal, p.Provincia, p.Pais,
                                          p.Telefono1, p.Telefono2, p.Fax}
                                  .join(QStringLiteral("\r\n"));
        FbSentencia &ins = e.insertarAlbaran;
        // Called inside the loop so that the second attempt binds every value again instead of
        // trusting what the failed one left.
        auto fijar = [&] {
            ins.setParametro(QStringLiteral("Usuario"), e.usuario);
            ins.setParametro(QStringLiteral("Empresa"), e.empresa);
            ins.setParametro(QStringLiteral("Serie"), IdSerie);
            ins.setParametro(QStringLiteral("Numero"), numero);
            // The note takes the date of its first line; the other lines of the group are not
            // compared with it.
            ins.setParametro(QStringLiteral("Fecha"), QDateTime(lineas.first()->FechaAlbaran, QTime(0, 0)));
            ins.setParametro(QStringLiteral("Almacen"), IdAlmacen);
            // A note stores 50 characters of the name, while the invoice further down stores 35.
            fijarProveedor(ins, p, 50);
            ins.setParametro(QStringLiteral("EnvioA"), envio);
            ins.setParametro(QStringLiteral("Referencia"), documento);
            ins.setParametro(QStringLiteral("Notas"), notas);
            ins.setParametro(QStringLiteral("NotasInternas"), QString());
            ins.setParametro(QStringLiteral("Moneda"), e.moneda);
            ins.setParametro(QStringLiteral("MonedaEmpresa"), e.moneda);
            ins.setParametro(QStringLiteral("FechaAlta"), Reloj::ahora());
        };
        // The insertion is tried once more after a failure, and only once.
        paso = M::ErrorInsertarAlbaran.arg(alb, derecha(h.NumeroDocumento));
        int id = 0;
        for (int intento = 0; id == 0; ++intento) {
            // A unit of its own inside the outer one lets a failed attempt be undone before the
            // next. The second failure is rethrown and reaches the handler at the end of the
            // method.
            UnidadTrabajo insercion(c);
            try {
                fijar();
                ins.abrir();
                if (!ins.siguiente())
                    throw ErrorCubalia(QStringLiteral("sin albarán"));
                id = int(ins.entero(0));
                ins.cerrar();
                insercion.confirmar();
            } catch (...) {
                // The cursor is closed before undoing, because the same statement is opened again
                // on the next pass.
                ins.cerrar();
                insercion.deshacer();
                if (intento >= 1)
                    throw;
            }
        }
        // The insert procedure has no parameter for the supplier's note number, yet existeAlbaran
        // searches by it; without this update the next run would not recognise the note.
        e.numeroProveedor.setParametro(QStringLiteral("Albaran"), numeroAlbaran);
        e.numeroProveedor.setParametro(QStringLiteral("Id"), id);
        e.numeroProveedor.ejecutar();

        // The link to our sales note of the document's number, when there
        // is one (a number that is not numeric links nothing).
        bool numerico = false;
        // Leading zeros are dropped, so "0012345" looks for sales note 12345. "A123", or a number
        // too large for an int, fails the conversion and the note is simply left without a link.
        const int numeroVenta = h.NumeroDocumento.trimmed().toInt(&numerico);
        if (numerico) {
            e.albaranVenta.setParametro(QStringLiteral("Empresa"), e.empresa);
            e.albaranVenta.setParametro(QStringLiteral("Numero"), numeroVenta);
            e.albaranVenta.abrir();
            const QVariant venta = e.albaranVenta.siguiente() ? e.albaranVenta.valor(0) : QVariant();
            e.albaranVenta.cerrar();
            if (venta.isValid() && !venta.isNull()) {
                paso = M::ErrorEnlace.arg(alb).arg(numeroVenta);
                e.existeEnlace.setParametro(QStringLiteral("Compra"), id);
                e.existeEnlace.setParametro(QStringLiteral("Venta"), venta);
                e.existeEnlace.abrir();
                const bool hay = e.existeEnlace.siguiente() && e.existeEnlace.entero(0) > 0;
                e.existeEnlace.cerrar();
                // The pair is inserted only when it is not there yet.
                if (!hay) {
                    e.insertarEnlace.setParametro(QStringLiteral("Compra"), id);
                    e.insertarEnlace.setParametro(QStringLiteral("Venta"), venta);
                    e.insertarEnlace.ejecutar();
                }
            }
        }

        for (int i = 0; i < lineas.size(); ++i) {
            const LineaMahou &l = *lineas.at(i);
            const ArticuloCompra &a = articulos.at(i);
            const double q = l.Cantidad;
            double precio = l.PrecioUnitario;
            // For a single unit measured in EA the net amount replaces the price when the two
            // differ in cents: price 10.00 and net 9.50 give 9.50. With quantity 2, or with price
            // 1.234 and net 1.23, the price of the file stays.
            if (q == 1 && derecha(l.UnidadMedida) == QLatin1String("EA") && !mismosCentimos(precio, l.ImporteNetoLinea))
                precio = l.ImporteNetoLinea;
            QVariant iva = a.Iva;
            double porcentaje = a.PorcentajeIva;
            // The percentage of the file wins over the article's when a rate of the group matches
            // it: an article at 21 on a line at 10 takes the first rate with 10. If none matches,
            // the article's own rate is kept and no incident is given. The id and the percentage
            // change together so that they always describe the same rate.
            if (!mismosCentimos(a.PorcentajeIva, l.PorcentajeIVA)) {
                for (const auto &t : e.tiposIva)
                    if (mismosCentimos(t.second, l.PorcentajeIVA)) {
                        iva = t.first;
                        porcentaje = t.second;
                        break;
                    }
            }
            const double descuento = l.ImporteUnitarioDtoClienteLinea;
            // The last placeholder is filled with an empty text because the handler appends the
            // error message there.
            paso = M::ErrorArticulo.arg(a.Id).arg(sinEspacios(l.CodigoArticulo), a.Nombre, Formatos::TextoNumeroSimple(q),
                                        Formatos::TextoNumeroSimple(precio), QString());
            FbSentencia &li = e.insertarLinea;
            li.setParametro(QStringLiteral("Albaran"), id);
            li.setParametro(QStringLiteral("Articulo"), a.Id);
            li.setParametro(QStringLiteral("Nombre"), a.Nombre);
            li.setParametro(QStringLiteral("Cantidad"), q);
            li.setParametro(QStringLiteral("Precio"), precio);
            li.setParametro(QStringLiteral("Iva"), iva);
            li.setParametro(QStringLiteral("PorcentajeIva"), porcentaje);
            li.setParametro(QStringLiteral("Descuento"), descuento);
            li.setParametro(QStringLiteral("Coste"), a.PrecioMedioCoste);
            // Type and cause go together: both are set or both are null.
            li.setParametro(QStringLiteral("TipoDevolucion"), e.causaBC.isValid() ? QVariant(QStringLiteral("BC")) : QVariant());
            li.setParametro(QStringLiteral("CausaDevolucion"), e.causaBC);
            li.setParametro(QStringLiteral("Almacen"), IdAlmacen);
            li.abrir();
            if (!li.siguiente())
                throw ErrorCubalia(QStringLiteral("sin línea"));
            // The new line's id is needed by the calculations that follow.
            const int linea = int(li.entero(0));
            li.cerrar();
            paso = M::ErrorCalculoLinea;
            FbSentencia &cl = e.calculoLinea;
            cl.setParametro(QStringLiteral("Linea"), linea);
            cl.setParametro(QStringLiteral("Albaran"), id);
            cl.setParametro(QStringLiteral("Articulo"), a.Id);
            cl.setParametro(QStringLiteral("Cantidad"), q);
            cl.setParametro(QStringLiteral("Precio"), precio);
            cl.setParametro(QStringLiteral("PorcentajeIva"), porcentaje);
            cl.setParametro(QStringLiteral("Descuento"), descuento);
            cl.ejecutar();
            paso = M::ErrorCalculoComision;
            // Read after the line's calculation has run, and passed on to the commission procedure
            // as it comes, null included.
            e.baseComision.setParametro(QStringLiteral("Linea"), linea);
            e.baseComision.abrir();
            const QVariant base = e.baseComision.siguiente() ? e.baseComision.valor(0) : QVariant();
            e.baseComision.cerrar();
            e.calculoComision.setParametro(QStringLiteral("Linea"), linea);
            e.calculoComision.setParametro(QStringLiteral("Albaran"), id);
            e.calculoComision.setParametro(QStringLiteral("Base"), base);
            e.calculoComision.ejecutar();
        }
        // The totals of the note are calculated once, after all its lines have been inserted and
        // calculated.
        paso = M::ErrorCalculoAlbaran;
        e.calculoAlbaran.setParametro(QStringLiteral("Albaran"), id);
        e.calculoAlbaran.ejecutar();
        u.confirmar();
        // Counted after the confirmation, so that a note whose confirmation fails counts as failed
        // and not also as created.
        ++e.resumen.AlbaranesCreados;
        return true;
    } catch (const AbortoSilencioso &) {
        throw;
    } catch (const std::exception &x) {
        // These are the shared statements read inside the try block, and the exception may have
        // left one of them open. The next note uses them again, so they are closed here.
        for (FbSentencia *s : {&e.numeroAlbaran, &e.insertarAlbaran, &e.albaranVenta, &e.existeEnlace, &e.insertarLinea,
                               &e.baseComision})
            s->cerrar();
        // The error block of a line ends with the message; the others
        // carry it after their text.
        Incidencias << paso + textoError(x);
        Incidencias << M::AlbaranNoImportado.arg(derecha(numeroAlbaran), derecha(h.NumeroDocumento));
        ++e.resumen.AlbaranesFallidos;
        return false;
    }
}

// Puts the document's notes that have no invoice yet into one purchase invoice, new or existing,
// and recalculates it. It relies on the notes in the database and not on this run's results, so
// notes left pending by an earlier run are taken too.
void TDatosImportacion::facturarDocumento(Estado &e, const CabeceraMahou &h, const Proveedor &p)
{
    FbConexion &c = m_datos.sesion().BaseDatosTesela8;
    const QString documento = h.NumeroDocumento.left(25);
    const QString doc = derecha(h.NumeroDocumento);
    QString paso = M::AlbaranesGenerados;
    try {
        // Covers everything from the invoice number to the payment dates. On an error the notes
        // created before are not affected, because their own units were already confirmed, and
        // they can be invoiced by a later run.
        UnidadTrabajo u(c);
        FbSentencia existe(c, QStringLiteral("SELECT FIRST 1 IDFACTURASCOMPRA FROM FACTURASCOMPRA WHERE EMPRESA = :Empresa "
                                             "AND PROVEEDOR = :Proveedor AND NUMEROFACTURAPROVEEDOR = :Documento "
                                             "ORDER BY IDFACTURASCOMPRA"));
        existe.setParametro(QStringLiteral("Empresa"), e.empresa);
        existe.setParametro(QStringLiteral("Proveedor"), p.Id);
        existe.setParametro(QStringLiteral("Documento"), documento);
        existe.abrir();
        // Zero stands for no invoice yet, and decides below whether one is created.
        int factura = existe.siguiente() ? int(existe.entero(0)) : 0;
        existe.cerrar();

        QList<QPair<int, int>> pendientes;   // note, series
        FbSentencia notas(c, QStringLiteral("SELECT IDALBARANESCOMPRA, SERIEDOCUMENTO FROM ALBARANESCOMPRA WHERE EMPRESA = :Empresa "
                                            "AND PROVEEDOR = :Proveedor AND REFERENCIAALBARAN = :Documento "
                                            "AND FACTURACOMPRA IS NULL ORDER BY IDALBARANESCOMPRA"));
        notas.setParametro(QStringLiteral("Empresa"), e.empresa);
        notas.setParametro(QStringLiteral("Proveedor"), p.Id);
        notas.setParametro(QStringLiteral("Documento"), documento);
        notas.abrir();
        while (notas.siguiente())
            pendientes << qMakePair(int(notas.entero(0)), int(notas.entero(1)));
        // The list is complete before any update: facturar changes the notes this query selects,
        // so they are not modified while the cursor is open.
        notas.cerrar();
        // An invoice already complete is left as the host keeps it.
        if (pendientes.isEmpty())
            return;

        const bool nueva = factura == 0;
        if (nueva) {
            FbSentencia serie(c, QStringLiteral("SELECT SERIEFACTURAOFICIAL FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = :Serie"));
            serie.setParametro(QStringLiteral("Serie"), pendientes.first().second);
            // The invoice's series comes from the series of the first pending note, the one with
            // the lowest id, and not from IdSerie directly.
            serie.abrir();
            const QVariant serieFactura = serie.siguiente() ? serie.valor(0) : QVariant();
            serie.cerrar();
            paso = M::ErrorNumeroFactura;
            FbSentencia numero(c, QStringLiteral("SELECT NUMERO FROM PROBTENERNUMEROSERIEFACTCOMPRA(:Empresa, :Serie, 1)"));
            numero.setParametro(QStringLiteral("Empresa"), e.empresa);
            numero.setParametro(QStringLiteral("Serie"), serieFactura);
            numero.abrir();
            // An invoice without a number must not be inserted; the text thrown here follows the
            // step's message in the incident.
            if (!numero.siguiente() || numero.esNulo(0))
                throw ErrorCubalia(QStringLiteral("sin número"));
            const int n = int(numero.entero(0));
            numero.cerrar();
            paso = M::ErrorInsertarFactura;
            const QDateTime ahora = Reloj::ahora();
            FbSentencia ins(c, QStringLiteral(
                "SELECT IDFACTURACOMPRA FROM PRINSERTARFACTURASCOMPRA(:Usuario, :Empresa, :Serie, :Numero, :Fecha, :Proveedor, "
                ":Banco, :FormaPago, :Cartera, :RegimenIva, :Nombre, :Razon, :Direccion, :Localidad, :Provincia, :CodigoPostal, "
                ":Nif, :Moneda, 1, 0, 1, 0, 'A', :Referencia, :Documento, :Ahora, :Ahora)"));
            ins.setParametro(QStringLiteral("Usuario"), e.usuario);
            ins.setParametro(QStringLiteral("Empresa"), e.empresa);
            ins.setParametro(QStringLiteral("Serie"), serieFactura);
            ins.setParametro(QStringLiteral("Numero"), n);
            ins.setParametro(QStringLiteral("Fecha"), QDateTime(h.FechaDocumento, QTime(0, 0)));
            fijarProveedor(ins, p, 35);
            ins.setParametro(QStringLiteral("Banco"), p.Banco);
            ins.setParametro(QStringLiteral("Moneda"), e.moneda);
            // The invoice's reference is the description of the charge or credit cause; the
            // document number goes in its own parameter, the one the search at the top of this
            // method depends on.
            ins.setParametro(QStringLiteral("Referencia"), h.DescripcionCausaAbonoCargo.left(25));
            ins.setParametro(QStringLiteral("Documento"), documento);
            ins.setParametro(QStringLiteral("Ahora"), ahora);
            ins.abrir();
            if (!ins.siguiente())
                throw ErrorCubalia(QStringLiteral("sin factura"));
            factura = int(ins.entero(0));
            ins.cerrar();
        }
        paso = M::ErrorFacturarAlbaran.arg(doc);
        FbSentencia facturar(c, QStringLiteral("EXECUTE PROCEDURE PRFACTURARALBARANCOMPRA(:Albaran, :Factura)"));
        // Runs for new and existing invoices alike. With two notes already invoiced and a third
        // imported now, just the third is added here, and the steps below then recalculate the
        // whole invoice.
        for (const auto &a : pendientes) {
            facturar.setParametro(QStringLiteral("Albaran"), a.first);
            facturar.setParametro(QStringLiteral("Factura"), factura);
            facturar.ejecutar();
        }
        // Runs one statement for the invoice and records its error text first. The statements take
        // different parameters, so each one is bound only if the text contains it.
        auto ejecutar = [&](const QString &sql, const QString &error) {
            paso = error;
            FbSentencia s(c, sql);
            s.setParametro(QStringLiteral("Factura"), factura);
            if (s.tieneParametro(QStringLiteral("RegimenIva")))
                s.setParametro(QStringLiteral("RegimenIva"), p.RegimenIva);
            if (s.tieneParametro(QStringLiteral("FormaPago")))
                s.setParametro(QStringLiteral("FormaPago"), p.FormaPago);
            if (s.tieneParametro(QStringLiteral("Vencimiento")))
                s.setParametro(QStringLiteral("Vencimiento"), QDateTime(h.FechaVencimiento, QTime(0, 0)));
            s.ejecutar();
        };
        ejecutar(QStringLiteral("EXECUTE PROCEDURE PRGENERARFACTURACOMPRA(:Factura, :RegimenIva, :FormaPago)"), M::ErrorGenerarFactura.arg(doc));
        ejecutar(QStringLiteral("EXECUTE PROCEDURE PRCALCULOFACTURACOMPRA(:Factura)"), M::ErrorCalcularFactura.arg(doc));
        ejecutar(QStringLiteral("EXECUTE PROCEDURE PRGENERARPREVISIONESPAGO(:Factura)"), M::ErrorPrevisiones.arg(doc));
        // Comes after the procedures so that it sets the date on the rows they leave: all payment
        // forecasts of the invoice get the due date of the header.
        ejecutar(QStringLiteral("UPDATE PREVISIONESPAGO SET FECHA = :Vencimiento WHERE FACTURACOMPRA = :Factura"), M::ErrorFechasPrevisiones);
        u.confirmar();
        // The conditional chooses which counter to increment, after the confirmation, so a failed
        // invoice is in neither.
        ++(nueva ? e.resumen.FacturasCreadas : e.resumen.FacturasRecalculadas);
    } catch (const AbortoSilencioso &) {
        throw;
    } catch (const std::exception &x) {
        // Closing cursors is not needed here as it is in importarAlbaran: these statements are
        // local and end with the block.
        Incidencias << paso + textoError(x);
    }
}

void TDatosImportacion::escribirIncidencias()
{
    // The folder may not exist on a first run, and the file could not be created without it.
    QDir().mkpath(CarpetaIncidencias);
    // The preview's warnings go first, so the file tells the whole story.
    QStringList todo;
    for (const QString &a : Advertencias)
        todo << M::PrefijoAdvertencia + a;
    // The incidents follow in the order in which they happened, one per line with Windows line
    // ends. Importar calls this when at least one of the two lists has something in it, so the
    // file is not written empty.
    todo << Incidencias;
    EscribirFicheroLog(FicheroIncidencias(), todo.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
