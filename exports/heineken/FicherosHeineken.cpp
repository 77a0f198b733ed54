/*
 * Runs each Heineken query and writes its rows as fixed-width records, one file per query. The
 * sales export writes two files and hands them to EmpaquetadoHek; the on-behalf export first takes
 * a shipment number and then writes three files that share it. The small helpers turn a column
 * into text, number, flag or date, so null handling is the same in both exports. The calls that
 * build a record give widths but no positions, so their order is the layout and must not change.
 */
#include "exports/heineken/FicherosHeineken.h"
#include "db/FbCliente.h"
#include "exports/heineken/DatosHeineken.h"
#include "exports/heineken/EmpaquetadoHek.h"
#include "files/FicheroExportacion.h"

namespace FicherosHeineken {
namespace {
const QChar kCero = QLatin1Char('0');

// Right-aligns the value in its width and fills with zeros on the left: "42" in a width of 8
// becomes "00000042". An empty value, as texto gives for null, becomes all zeros.
RegistroTexto &ceros(RegistroTexto &r, const QString &campo, const QString &v, int ancho)
{
    return r.Fijo(campo, v, ancho, kCero, AlineacionCampo::Derecha);
}
QString texto(FbSentencia &q, const QString &col)
{
    const QVariant v = q.valor(col);
    return v.isNull() ? QString() : v.toString().trimmed();
}
// Null counts as 0, so a missing amount is written as zeros and takes the branch for non-negative
// values.
double doble(FbSentencia &q, const QString &col)
{
    const QVariant v = q.valor(col);
    return v.isNull() ? 0.0 : v.toDouble();
}
// A null column gives "0", because toInt() of a null variant is 0.
QString bandera(FbSentencia &q, const QString &col)
{
    return QString::number(q.valor(col).toInt());
}
QString fecha(const QVariant &v)
{
    return FormateadorExportacion::Fecha(v.toDateTime(), FormaFecha::Compacta);
}
// Integer part without sign (12 zeros) and the first three decimals.
void cantidad(RegistroTexto &r, double v)
{
    const FormateadorExportacion::Piezas p = FormateadorExportacion::PiezasNumero(v, 3);
    ceros(r, QStringLiteral("CANTIDAD"), p.Entera, 12).Fijo(QStringLiteral("DECIMALES"), p.Decimales, 3);
}
}

// The result starts the names of both .dat files and of the archive, so the three always match for
// one distributor code.
QString Cinco(const QString &conces)
{
    return NombresFicheros::Ultimos(conces.trimmed(), 5);
}

// Each file has its own block, so its query and its file object are gone before the next step
// starts. A name enters escritos after Confirmar(), and packing comes last; an exception in either
// file means that nothing is packed.
ResultadoEscritura EscribirVentas(FbConexion &c, const PeticionHeineken &p, const QString &carpeta)
{
    const QString cinco = Cinco(p.Conces);
    QStringList escritos;
    {
        FbSentencia q(c, DatosHeineken::SqlVentas(p.Distinta));
        DatosHeineken::FijarParametros(q, p.IdFabricante, p.Periodo, p.Serie);
        // SqlVentas has this parameter besides those set by FijarParametros, so it must be given
        // before abrir().
        q.setParametro(QStringLiteral("REGALOS"), p.PromocionesARegalos ? 1 : 0);
        q.abrir();
        FicheroExportacion x(carpeta, cinco + QStringLiteral("Ventas.dat"));
        // Pairs of a one-character flag column and its value column, written in this order.
        // Quantities take three decimals in 15 characters, so 12.5 becomes "000000000012500"; the
        // amounts below take two decimals in 13, so 3.20 becomes "0000000000320".
        static const char *const cantidades[][2] = {
            {"SCVENTA", "CVENTA"}, {"SCDEVO", "CDEVO"}, {"SCPROMO", "CPROMO"}, {"SCREGALO", "CREGALO"}};
        static const char *const importes[][2] = {{"SIMVENTA", "IMVENTA"}, {"SIMDEVO", "IMDEVO"}, {"SIMPROMO", "IMPROMO"},
                                                  {"SIMREGALO", "IMREGALO"}, {"SIMBONIFI", "IMBONIFI"}};
        while (q.siguiente()) {
            RegistroTexto &r = x.Registro();
            ceros(r, QStringLiteral("CONCES"), texto(q, QStringLiteral("CONCES")), 10);
            ceros(r, QStringLiteral("ANYO"), texto(q, QStringLiteral("ANYO")), 4);
            ceros(r, QStringLiteral("MES"), texto(q, QStringLiteral("MES")), 2);
            r.Texto(QStringLiteral("GESTOR"), texto(q, QStringLiteral("GESTOR")) == QLatin1String("S") ? QStringLiteral("3") : QStringLiteral("0"));
            ceros(r, QStringLiteral("DELGACLI"), texto(q, QStringLiteral("DELGACLI")), 2);
            ceros(r, QStringLiteral("CODIGOCLIENTE"), texto(q, QStringLiteral("CODIGOCLIENTE")), 8);
            ceros(r, QStringLiteral("CLIENTEGCC"), texto(q, QStringLiteral("CLIENTEGCC")), 10);
            r.Fijo(QStringLiteral("MONEDA"), texto(q, QStringLiteral("MONEDA")), 3);
            ceros(r, QStringLiteral("PARTNUMBER"), texto(q, QStringLiteral("PARTNUMBER")), 18);
            for (const auto &par : cantidades) {
                r.Fijo(QLatin1String(par[0]), bandera(q, QLatin1String(par[0])), 1);
                ceros(r, QLatin1String(par[1]), FormateadorExportacion::SinSeparador(doble(q, QLatin1String(par[1])), 3), 15);
            }
            for (const auto &par : importes) {
                r.Fijo(QLatin1String(par[0]), bandera(q, QLatin1String(par[0])), 1);
                ceros(r, QLatin1String(par[1]), FormateadorExportacion::SinSeparador(doble(q, QLatin1String(par[1])), 2), 13);
            }
            // The query gives no flag column for this amount, so the flag is worked out here. The
            // minus sign is then replaced by a zero: -12.50 gives flag "1" and the digits
            // "0000000001250". Left in, the sign would end up among the filling zeros.
            const double rappel = doble(q, QStringLiteral("IMPRAPDEV"));
            r.Texto(QStringLiteral("SIMRAPDEV"), rappel < 0 ? QStringLiteral("1") : QStringLiteral("0"));
            ceros(r, QStringLiteral("IMPRAPDEV"), FormateadorExportacion::SinSeparador(rappel, 2).replace(QLatin1Char('-'), kCero), 13);
            ceros(r, QStringLiteral("DIATRANSM"), texto(q, QStringLiteral("DIATRANSM")), 2);
            x.EscribirRegistro();
        }
        x.Confirmar();
        escritos << x.Nombre();
    }
    {
        FbSentencia q(c, DatosHeineken::SqlClientes(p.Distinta));
        DatosHeineken::FijarParametros(q, p.IdFabricante, p.Periodo, p.Serie);
        q.abrir();
        FicheroExportacion x(carpeta, cinco + QStringLiteral("Clientes.dat"));
        // Constant filler, the same for every customer, so it is built once before the loop: eight
        // groups of 11 characters and one of 6, 94 in all.
        QString bloque;
        for (int i = 0; i < 8; ++i)
            bloque += QStringLiteral("  000000000");
        bloque += QStringLiteral("  0000");
        while (q.siguiente()) {
            // One test decides both GESTOR ("3" or "0") and NACIONAL ("1" or "0"), so the two
            // fields of a record cannot contradict each other.
            const bool gestor = texto(q, QStringLiteral("GESTOR")) == QLatin1String("S");
            const QString cliente = texto(q, QStringLiteral("CLIENTE"));
            RegistroTexto &r = x.Registro();
            ceros(r, QStringLiteral("CONCES"), texto(q, QStringLiteral("CONCES")).left(10), 10);
            r.Fijo(QStringLiteral("FECHAALTA"), fecha(q.valor(QStringLiteral("FECHAALTA"))), 8);
            r.Texto(QStringLiteral("GESTOR"), gestor ? QStringLiteral("3") : QStringLiteral("0"));
            ceros(r, QStringLiteral("DELEGACION"), texto(q, QStringLiteral("DELEGACION")), 2);
            ceros(r, QStringLiteral("CLIENTE"), cliente, 8);
            r.Cortado(QStringLiteral("CIF"), texto(q, QStringLiteral("CIF")), 9);
            ceros(r, QStringLiteral("TIPOESTAB"), texto(q, QStringLiteral("TIPOESTAB")), 2);
            r.Cortado(QStringLiteral("NOMBRE"), texto(q, QStringLiteral("NOMBRE")), 30)
                .Fijo(QStringLiteral("RAZONSO"), texto(q, QStringLiteral("RAZONSO")), 30)
                .Fijo(QStringLiteral("DIRECCION"), texto(q, QStringLiteral("DIRECCION")), 30);
            ceros(r, QStringLiteral("CODPOST"), texto(q, QStringLiteral("CODPOST")), 5);
            r.Fijo(QStringLiteral("POBLACION"), texto(q, QStringLiteral("POBLACION")), 20)
                .Texto(QStringLiteral("CEROS"), QStringLiteral("00000000"));
            // Phone and fax are cut to their first nine characters before filling, so a longer
            // number loses its end and a missing one is written as nine zeros.
            ceros(r, QStringLiteral("TELEFONO"), texto(q, QStringLiteral("TELEFONO")).left(9), 9);
            ceros(r, QStringLiteral("FAX"), texto(q, QStringLiteral("FAX")).left(9), 9);
            r.Fijo(QStringLiteral("SITUACION"), texto(q, QStringLiteral("SITUACION")), 1)
                .Texto(QStringLiteral("BLANCO"), QStringLiteral(" "))
                .Texto(QStringLiteral("NACIONAL"), gestor ? QStringLiteral("1") : QStringLiteral("0"))
                .Texto(QStringLiteral("BLOQUE"), bloque)
                .Fijo(QStringLiteral("CODIGOAGENTE"), texto(q, QStringLiteral("CODIGOAGENTE")), 10)
                .Cortado(QStringLiteral("NOMBREAGENTE"), texto(q, QStringLiteral("NOMBREAGENTE")), 30)
                .Texto(QStringLiteral("BLANCOS"), QString(40, QLatin1Char(' ')));
            // The same customer code as in CLIENTE above, this time ten characters wide instead of
            // eight.
            ceros(r, QStringLiteral("CLIENTE10"), cliente, 10);
            r.Fijo(QStringLiteral("TIPORE"), texto(q, QStringLiteral("TIPORE")).left(1), 1);
            x.EscribirRegistro();
        }
        x.Confirmar();
        escritos << x.Nombre();
    }
    ResultadoEscritura r;
    // The options are read at each export. The packer gets the whole trimmed distributor code
    // beside the five characters, and escritos holds bare names that are looked up in carpeta.
    r.Ficheros << EmpaquetadoHek::Empaquetar(carpeta, cinco, p.Conces.trimmed(), escritos, EmpaquetadoHek::LeerOpciones());
    return r;
}

// Series "A", number 1234 and S "07" give "A" + "123" + "07", filled to "00A12307"; number 7 gives
// "00A00707". The parts add up to at most 3 + 3 + 2 characters as long as s has no more than two,
// which EscribirTerceros ensures. rightJustified fills but does not cut, so a longer s would
// exceed the eight.
QString NumeroAlbaranTerceros(const QString &serie, qint64 numero, const QString &s)
{
    const QString n = serie.trimmed().left(3) + QString::number(numero).left(3).rightJustified(3, kCero) + s;
    return n.rightJustified(8, kCero);
}

ResultadoEscritura EscribirTerceros(FbConexion &c, const PeticionTerceros &p, const QString &carpeta)
{
    const QString s = p.SerieConcesionario.trimmed().left(2);
    const QString cc = NombresFicheros::Primeros(p.Conces.trimmed(), 10).rightJustified(10, kCero);
    const QString hoy = FormateadorExportacion::Fecha(p.Hoy, FormaFecha::Compacta);
    // The number is committed before the first query runs. If a later step throws, that number
    // stays used and the next export takes the following one.
    const int envio = DatosHeineken::SiguienteEnvio(c, p.IdOperador);
    // Shipment 42 with S "07" becomes "00004207". Both ALBAT_01 and ALBAT_00 carry this value, so
    // it is built once and shared.
    const QString ns = QString::number(envio).rightJustified(6, kCero) + s;
    ResultadoEscritura res;
    {
        FbSentencia q(c, DatosHeineken::SqlTercerosProductos());
        DatosHeineken::FijarParametros(q, p.IdFabricante, p.Periodo, p.Serie);
        q.abrir();
        FicheroExportacion x(carpeta, QStringLiteral("ALBAT_01.dat"));
        while (q.siguiente()) {
            // The quantity's sign is expressed through TIPO, because cantidad drops it: -2.5 is
            // written as "D0", "000000000002" and "500". A zero quantity goes with the positive
            // ones.
            const double cant = doble(q, QStringLiteral("CANTIDAD"));
            RegistroTexto &r = x.Registro();
            r.Fijo(QStringLiteral("ENVIO"), ns, 8).Texto(QStringLiteral("CONCES"), cc)
                .Fijo(QStringLiteral("FECHAALBARAN"), fecha(q.valor(QStringLiteral("FECHAALBARAN"))), 8)
                .Texto(QStringLiteral("HOY"), hoy);
            ceros(r, QStringLiteral("PARTNUMBER"), texto(q, QStringLiteral("PARTNUMBER")), 18)
                .Texto(QStringLiteral("TIPO"), cant < 0 ? QStringLiteral("D0") : QStringLiteral("V1"));
            cantidad(r, cant);
            r.Texto(QStringLiteral("BLANCOS"), QString(35, QLatin1Char(' ')));
            x.EscribirRegistro();
        }
        x.Confirmar();
        res.Anadir(x);
    }
    {
        FbSentencia q(c, DatosHeineken::SqlTercerosLineas());
        DatosHeineken::FijarParametros(q, p.IdFabricante, p.Periodo, p.Serie);
        q.abrir();
        FicheroExportacion x(carpeta, QStringLiteral("ALBAT_02.dat"));
        while (q.siguiente()) {
            // The type codes here are "D1" and "V0", not the "D0" and "V1" of ALBAT_01, so the two
            // loops cannot share one pair.
            const double cant = doble(q, QStringLiteral("CANTIDAD"));
            RegistroTexto &r = x.Registro();
            // ALBAT_00 builds the note number with the same function and the same s, which is what
            // lets a line be matched to its note; change both or neither.
            r.Fijo(QStringLiteral("N"), NumeroAlbaranTerceros(texto(q, QStringLiteral("SERIE")), q.valor(QStringLiteral("NUMERO")).toLongLong(), s), 8);
            ceros(r, QStringLiteral("CODIGO_CLIENTE_OFICIAL_HNK"), texto(q, QStringLiteral("CODIGO_CLIENTE_OFICIAL_HNK")), 10)
                .Fijo(QStringLiteral("FECHAALBARAN"), fecha(q.valor(QStringLiteral("FECHAALBARAN"))), 8)
                .Texto(QStringLiteral("HOY"), hoy);
            ceros(r, QStringLiteral("PARTNUMBER"), texto(q, QStringLiteral("PARTNUMBER")), 18)
                .Texto(QStringLiteral("TIPO"), cant < 0 ? QStringLiteral("D1") : QStringLiteral("V0"));
            cantidad(r, cant);
            r.Texto(QStringLiteral("BLANCOS"), QString(35, QLatin1Char(' ')));
            x.EscribirRegistro();
        }
        x.Confirmar();
        res.Anadir(x);
    }
    FbSentencia q(c, DatosHeineken::SqlTercerosAlbaranes());
    DatosHeineken::FijarParametros(q, p.IdFabricante, p.Periodo, p.Serie);
    q.abrir();
    // This file is named 00 but written last, so it exists under its final content only after the
    // other two have been confirmed. The distributor code appears twice in each record, as CONCES
    // and CONCES2.
    FicheroExportacion x(carpeta, QStringLiteral("ALBAT_00.dat"));
    while (q.siguiente()) {
        RegistroTexto &r = x.Registro();
        r.Fijo(QStringLiteral("FECHAALBARAN"), fecha(q.valor(QStringLiteral("FECHAALBARAN"))), 8)
            .Texto(QStringLiteral("HOY"), hoy)
            .Fijo(QStringLiteral("ENVIO"), ns, 8)
            .Texto(QStringLiteral("CONCES"), cc)
            .Fijo(QStringLiteral("N"), NumeroAlbaranTerceros(texto(q, QStringLiteral("SERIE")), q.valor(QStringLiteral("NUMERO")).toLongLong(), s), 8);
        ceros(r, QStringLiteral("CODIGO_CLIENTE_OFICIAL_HNK"), texto(q, QStringLiteral("CODIGO_CLIENTE_OFICIAL_HNK")), 10)
            .Texto(QStringLiteral("TRES"), QStringLiteral("3"))
            .Texto(QStringLiteral("CONCES2"), cc);
        x.EscribirRegistro();
    }
    x.Confirmar();
    res.Anadir(x);
    return res;
}
}
