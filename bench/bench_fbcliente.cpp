// Fetch and insert speed of the database layer against the bare Firebird
// client API on the same database.
//   bench_fbcliente DATABASE [rows]
// DATABASE is a stand-in database (cubalia-host create-db ... --scale medium).
// Prints one line per measure: sizes, both times, the ratio and peak memory.
#include "bench/MedidasBench.h"
#include "db/FbCliente.h"
#include "bench/EjecucionDesatendida.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace Firebird;

namespace {



// What a careful program does with the bare API: read every column of every
// row into a native value.
struct Bare {
    // Declared before st because members are initialised in this order and st takes its status
    // object from m. The throwing wrapper turns each failed call into an exception, which is why
    // the calls below check no status.
    IMaster *m = fb_get_master_interface();
    ThrowStatusWrapper st{m->getStatus()};
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;

    // Attaches and starts the one transaction that leer and insertar share. Construction therefore
    // belongs to the measured time wherever a Bare is created inside a timed block.
    explicit Bare(const QByteArray &ruta)
    {
        IXpbBuilder *dpb = m->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "ISO8859_1");
        // Under dialect 1 a DATE column carries a time as well and arrives as SQL_TIMESTAMP, the
        // form that both leer and insertar handle.
        dpb->insertInt(&st, isc_dpb_sql_dialect, 1);
        IProvider *p = m->getDispatcher();
        att = p->attachDatabase(&st, ruta.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        p->release();
        dpb->dispose();
        // Read committed with record versions lets this transaction see what the other connection
        // has already committed, such as the emptied table before an insert round. With nowait, a
        // lock conflict fails at once instead of stalling the measurement.
        IXpbBuilder *tpb = m->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_nowait);
        tra = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
    }
    // Commits before detaching, since the transaction belongs to the attachment; a successful
    // commit or detach also releases its interface, so no release() follows. The status goes last
    // because both calls use it. Rows from insertar become permanent here, not earlier.
    ~Bare()
    {
        tra->commit(&st);
        att->detach(&st);
        st.dispose();
    }

    // Runs a statement without parameters and returns its number of rows. Each row is fetched into
    // one message buffer, whose layout is looked up once before the loop so that the loop itself
    // makes no metadata calls.
    long long leer(const QByteArray &sql)
    {
        IStatement *s = att->prepare(&st, tra, 0, sql.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *meta = s->getOutputMetadata(&st);
        const unsigned n = meta->getCount(&st);
        std::vector<unsigned char> buf(meta->getMessageLength(&st));
        std::vector<unsigned> tipo(n), off(n), nul(n), len(n);
        for (unsigned i = 0; i < n; ++i) {
            // The lowest bit of a Firebird type code only says that the column may be null.
            // Clearing it lets one case serve both forms: 449 and 448 both become SQL_VARYING.
            tipo[i] = meta->getType(&st, i) & ~1u;
            off[i] = meta->getOffset(&st, i);
            nul[i] = meta->getNullOffset(&st, i);
            len[i] = meta->getLength(&st, i);
        }
        IResultSet *rs = s->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        long long filas = 0;
        double suma = 0;
        std::string texto;
        while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
            ++filas;
            for (unsigned i = 0; i < n; ++i) {
                // A nonzero indicator means null; the data bytes then hold no value and must not
                // be read.
                if (*reinterpret_cast<short *>(&buf[nul[i]]))
                    continue;
                const unsigned char *d = &buf[off[i]];
                switch (tipo[i]) {
                // A varying text starts with a two-byte length, followed by that many bytes and no
                // terminator. memcpy is used here and below because the offset gives no typed
                // object to read directly.
                case SQL_VARYING: {
                    unsigned short l;
                    std::memcpy(&l, d, 2);
                    texto.assign(reinterpret_cast<const char *>(d + 2), l);
                    break;
                }
                // Fixed-width text has no length prefix: the full declared length is copied,
                // padding included.
                case SQL_TEXT: texto.assign(reinterpret_cast<const char *>(d), len[i]); break;
                case SQL_DOUBLE: { double x; std::memcpy(&x, d, 8); suma += x; break; }
                case SQL_LONG: { int x; std::memcpy(&x, d, 4); suma += x; break; }
                case SQL_SHORT: { short x; std::memcpy(&x, d, 2); suma += x; break; }
                case SQL_INT64: { long long x; std::memcpy(&x, d, 8); suma += double(x); break; }
                case SQL_TIMESTAMP: { ISC_TIMESTAMP x; std::memcpy(&x, d, 8); suma += x.timestamp_date; break; }
                // Other types, blobs among them, are passed over without being read.
                default: break;
                }
            }
        }
        rs->close(&st);
        meta->release();
        s->free(&st);
        // The test on the sum makes the numeric reads count towards the result, so the optimiser
        // cannot drop them. Ordinary data never gets near -1e300, and the plain row count is
        // returned.
        return filas + (suma < -1e300 ? 1 : 0);
    }

