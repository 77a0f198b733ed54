// The operator registry on the tiny stand-in: the installation sets applied
// to a fresh database and run again (only "already exists" may fail), their
// results in the log, the refusal to work on another operator's row, and
// the export frame without windows: defaults, "Preparar", a cancelled and
// a chosen folder, a folder the registry cannot keep, a failing writer.
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/VersionesBD.h"
#include "operators/DatosOperadores.h"
#include "operators/DocumentosOperador.h"
#include "operators/InstalacionOperadores.h"
#include "operators/MarcoExportacion.h"
#include "operators/MensajesOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 30));
using T = DialogosGuionados::Tipo;
}

class TstOperadores : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::unique_ptr<TDatosOperadores> m_op;
    std::shared_ptr<DialogosGuionados> m_dlg;
    QTemporaryDir m_programa;
    QStringList m_elegidas;   // where each folder dialog started
    QString m_respuestaCarpeta;
    QStringList m_abiertos;

    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    QVariant registro(int id, const QString &columna)
    {
        return fuera(QStringLiteral("SELECT %1 FROM ALCOHOL_OPERADORES WHERE IDALCOHOL_OPERADORES = %2").arg(columna).arg(id));
    }
    // Every column of a registry row, to compare.
    QString filaCompleta(int id)
    {
        FbConexion c;
        c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        FbSentencia q(c, QStringLiteral("SELECT * FROM ALCOHOL_OPERADORES WHERE IDALCOHOL_OPERADORES = :Id"));
        q.setParametro(QStringLiteral("Id"), id);
        q.abrir();
        QStringList r;
        if (q.siguiente())
            for (int i = 0; i < q.numColumnas(); ++i)
                r << q.valor(i).toString();
        return r.join(QLatin1Char('|'));
    }
    void abrirSesion(const QString &usuario)
    {
        m_op.reset();
        m_datos.reset();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        m_datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(m_ruta, usuario));
        QVERIFY(m_datos->AbrirBaseDeDatos());
        m_op = std::make_unique<TDatosOperadores>(*m_datos);
        m_op->AbrirOperadores();
    }
    QString ultimoError() const
    {
        for (auto i = m_dlg->llamadas.crbegin(); i != m_dlg->llamadas.crend(); ++i)
            if (i->tipo == T::AvisoError)
                return i->titulo + QStringLiteral(" / ") + i->corto;
        return QString();
    }

