#include "operators/InstalacionOperadores.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FicheroLog.h"
#include "db/VersionesBD.h"
#include "operators/DatosOperadores.h"
#include "operators/MensajesOperadores.h"
#include "operators/TablaOperadores.h"

#include <QDir>

namespace InstalacionOperadores {

bool EsYaExiste(const QString &error)
{
    // A column added twice is refused by the catalogue's unique index on
    // RDB$RELATION_FIELDS, not with "already exists".
    return error.contains(QLatin1String("already exists"), Qt::CaseInsensitive) ||
           (error.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint"), Qt::CaseInsensitive) &&
            error.contains(QLatin1String("RDB$RELATION_FIELDS")));
}

QVector<ResultadoSentenciaInstalacion> EjecutarConjunto(TDatos &datos, int IdOperador)
{
    QVector<ResultadoSentenciaInstalacion> r;
    for (const QString &s : TablaOperadores::ConjuntoInstalacion(IdOperador)) {
        ResultadoSentenciaInstalacion x;
        x.Sentencia = s;
        x.Error = datos.Actualizacion_BD(VersionesBD::TextoSentencia(s)).trimmed();
        x.YaExiste = !x.Error.isEmpty() && EsYaExiste(x.Error);
        r << x;
    }
    return r;
}

QString TextoResultados(const QVector<ResultadoSentenciaInstalacion> &r)
{
    QStringList l;
    for (const ResultadoSentenciaInstalacion &x : r) {
        if (x.Correcta())
            l << MensajesOperadores::ResultadoCorrecto.arg(x.Sentencia);
        else if (x.YaExiste)
            l << MensajesOperadores::ResultadoYaExiste.arg(x.Sentencia);
        else
            l << MensajesOperadores::ResultadoError.arg(x.Sentencia, x.Error);
    }
    return l.join(QStringLiteral("\r\n"));
}

bool InstalarOperador(TDatosOperadores &datos, int IdOperador, const QString &carpetaLog)
{
    const OperadorFijo *o = TablaOperadores::Buscar(IdOperador);
    const QString nombre = o ? o->NombreSeleccion : QString::number(IdOperador);
    if (TablaOperadores::ConjuntoInstalacion(IdOperador).isEmpty()) {
        Aviso(MensajesOperadores::TituloInstalacion, MensajesOperadores::SinConjuntoInstalacion.arg(nombre));
        return false;
    }
    if (!ConfirmarProceso(MensajesOperadores::TituloInstalacion, MensajesOperadores::PreguntaInstalacion))
        return false;
    datos.CerrarOperadores();
    const QVector<ResultadoSentenciaInstalacion> r = EjecutarConjunto(datos.datos(), IdOperador);
    const QString texto = TextoResultados(r);
    const QString log = QDir(carpetaLog).filePath(MensajesOperadores::FicheroLogInstalacion.arg(IdOperador));
    EscribirFicheroLog(log, texto + QStringLiteral("\r\n"));

    if (!datos.Conexion().conectada())
        datos.datos().AbrirBaseDeDatos();
    datos.AbrirOperadores();
    datos.PosicionarOperador(IdOperador);

    bool fallos = false;
    for (const ResultadoSentenciaInstalacion &x : r)
        fallos = fallos || (!x.Correcta() && !x.YaExiste);
    if (fallos)
        AvisoErrorTitulo(MensajesOperadores::TituloInstalacion,
                         MensajesOperadores::InstalacionConErrores.arg(nombre, QDir::toNativeSeparators(log), QString()).trimmed(),
                         texto);
    else
        Aviso(MensajesOperadores::TituloInstalacion, MensajesOperadores::InstalacionCorrecta.arg(nombre, texto));
    return true;
}
}