    // Inserts rows numbered from 0 with one prepared statement and one reused buffer. The offsets
    // come from the metadata, but the sizes copied are fixed, so they must match the table made in
    // main: two 4-byte integers, two doubles, a timestamp and a varying text.
    void insertar(int filas)
    {
        const char *sql = "INSERT INTO BENCH_INSERCION_DIRECTA VALUES (?, ?, ?, ?, ?, ?)";
        IStatement *s = att->prepare(&st, tra, 0, sql, 1, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *meta = s->getInputMetadata(&st);
        std::vector<unsigned char> buf(meta->getMessageLength(&st));
        unsigned off[6], nul[6];
        // Null indicators are cleared once; nothing in the row loop touches them again, so every
        // column stays non-null.
        for (unsigned i = 0; i < 6; ++i) {
            off[i] = meta->getOffset(&st, i);
            nul[i] = meta->getNullOffset(&st, i);
            *reinterpret_cast<short *>(&buf[nul[i]]) = 0;
        }
        for (int f = 0; f < filas; ++f) {
            const int id = f;
            std::memcpy(&buf[off[0]], &id, 4);
            // Article numbers repeat every 1,500 rows: row 1501 gets article 1, quantity 750.5 and
            // amount 1876.25, the same figures that the other side binds.
            const int art = f % 1500;
            std::memcpy(&buf[off[1]], &art, 4);
            const double cant = f * 0.5, imp = f * 1.25;
            std::memcpy(&buf[off[2]], &cant, 8);
            std::memcpy(&buf[off[3]], &imp, 8);
            ISC_TIMESTAMP ts{ISC_DATE(60000 + f % 700), 0};
            std::memcpy(&buf[off[4]], &ts, 8);
            char txt[40];
            // The number of bytes written becomes the length prefix of the varying column; at most
            // 39 fit in txt, within its 40.
            const unsigned short l = static_cast<unsigned short>(std::snprintf(txt, sizeof txt, "Línea %d", f));
            std::memcpy(&buf[off[5]], &l, 2);
            std::memcpy(&buf[off[5] + 2], txt, l);
            s->execute(&st, tra, meta, buf.data(), nullptr, nullptr);
        }
        meta->release();
        s->free(&st);
    }
};


}

