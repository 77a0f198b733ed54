// The export toolkit writing a large fixed-width file against the plainest
// way to write the same bytes: each field padded with QString's own
// justification, the line turned into Latin-1 and written with QFile.
//
//   bench_operadores [registros]        (default 1,000,000 records of 20 fields)
//
// Prints one line: records, bytes, both times, their ratio, peak memory.
// Both files must come out identical.
#include "bench/MedidasBench.h"
#include "files/FicheroExportacion.h"
#include "files/FormateadorExportacion.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kCampos = 20;
const int kAnchos[kCampos] = {10, 8, 30, 8, 6, 5, 10, 12, 4, 15, 3, 9, 20, 7, 7, 10, 2, 25, 6, 8};

// The values of one record: codes, names with accents and the euro sign,
// dates, numbers in the files' notation.
void valores(int i, QString (&v)[kCampos], const FormateadorExportacion &f)
{
    v[0] = QStringLiteral("0008800123");
    v[1] = QString::number(i % 99991);
    v[2] = QStringLiteral("Bar Ñandú nº %1 €").arg(i % 977);
    v[3] = QStringLiteral("20261130");
    v[4] = QString::number(i % 1000);
    v[5] = f.PiezasNumero(i * 0.01, 5).Decimales;
    v[6] = f.SinSeparador(i * 1.05, 2);
    v[7] = QStringLiteral("ART%1").arg(i % 4999);
    v[8] = QStringLiteral("CAJ");
    v[9] = QStringLiteral("Valladolid");
    v[10] = QString::number(i % 7);
    v[11] = QStringLiteral("B12345678");
    v[12] = QStringLiteral("C/ Mayor %1").arg(i % 300);
    v[13] = QStringLiteral("47001");
    v[14] = QString::number(i % 50);
    v[15] = f.Texto(i * 0.5);
    v[16] = QStringLiteral("S");
    v[17] = QStringLiteral("Cervezas");
    v[18] = QString::number(i % 100000);
    v[19] = QStringLiteral("01112026");
}

QByteArray resumen(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    return h.result().toHex();
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    const int registros = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    const FormateadorExportacion formato(QLatin1Char(','));
    QString v[kCampos];
    static const QString nombres[kCampos] = {
        QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"),
        QStringLiteral("C5"), QStringLiteral("C6"), QStringLiteral("C7"), QStringLiteral("C8"), QStringLiteral("C9"),
        QStringLiteral("C10"), QStringLiteral("C11"), QStringLiteral("C12"), QStringLiteral("C13"), QStringLiteral("C14"),
        QStringLiteral("C15"), QStringLiteral("C16"), QStringLiteral("C17"), QStringLiteral("C18"), QStringLiteral("C19")};

    // The values are made alike on both sides and their cost is in both.
    const double tKit = MedidasBench::segundos([&] {
        FicheroExportacion f(dir.path(), QStringLiteral("KIT.TXT"));
        for (int i = 0; i < registros; ++i) {
            valores(i, v, formato);
            RegistroTexto &r = f.Registro();
            for (int c = 0; c < kCampos; ++c)
                r.Fijo(nombres[c], v[c], kAnchos[c], c % 3 == 1 ? QLatin1Char('0') : QLatin1Char(' '),
                       c % 3 == 1 ? AlineacionCampo::Derecha : AlineacionCampo::Izquierda);
            f.EscribirRegistro();
        }
        f.Confirmar();
    });
    const double tPlano = MedidasBench::segundos([&] {
        QFile f(dir.filePath(QStringLiteral("PLANO.TXT")));
        f.open(QIODevice::WriteOnly);
        QString linea;
        for (int i = 0; i < registros; ++i) {
            valores(i, v, formato);
            linea.clear();
            for (int c = 0; c < kCampos; ++c)
                linea += c % 3 == 1 ? v[c].rightJustified(kAnchos[c], QLatin1Char('0')) : v[c].leftJustified(kAnchos[c], QLatin1Char(' '));
            linea += QStringLiteral("\r\n");
            QByteArray b = linea.toLatin1();
            b.replace('?', '\x80');   // toLatin1 has no euro sign: the plain way patches it
            f.write(b);
        }
        f.close();
    });
    const qint64 bytes = QFile(dir.filePath(QStringLiteral("KIT.TXT"))).size();
    const bool iguales = resumen(dir.filePath(QStringLiteral("KIT.TXT"))) == resumen(dir.filePath(QStringLiteral("PLANO.TXT")));
    std::printf("bench_operadores: %d registros x %d campos, %lld bytes, kit %.3f s, QFile plano %.3f s, ratio %.2f, "
                "ficheros %s, pico %ld KB\n",
                registros, kCampos, static_cast<long long>(bytes), tKit, tPlano, tKit / tPlano, iguales ? "iguales" : "DISTINTOS",
                MedidasBench::picoMemoriaKb());
    return iguales ? 0 : 1;
}