private slots:
    void initTestCase()
    {
        Reloj::fijar([] { return kAhora; });
        ServiciosExportacion::FijarCarpetaPrograma(m_programa.path());
        ServiciosExportacion::Instalar(
            [this](const QString &, const QString &inicio) {
                m_elegidas << inicio;
                return m_respuestaCarpeta;
            },
            [this](const QString &r) {
                m_abiertos << r;
                return true;
            });
    }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("operadores"));
        m_elegidas.clear();
        m_abiertos.clear();
        m_respuestaCarpeta.clear();
        RegistroOperadores::Limpiar();
        abrirSesion(BaseDatosPrueba::kUsuarioHost);
    }
    void cleanup()
    {
        m_op.reset();
        m_datos.reset();
        m_sesion.reset();
    }

    // The host's rows 1 to 7 are there; the registry opens on row 1 with
    // its lookups.
    void registroYConsultas()
    {
        QCOMPARE(m_op->tAlcoholOperadores.NumFilas(), 7);
        QCOMPARE(m_op->OperadorActual(), 1);
        QVERIFY(m_op->PosicionarOperador(7));
        QCOMPARE(m_op->tAlcoholOperadores.Valor(QStringLiteral("NOMBREFABRICANTESLOOKUP")).toString(), QStringLiteral("Damm"));
        QVERIFY(!m_op->PosicionarOperador(9));
        QCOMPARE(m_op->OperadorActual(), 7);
        QCOMPARE(m_op->PrimerCliente(), fuera(QStringLiteral("SELECT MIN(IDCLIENTES) FROM CLIENTES")).toInt());
        QCOMPARE(m_op->BuscarFabricante(QStringLiteral("M3"))->Nombre, fuera(QStringLiteral("SELECT NOMBRE FROM FABRICANTES WHERE CODIGO = 'M3'")).toString());
        QVERIFY(!m_op->BuscarFabricante(QStringLiteral("ZZ")).has_value());
    }

    // Set 9 twice on a fresh database: the seed row, both columns, and a
    // second run that changes nothing and fails only with "already exists".
    // (The stand-in's notes carry the two columns already: a host database
    // without the module has neither.)
    void conjunto9DosVeces()
    {
        admin(QStringLiteral("ALTER TABLE ALBARANESVENTA DROP XML_FECHAULTIMOENVIO, DROP XML_FECHAMODIFICADO_ESTRELLA_G"));
        abrirSesion(QStringLiteral("SYSDBA"));
        QVERIFY(registro(9, QStringLiteral("NOMBRE_ALOP")).isNull());
        const auto primera = InstalacionOperadores::EjecutarConjunto(*m_datos, 9);
        QCOMPARE(primera.size(), 3);
        for (const auto &r : primera)
            QVERIFY2(r.Correcta(), qPrintable(r.Sentencia + QStringLiteral(": ") + r.Error));
        QCOMPARE(registro(9, QStringLiteral("NOMBRE_ALOP")).toString(), QStringLiteral("ESTRELLAGALICIA"));
        QCOMPARE(registro(9, QStringLiteral("CONTADOR_ENVIOS")).toInt(), 0);
        QCOMPARE(registro(9, QStringLiteral("TIPO_FECHA_ALOP")).toInt(), 0);
        QCOMPARE(registro(9, QStringLiteral("FICH_AYUDA_ALOP")).toString(), QStringLiteral("ayuda\\Manual_Cubalia_Exportacion_Ficheros.pdf"));
        QCOMPARE(registro(9, QStringLiteral("FICH_CONCES_ALOP")).toString(), QStringLiteral("ayuda\\Manual_Alcohol_EstrellaGalicia.pdf"));
        QCOMPARE(registro(9, QStringLiteral("PANTALLA_ALOP")).toString(), QStringLiteral("FormExportarEstrellaGalicia"));
        QCOMPARE(registro(9, QStringLiteral("CARPETA_ULT_EXPORT_ALOP")).toString(), QStringLiteral("C:\\Tesela8SQL\\Traspasos"));
        QVERIFY(registro(9, QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).isNull());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ALBARANESVENTA' AND "
                                      "RDB$FIELD_NAME IN ('XML_FECHAULTIMOENVIO', 'XML_FECHAMODIFICADO_ESTRELLA_G')")).toInt(), 2);
        QVERIFY(InstalacionOperadores::EsYaExiste(QStringLiteral("unsuccessful metadata update\r\nTable X already exists")));
        QVERIFY(!InstalacionOperadores::EsYaExiste(QStringLiteral("no permission for ALTER access to TABLE ALBARANESVENTA")));
        const QString antes = filaCompleta(9);
        const int filas = fuera(QStringLiteral("SELECT COUNT(*) FROM ALCOHOL_OPERADORES")).toInt();

        const auto segunda = InstalacionOperadores::EjecutarConjunto(*m_datos, 9);
        QVERIFY(segunda.at(0).Correcta());
        for (int i = 1; i < 3; ++i)
            QVERIFY2(segunda.at(i).YaExiste, qPrintable(segunda.at(i).Error));
        QCOMPARE(filaCompleta(9), antes);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM ALCOHOL_OPERADORES")).toInt(), filas);
    }

    // Every set on a fresh database and once more: nothing fails but for
    // objects that are there already; the rows are the seeds.
    void todosLosConjuntos()
    {
        abrirSesion(QStringLiteral("SYSDBA"));
        for (int vuelta = 0; vuelta < 2; ++vuelta)
            for (const OperadorFijo &o : TablaOperadores::Operadores())
                for (const auto &r : InstalacionOperadores::EjecutarConjunto(*m_datos, o.Id))
                    QVERIFY2(r.Correcta() || r.YaExiste, qPrintable(QStringLiteral("%1 %2: %3").arg(o.Id).arg(r.Sentencia, r.Error)));
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM ALCOHOL_OPERADORES")).toInt(), 14);
        QCOMPARE(registro(11, QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString(), QStringLiteral("20985"));
        QCOMPARE(registro(11, QStringLiteral("ID_FABRICANTES_ALOP")).toInt(), 2);
        QCOMPARE(registro(11, QStringLiteral("ID_SERIEDOC_ALOP")).toInt(), 92);
        QCOMPARE(registro(11, QStringLiteral("CONTADOR_ENVIOS")).toInt(), 9);
        QCOMPARE(registro(11, QStringLiteral("SERIE_CONCESIONARIO_HK_ALOP")).toString(), QStringLiteral("XM"));
        QCOMPARE(registro(11, QStringLiteral("DISTINTO_ALOP")).toString(), QStringLiteral("1"));
        QCOMPARE(registro(11, QStringLiteral("FECHA_FIN_ALOP")).toDateTime(), QDateTime(QDate(2018, 4, 30), QTime(16, 52, 30)));
        QCOMPARE(registro(12, QStringLiteral("CARPETA_ULT_EXPORT_ALOP")).toString(), QString());
        QCOMPARE(registro(12, QStringLiteral("DISTINTO_ALOP")).toString(), QStringLiteral("0"));
        QCOMPARE(registro(13, QStringLiteral("NOMBRE_ALOP")).toString(), QStringLiteral("EMILIO MORO - BODEGAS"));
        QCOMPARE(registro(14, QStringLiteral("NOMBRE_ALOP")).toString(), QStringLiteral("CEPA 21 - BODEGAS"));
        QCOMPARE(registro(3, QStringLiteral("FICH_CONCES_ALOP")).toString(), QStringLiteral("ayuda\\Manual_Alcohol_MSM.pdf"));
    }

    // The selection window's action: asked first; the results are in the
    // log and told to the user; the registry is open again on the operator.
    void instalacionConLog()
    {
        m_dlg->responder(T::Confirmar, false);
        QVERIFY(!InstalacionOperadores::InstalarOperador(*m_op, 10, m_programa.path()));
        QVERIFY(registro(10, QStringLiteral("NOMBRE_ALOP")).isNull());
        QCOMPARE(m_dlg->llamadas.last().titulo, MensajesOperadores::TituloInstalacion);
        QCOMPARE(m_dlg->llamadas.last().texto, MensajesOperadores::PreguntaInstalacion);

        m_dlg->responder(T::Confirmar, true);
        QVERIFY(InstalacionOperadores::InstalarOperador(*m_op, 9, m_programa.path()));
        QFile log(m_programa.filePath(QStringLiteral("Instalacion_Operador_9.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString texto = QString::fromLatin1(log.readAll());
        QVERIFY2(texto.startsWith(QStringLiteral("ALCOHOL_OPERADORES_9: correcto\r\n")), qPrintable(texto));
        for (const char *s : {"\r\nALBARANESVENTA_XML_FECHAULTIMOENVIO: ", "\r\nALBARANESVENTA_XML_FECHAMODIFICADO_ESTRELLA_G: "})
            QVERIFY2(texto.contains(QString::fromLatin1(s)), s);
        QCOMPARE(m_op->OperadorActual(), 9);
        QVERIFY(m_datos->sesion().BaseDatosTesela8.conectada());
        // What the user is shown matches the log: an error dialog when a
        // statement failed for another reason than "already exists".
        const bool fallos = texto.contains(QStringLiteral(": ERROR "));
        QCOMPARE(m_dlg->llamadas.last().tipo, fallos ? T::AvisoError : T::Aviso);
        QCOMPARE(m_dlg->llamadas.last().titulo, MensajesOperadores::TituloInstalacion);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // A panel whose row is missing never opens its window on another
    // operator's row; the installation offered creates the row first.
    void filaQueFalta()
    {
        QList<int> abiertas;
        RegistroOperadores::RegistrarVentana(13, [&](TDatosOperadores &d, int id) { abiertas << d.OperadorActual() * 100 + id; });
        QVERIFY(m_op->PosicionarOperador(7));
        m_dlg->responder(T::Confirmar, false);
        QVERIFY(!RegistroOperadores::AbrirOperador(*m_op, 13, m_programa.path()));
        QVERIFY(abiertas.isEmpty());
        QCOMPARE(m_dlg->llamadas.last().texto, MensajesOperadores::SinRegistroOperador.arg(13).arg(QStringLiteral("EMILIO MORO - BODEGAS")));

        m_dlg->responder(T::Confirmar, true);
        QVERIFY(RegistroOperadores::AbrirOperador(*m_op, 13, m_programa.path()));
        QCOMPARE(abiertas, QList<int>{1313});
        // An operator with its row but no window yet.
        QVERIFY(!RegistroOperadores::AbrirOperador(*m_op, 7, m_programa.path()));
        QCOMPARE(m_dlg->llamadas.last().texto, MensajesOperadores::SinVentanaOperador.arg(QStringLiteral("DAMM")));
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, TMarcoExportacion(*m_op, 9));
    }

    // Opening an operator whose export procedures are not in the database
    // (start-up brings only Damm's, Mahou's sales and Nestlé's lines)
    // installs its set first, as the administrator and without a question,
    // so that the host user's "Preparar" finds them; a definition other
    // than the module's is brought up to date the same way.
    void objetosListosAlAbrir()
    {
        QList<int> abiertas;
        RegistroOperadores::RegistrarVentana(1, [&](TDatosOperadores &, int id) { abiertas << id; });
        QCOMPARE(InstalacionOperadores::ProcedimientosPendientes(m_op->Conexion(), 1),
                 QStringList({QStringLiteral("PR_ALCOHOLES_OSB_VENTAS"), QStringLiteral("PR_ALCOHOLES_OSB_STOCKS")}));
        QVERIFY(RegistroOperadores::AbrirOperador(*m_op, 1, m_programa.path()));
        QCOMPARE(abiertas, QList<int>{1});
        QVERIFY(m_dlg->llamadas.isEmpty());
        QVERIFY(InstalacionOperadores::ProcedimientosPendientes(m_op->Conexion(), 1).isEmpty());
        {
            FbConexion c;
            c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
            FbSentencia q(c, QStringLiteral("SELECT COUNT(*) FROM PR_ALCOHOLES_OSB_VENTAS(1, '2024-01-01', '2024-01-31')"));
            q.abrir();
            QVERIFY(q.siguiente());
        }

        // An older definition of the sales procedure.
        QString antigua = VersionesBD::TextoSentencia(QStringLiteral("PR_ALCOHOLES_OSB_VENTAS"));
        QVERIFY(antigua.contains(QStringLiteral("PESO = PESOUNIDAD * CANTIDAD;")));
        antigua.replace(QStringLiteral("PESO = PESOUNIDAD * CANTIDAD;"), QStringLiteral("PESO = PESOUNIDAD * CANTIDAD * 1;"));
        admin(antigua);
        QCOMPARE(InstalacionOperadores::ProcedimientosPendientes(m_op->Conexion(), 1), QStringList{QStringLiteral("PR_ALCOHOLES_OSB_VENTAS")});
        QVERIFY(RegistroOperadores::AbrirOperador(*m_op, 1, m_programa.path()));
        QCOMPARE(abiertas.size(), 2);
        QVERIFY(InstalacionOperadores::ProcedimientosPendientes(m_op->Conexion(), 1).isEmpty());
        // Operators without a set, or whose objects are there, open at once.
        QVERIFY(InstalacionOperadores::PrepararObjetos(*m_op, 13, m_programa.path()));
        QVERIFY(InstalacionOperadores::PrepararObjetos(*m_op, 7, m_programa.path()));
        QVERIFY(m_dlg->llamadas.isEmpty());
    }

    // Step 1 and "Preparar": defaults, the manufacturer of this row only,
    // the period committed for the next time; leaving unprepared drops the
    // changes.
    void prepararYPeriodo()
    {
        admin(QStringLiteral("UPDATE ALCOHOL_OPERADORES SET FECHA_INICIO_ALOP = NULL, FECHA_FIN_ALOP = NULL, DISTINTO_ALOP = NULL, TIPO_FECHA_ALOP = 5"));
        m_op->AbrirOperadores();
        const int fabricante3 = registro(3, QStringLiteral("ID_FABRICANTES_ALOP")).toInt();
        {
            TMarcoExportacion m(*m_op, 7);
            m.Iniciar();
            QVERIFY(m_op->tAlcoholOperadores.Editando());
            QCOMPARE(m.Periodo().Desde, kAhora.date());
            QCOMPARE(m_op->tAlcoholOperadores.Valor(QStringLiteral("DISTINTO_ALOP")).toString(), QStringLiteral("0"));
            QCOMPARE(m.Formato().Separador(), QLatin1Char(','));
            m_op->AsignarFabricante(*m_op->BuscarFabricante(QStringLiteral("M4")));
            m.FijarPeriodo(QDate(2026, 11, 1), QDate(2026, 11, 30));
            QVERIFY(m.Preparar());
            QVERIFY(m_op->tAlcoholOperadores.Editando());
            QCOMPARE(m.IdFabricante(), 4);
            QCOMPARE(m.Periodo().Inicio(), QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
            QCOMPARE(m.Periodo().FinExclusivo(), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
            // A period backwards is refused and nothing is posted.
            m.FijarPeriodo(QDate(2026, 12, 2), QDate(2026, 12, 1));
            QVERIFY(!m.Preparar());
        }
        QVERIFY(!m_op->tAlcoholOperadores.Editando());
        QCOMPARE(registro(7, QStringLiteral("ID_FABRICANTES_ALOP")).toInt(), 4);
        QCOMPARE(registro(7, QStringLiteral("TIPO_FECHA_ALOP")).toInt(), 0);
        QCOMPARE(registro(7, QStringLiteral("FECHA_INICIO_ALOP")).toDateTime(), QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
        QCOMPARE(registro(7, QStringLiteral("DISTINTO_ALOP")).toString(), QStringLiteral("0"));
        QCOMPARE(registro(3, QStringLiteral("ID_FABRICANTES_ALOP")).toInt(), fabricante3);
        QCOMPARE(registro(3, QStringLiteral("TIPO_FECHA_ALOP")).toInt(), 5);
        // The next window starts with the period of the last preparation;
        // the backwards one was never kept.
        TMarcoExportacion otra(*m_op, 7);
        otra.Iniciar();
        QCOMPARE(otra.Periodo().Desde, QDate(2026, 11, 1));
        QCOMPARE(otra.Periodo().Hasta, QDate(2026, 11, 30));
    }

    // "Exportar": a cancelled dialog writes nothing and keeps the folder; a
    // chosen folder is stored and the next export starts there; the
    // confirmation lists the files.
    void exportarCarpeta()
    {
        admin(QStringLiteral("UPDATE ALCOHOL_OPERADORES SET CARPETA_ULT_EXPORT_ALOP = 'C:\\Tesela8SQL\\Traspasos' WHERE IDALCOHOL_OPERADORES = 7"));
        m_op->AbrirOperadores();
        QTemporaryDir destino;
        int escrituras = 0;
        const auto escribir = [&](const QString &carpeta, const FormateadorExportacion &f) {
            ++escrituras;
            ResultadoEscritura r;
            for (const QString &n : {QStringLiteral("A.DAT"), QStringLiteral("B.DAT")}) {
                FicheroExportacion x(carpeta, n);
                x.EscribirLinea(QStringLiteral("N"), f.Texto(1.5));
                x.Confirmar();
                r.Anadir(x);
            }
            return r;
        };
        TMarcoExportacion m(*m_op, 7);
        m.Iniciar();
        QVERIFY(!m.Exportar(escribir));
        QCOMPARE(escrituras, 0);
        QCOMPARE(m_elegidas, QStringList{m_programa.path()});   // the Windows folder does not exist here
        QCOMPARE(ultimoError(), MensajesOperadores::TituloExportacionErronea + QStringLiteral(" / ") + MensajesOperadores::CanceladaExportacion);
        QCOMPARE(registro(7, QStringLiteral("CARPETA_ULT_EXPORT_ALOP")).toString(), QStringLiteral("C:\\Tesela8SQL\\Traspasos"));

        m_respuestaCarpeta = destino.path();
        m_dlg->responder(T::Confirmar, true);
        QVERIFY(m.Exportar(escribir));
        QCOMPARE(registro(7, QStringLiteral("CARPETA_ULT_EXPORT_ALOP")).toString(), destino.path());
        QFile a(destino.filePath(QStringLiteral("A.DAT")));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("1,5\r\n"));
        const auto &c = m_dlg->llamadas.last();
        QCOMPARE(c.titulo, QStringLiteral("Exportación correcta"));
        QCOMPARE(c.texto, QStringLiteral("Datos exportados correctamente en ") + destino.path() +
                              QStringLiteral("\r\rLos ficheros generados son: \r    A.DAT\r    B.DAT\r\r¿Desea abrir la carpeta?"));
        QCOMPARE(m_abiertos, QStringList{destino.path()});
        QVERIFY(m_op->tAlcoholOperadores.Editando());

        m_dlg->responder(T::Confirmar, false);
        QVERIFY(m.Exportar(escribir));
        QCOMPARE(m_elegidas.last(), destino.path());
        QCOMPARE(m_abiertos.size(), 1);
        QCOMPARE(TMarcoExportacion::TextoConfirmacion(QStringLiteral("/x"), {QStringLiteral("F")}, true),
                 QStringLiteral("Datos exportados correctamente en /x\r\rEl fichero generado es: \r    F\r\r¿Desea abrir la carpeta?"));
    }

    // A cancelled folder dialog where a window writes all the same: into
    // the folder the dialog started at (Damm), or into the remembered one
    // and silently nothing when none is (Vichy, which ends with its own
    // notice instead of the question).
    void cancelarCarpeta_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("guardada");
        QTest::addColumn<bool>("escribe");
        QTest::newRow("carpeta inicial, guardada") << int(TMarcoExportacion::AlCancelar::EnCarpetaInicial) << true << true;
        QTest::newRow("carpeta inicial, ninguna: la del programa") << int(TMarcoExportacion::AlCancelar::EnCarpetaInicial) << false << true;
        QTest::newRow("carpeta guardada") << int(TMarcoExportacion::AlCancelar::EnCarpetaGuardada) << true << true;
        QTest::newRow("ninguna guardada: nada") << int(TMarcoExportacion::AlCancelar::EnCarpetaGuardada) << false << false;
    }
    void cancelarCarpeta()
    {
        QFETCH(int, modo);
        QFETCH(bool, guardada);
        QFETCH(bool, escribe);
        QTemporaryDir guardadaDir;
        admin(QStringLiteral("UPDATE ALCOHOL_OPERADORES SET CARPETA_ULT_EXPORT_ALOP = %1 WHERE IDALCOHOL_OPERADORES = 7")
                  .arg(guardada ? QLatin1Char('\'') + guardadaDir.path() + QLatin1Char('\'') : QStringLiteral("NULL")));
        m_op->AbrirOperadores();
        QStringList carpetas;
        const auto escribir = [&](const QString &carpeta, const FormateadorExportacion &) {
            carpetas << carpeta;
            return ResultadoEscritura();
        };
        TMarcoExportacion m(*m_op, 7);
        m.Iniciar();
        m_respuestaCarpeta.clear();
        m_dlg->llamadas.clear();
        m_dlg->permitirAvisos();
        TMarcoExportacion::Opciones o;
        o.Cancelada = TMarcoExportacion::AlCancelar(modo);
        o.TituloFinal = QStringLiteral("Exportacion Correcta");
        o.TextoFinal = QStringLiteral("Proceso de Exportación Finalizado Correctamente");
        QCOMPARE(m.Exportar(escribir, o), escribe);
        if (!escribe) {
            QVERIFY(carpetas.isEmpty());
            QVERIFY(m_dlg->llamadas.isEmpty());
            return;
        }
        QCOMPARE(carpetas, QStringList{guardada ? guardadaDir.path() : m_programa.path()});
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.last().titulo, QStringLiteral("Exportacion Correcta"));
        QCOMPARE(m_dlg->llamadas.last().texto + m_dlg->llamadas.last().corto,
                 QStringLiteral("Proceso de Exportación Finalizado Correctamente"));
        // A cancelled dialog chose nothing: nothing new is remembered.
        QCOMPARE(registro(7, QStringLiteral("CARPETA_ULT_EXPORT_ALOP")).toString(), guardada ? guardadaDir.path() : QString());
    }

    // A folder the registry column cannot hold is not remembered; the
    // export still runs.
    void carpetaNoRecordable_data()
    {
        QTest::addColumn<QString>("subcarpeta");
        QTest::newRow("larga") << QString(130, QLatin1Char('x'));
        QTest::newRow("no latin-1") << QStringLiteral("Ωmega");
    }
    void carpetaNoRecordable()
    {
        QFETCH(QString, subcarpeta);
        QTemporaryDir base;
        QVERIFY(QDir(base.path()).mkdir(subcarpeta));
        m_respuestaCarpeta = base.filePath(subcarpeta);
        QVERIFY(!TMarcoExportacion::CarpetaRecordable(m_respuestaCarpeta));
        const QVariant antes = registro(7, QStringLiteral("CARPETA_ULT_EXPORT_ALOP"));
        TMarcoExportacion m(*m_op, 7);
        m.Iniciar();
        m_dlg->responder(T::Confirmar, false);
        bool escrito = false;
        QVERIFY(m.Exportar([&](const QString &carpeta, const FormateadorExportacion &) {
            escrito = carpeta == m_respuestaCarpeta;
            return ResultadoEscritura{};
        }));
        QVERIFY(escrito);
        QCOMPARE(registro(7, QStringLiteral("CARPETA_ULT_EXPORT_ALOP")), antes);
    }

    // A writer that fails after its first file: the frame's notice with
    // what failed, the first file stays, the row is in edit again.
    void errorAlEscribir()
    {
        QTemporaryDir destino;
        m_respuestaCarpeta = destino.path();
        TMarcoExportacion m(*m_op, 1);
        m.Iniciar();
        QChar separador;
        QVERIFY(!m.Exportar([&](const QString &carpeta, const FormateadorExportacion &f) -> ResultadoEscritura {
            separador = f.Separador();
            FicheroExportacion uno(carpeta, QStringLiteral("UNO.TXT"));
            uno.EscribirLinea(QStringLiteral("N"), QStringLiteral("bien"));
            uno.Confirmar();
            FicheroExportacion dos(carpeta, QStringLiteral("DOS.TXT"));
            dos.EscribirLinea(QStringLiteral("NOMBRE"), QStringLiteral("Ωmega"));
            dos.Confirmar();
            return {};
        }));
        QCOMPARE(separador, QLatin1Char('.'));   // Osborne writes with '.'
        QCOMPARE(ultimoError(), MensajesOperadores::TituloExportacionErronea + QStringLiteral(" / ") + MensajesOperadores::ErrorExportacion);
        QVERIFY(m_dlg->llamadas.last().texto.contains(QStringLiteral("campo NOMBRE de la línea 1 del fichero DOS.TXT")));
        QCOMPARE(QDir(destino.path()).entryList(QDir::Files), QStringList{QStringLiteral("UNO.TXT")});
        QVERIFY(m_op->tAlcoholOperadores.Editando());
        QCOMPARE(m_op->OperadorActual(), 1);
    }

    // Documents named by the registry: Windows paths from the program's
    // folder; only existing regular files that are not programs; the video
    // only over http or https.
    void documentos()
    {
        QCOMPARE(DocumentosOperador::RutaLocal(QStringLiteral("ayuda\\Manual_Alcohol_Damm.pdf"), QStringLiteral("/opt/cubalia")),
                 QStringLiteral("/opt/cubalia/ayuda/Manual_Alcohol_Damm.pdf"));
        QCOMPARE(DocumentosOperador::RutaLocal(QStringLiteral("/srv/docs/m.pdf"), QStringLiteral("/opt/cubalia")), QStringLiteral("/srv/docs/m.pdf"));
        QVERIFY(QDir(m_programa.path()).mkpath(QStringLiteral("ayuda")));
        const QString pdf = m_programa.filePath(QStringLiteral("ayuda/Manual_Alcohol_Damm.pdf"));
        const QString programa = m_programa.filePath(QStringLiteral("ayuda/instalar.sh"));
        for (const QString &f : {pdf, programa}) {
            QFile x(f);
            QVERIFY(x.open(QIODevice::WriteOnly));
            x.write("%PDF-1.4\n");
        }
        QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(DocumentosOperador::AbrirDocumento(QStringLiteral("ayuda\\Manual_Alcohol_Damm.pdf")));
        QCOMPARE(m_abiertos, QStringList{pdf});
        QVERIFY(!DocumentosOperador::AbrirDocumento(QStringLiteral("ayuda\\instalar.sh")));
        QVERIFY(!DocumentosOperador::AbrirDocumento(QStringLiteral("ayuda")));
        QVERIFY(!DocumentosOperador::AbrirDocumento(QStringLiteral("ayuda\\no-existe.pdf")));
        QVERIFY(!DocumentosOperador::AbrirDocumento(QString()));
        QCOMPARE(m_abiertos.size(), 1);
        for (const char *v : {"https://www.example.com/video", "http://example.com/v?x=1"})
            QVERIFY2(DocumentosOperador::VideoAbrible(QString::fromLatin1(v)), v);
        for (const char *v : {"file:///bin/sh", "javascript:alert(1)", "/usr/bin/xterm", "ftp://example.com/v", "", "https://"})
            QVERIFY2(!DocumentosOperador::VideoAbrible(QString::fromLatin1(v)), v);
        QVERIFY(!DocumentosOperador::AbrirVideo(QStringLiteral("file:///bin/sh")));
        QCOMPARE(m_abiertos.size(), 1);
    }

private:
    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
};

QTEST_GUILESS_MAIN(TstOperadores)
#include "tst_operadores.moc"