// Measures reading first, then inserting, and removes its two tables at the end. Times are
// wall-clock seconds for a whole operation, not per row.
int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_fbcliente BASEDATOS [filas]\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    const int filas = argc > 2 ? std::atoi(argv[2]) : 200000;
    const int inserciones = 50000;

    FbConexion c;
    c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
    const QString sql = MedidasBench::consultaLineasAlbaran(c, filas);
    // Each side writes into a table of its own, made beforehand alike.
    for (const char *t : {"BENCH_INSERCION", "BENCH_INSERCION_DIRECTA"}) {
        // RECREATE replaces a table left by an interrupted run. The commit after it makes the
        // table visible to the separate attachments that Bare opens.
        c.ejecutar(QStringLiteral("RECREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, ARTICULO INTEGER, "
                                  "CANTIDAD DOUBLE PRECISION, IMPORTE NUMERIC(15,2), FECHA DATE, DESCRIPCION VARCHAR(40))")
                       .arg(QLatin1String(t)));
        c.commitRetaining();
    }

    // A first pass warms the page cache for both sides alike.
    { Bare b(QFile::encodeName(ruta)); b.leer(sql.toLatin1()); }

    // Each measure is taken three times, alternating the sides, and the best
    // of each is kept: the machine may be busy with other work.
    constexpr int kRondas = 3;
    long long leidasCapa = 0, leidasBare = 0;
    int columnas = 0;
    // The starting value is larger than any real measure, so the first round always replaces it.
    double tCapa = 1e9, tBare = 1e9;
    for (int r = 0; r < kRondas; ++r) {
        tCapa = std::min(tCapa, MedidasBench::segundos([&] {
            FbSentencia q(c, sql);
            q.abrir();
            columnas = q.numColumnas();
            QVariant v;
            // Reset in each round, so the figure printed is the rows of one round and not the sum
            // of three.
            leidasCapa = 0;
            while (q.siguiente()) {
                ++leidasCapa;
                // Asking for every value makes the layer convert each column, the counterpart of
                // the copying done in Bare::leer.
                for (int i = 0; i < columnas; ++i)
                    v = q.valor(i);
            }
        }));
        // Attaching, committing and detaching fall inside this time, because b is created and
        // destroyed within the block; the layer's side uses a connection that is already open.
        tBare = std::min(tBare, MedidasBench::segundos([&] {
            Bare b(QFile::encodeName(ruta));
            leidasBare = b.leer(sql.toLatin1());
        }));
    }
    std::printf("lectura: %lld filas x %d columnas; capa %.3f s, API directa %.3f s, razón %.2f; pico %ld KB\n",
                leidasCapa, columnas, tCapa, tBare, tCapa / tBare, MedidasBench::picoMemoriaKb());

    double tInsCapa = 1e9, tInsBare = 1e9;
    for (int r = 0; r < kRondas; ++r) {
        // Both tables are emptied and committed before each round. The ids start at 0 again every
        // time, so rows left from the previous round would break the primary key.
        for (const char *t : {"BENCH_INSERCION", "BENCH_INSERCION_DIRECTA"}) {
            c.ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            c.commitRetaining();
        }
        tInsCapa = std::min(tInsCapa, MedidasBench::segundos([&] {
            // Prepared once and executed for every row; the positions 0 to 5 bound below follow
            // the order of the names in VALUES.
            FbSentencia ins(c, QStringLiteral("INSERT INTO BENCH_INSERCION VALUES (:ID, :ARTICULO, :CANTIDAD, :IMPORTE, :FECHA, :DESCRIPCION)"));
            const QDate base(2025, 1, 1);
            for (int f = 0; f < inserciones; ++f) {
                ins.setParametro(0, f);
                ins.setParametro(1, f % 1500);
                ins.setParametro(2, f * 0.5);
                ins.setParametro(3, f * 1.25);
                ins.setParametro(4, base.addDays(f % 700).startOfDay());
                ins.setParametro(5, QStringLiteral("Línea %1").arg(f));
                ins.ejecutar();
            }
            // The commit is timed here because the other side's commit, in the destructor of Bare,
            // is timed too.
            c.commitRetaining();
        }));
        tInsBare = std::min(tInsBare, MedidasBench::segundos([&] {
            Bare b(QFile::encodeName(ruta));
            b.insertar(inserciones);
        }));
    }
    c.commit();
    c.desconectar();
    std::printf("inserción: %d filas preparadas en una transacción; capa %.3f s, API directa %.3f s, razón %.2f; pico %ld KB\n",
                inserciones, tInsCapa, tInsBare, tInsCapa / tInsBare, MedidasBench::picoMemoriaKb());
    // The tables are dropped from a fresh connection, after the measuring one has committed and
    // closed and so no longer holds them in use.
    FbConexion limpia;
    limpia.conectar(ruta, QStringLiteral("SYSDBA"), QString());
    limpia.ejecutar(QStringLiteral("DROP TABLE BENCH_INSERCION"));
    limpia.commitRetaining();
    limpia.ejecutar(QStringLiteral("DROP TABLE BENCH_INSERCION_DIRECTA"));
    limpia.commit();
    return 0;
}
