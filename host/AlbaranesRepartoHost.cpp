/*
 * Runs the procedure that makes a load's notes, then a lot procedure once for each note id
 * returned, and confirms both steps as one unit of work; the overload taking a path wraps this in
 * its own connection.
 */
#include "host/AlbaranesRepartoHost.h"
#include "db/FbCliente.h"

#include <QVector>

namespace AlbaranesRepartoHost {

int GenerarAlbaranesReparto(FbConexion &c, int IdReparto)
{
    UnidadTrabajo unidad(c);
    // The ids are read out and the query closed before the lot procedure starts on them.
    QVector<int> albaranes;
    {
        FbSentencia q(c, QStringLiteral("SELECT IDALBARAN FROM TEST_GENERAR_ALBARANES_REPARTO (:Id)"));
        q.setParametro(QStringLiteral("Id"), IdReparto);
        q.abrir();
        while (q.siguiente())
            albaranes << int(q.entero(0));
        q.cerrar();
    }
    // The lots of each note, from what the load reserved.
    FbSentencia lotes(c, QStringLiteral("EXECUTE PROCEDURE PR_ALTA_LOTES_RVK (:Id)"));
    for (int a : albaranes) {
        lotes.setParametro(QStringLiteral("Id"), a);
        lotes.ejecutar();
    }
    unidad.confirmar();
    return int(albaranes.size());
}

int GenerarAlbaranesReparto(const QString &ruta, int IdReparto)
{
    FbConexion c;
    c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
    const int n = GenerarAlbaranesReparto(c, IdReparto);
    c.desconectar();
    return n;
}
}
