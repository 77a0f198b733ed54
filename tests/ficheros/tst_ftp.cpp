// FTP upload against a throw-away pyftpdlib server on 127.0.0.1: the bytes
// arrive as written (binary: CR LF and Windows-1252 kept), into a folder
// when asked; a refused login and a port nobody listens on fail within
// their time, and no message carries the password.
#include "files/SubidaFtp.h"
#include "tests/support/ServidorFtpPrueba.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// Exercises SubirFicheroFtp against a local server that initTestCase starts once, before the other
// slots, together with the file to upload and its bytes in m_bytes. Each upload takes a fresh set
// of valid settings from parametros(); a failure case then spoils one thing, either a setting or
// the file's path. The success cases read the file back from under the server's root folder and
// compare it with m_bytes.
class TstFtp : public QObject {
    Q_OBJECT
    ServidorFtpPrueba m_servidor;
    QTemporaryDir m_dir;
    QString m_fichero;
    QByteArray m_bytes;

    ParametrosFtp parametros() const
    {
        ParametrosFtp p;
        p.Servidor = QStringLiteral("127.0.0.1");
        p.Puerto = m_servidor.Puerto();
        p.Usuario = m_servidor.Usuario();
        p.Clave = m_servidor.Clave();
        p.SegundosConexion = 10;
        p.SegundosTotal = 30;
        return p;
    }
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        // A file that cannot be opened gives an empty array, which never equals the non-empty
        // m_bytes, so a missing upload fails the comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_servidor.Arrancar(), qPrintable(m_servidor.Error));
        m_fichero = m_dir.filePath(QStringLiteral("VentasDistribuidor.DAMM.2021-3-1.txt"));
        // Builds 78890 bytes: 12 fixed ones per line plus the digits of i. A text-mode transfer or
        // a charset conversion would alter them.
        for (int i = 0; i < 5000; ++i)
            m_bytes += "RESET;\xD1\x80\x87;" + QByteArray::number(i) + "\r\n";
        QFile f(m_fichero);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_bytes);
    }

    void subeEnBinario()
    {
        const ResultadoFtp r = SubirFicheroFtp(parametros(), m_fichero);
        QVERIFY2(r.Correcto, qPrintable(r.Error));
        QCOMPARE(leer(m_servidor.Raiz() + QStringLiteral("/VentasDistribuidor.DAMM.2021-3-1.txt")), m_bytes);
    }

    void subeAUnaCarpeta()
    {
        QVERIFY(QDir(m_servidor.Raiz()).mkdir(QStringLiteral("RECEPCION")));
        ParametrosFtp p = parametros();
        p.Directorio = QStringLiteral("RECEPCION");
        const ResultadoFtp r = SubirFicheroFtp(p, m_fichero);
        QVERIFY2(r.Correcto, qPrintable(r.Error));
        QCOMPARE(leer(m_servidor.Raiz() + QStringLiteral("/RECEPCION/VentasDistribuidor.DAMM.2021-3-1.txt")), m_bytes);
    }

    void fallos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("clave equivocada") << "clave";
        QTest::newRow("usuario desconocido") << "usuario";
        QTest::newRow("nadie escucha") << "puerto";
        QTest::newRow("servidor con ruta") << "servidor";
        QTest::newRow("fichero que no existe") << "fichero";
    }
    void fallos()
    {
        QFETCH(QString, caso);
        ParametrosFtp p = parametros();
        QString fichero = m_fichero;
        // The wrong password contains the real one, so the check on the message below also catches
        // an echo of the password that was sent.
        if (caso == QLatin1String("clave"))
            p.Clave = QStringLiteral("otra-") + m_servidor.Clave();
        else if (caso == QLatin1String("usuario"))
            p.Usuario = QStringLiteral("nadie");
        else if (caso == QLatin1String("puerto")) {
            // Listening without a port number lets the system choose a free one; closing the
            // socket leaves that port with no listener.
            QTcpServer libre;
            QVERIFY(libre.listen(QHostAddress::LocalHost));
            p.Puerto = libre.serverPort();
            libre.close();
        } else if (caso == QLatin1String("servidor"))
            p.Servidor = QStringLiteral("127.0.0.1/../etc");
        else
            fichero = m_dir.filePath(QStringLiteral("no-existe.txt"));
        QElapsedTimer t;
        t.start();
        const ResultadoFtp r = SubirFicheroFtp(p, fichero);
        QVERIFY(!r.Correcto);
        QVERIFY(!r.Error.isEmpty());
        QVERIFY2(!r.Error.contains(m_servidor.Clave()), qPrintable(r.Error));
        // Ten seconds above the SegundosTotal of 30 set in parametros().
        QVERIFY(t.elapsed() < 40000);
    }
};

QTEST_GUILESS_MAIN(TstFtp)
#include "tst_ftp.moc"
