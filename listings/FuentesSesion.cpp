/*
 * Builds in-memory datasets for the listings by copying values out of the session data and out of
 * an open dataset, row by row.
 */
#include "listings/FuentesSesion.h"
#include "db/Datos.h"
#include "db/TnxConjuntoDatos.h"

namespace FuentesSesion {

void RegistrarEmpresaYUsuario(RegistroFuentes &r, const TDatos &d)
{
    QStringList camposEmpresa = d.empresa().fila.keys();
    // Sorting gives the columns a fixed order, whatever order the keys come in.
    camposEmpresa.sort();
    auto empresa = std::make_shared<FuenteMemoria>(camposEmpresa);
    QHash<QString, QVariant> filaEmpresa;
    for (const QString &c : camposEmpresa)
        filaEmpresa.insert(c, d.empresa().fila.value(c));
    empresa->agregarFila(filaEmpresa);
    auto usuarios = std::make_shared<FuenteMemoria>(QStringList{QStringLiteral("IDUSUARIOS"), QStringLiteral("NOMBRE")});
    // The values go by position and must follow the column list above: id first, then name.
    usuarios->agregarFila({d.IdUsuarioConectado(), d.UsuarioConectado()});
    r.registrar(QStringLiteral("tEmpresas"), empresa);
    r.registrar(QStringLiteral("qUsuarios"), usuarios);
}

std::shared_ptr<FuenteMemoria> CopiaDeConjunto(const TnxConjuntoDatos &q)
{
    auto lineas = std::make_shared<FuenteMemoria>(q.NombresCampos());
    for (int f = 0; f < q.NumFilas(); ++f) {
        // Each row is filled in field order, so its values line up with the names from
        // NombresCampos().
        QVector<QVariant> v;
        v.reserve(q.NumCampos());
        for (int c = 0; c < q.NumCampos(); ++c)
            v << q.Valor(f, c);
        lineas->agregarFila(std::move(v));
    }
    return lineas;
}
}
