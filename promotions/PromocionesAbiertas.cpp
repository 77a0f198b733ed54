/*
 * Keeps an in-memory copy of the type "A" promotions for the list and moves the shared promotion
 * dataset of TMantenimientoPromociones to match the row chosen there. AbrirLista fills m_lista,
 * and MostrarPromocion takes from it the campaign that decides whether the dataset must be
 * reopened. RefrescandoLista and Borrando make MostrarPromocion return at once, so list moves do
 * not disturb a reload or a deletion. A promotion has to be in m_lista before it can be shown,
 * which is why AbrirFilaConsulta reloads the list when the id is not found.
 */
#include "promotions/PromocionesAbiertas.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "db/FbCliente.h"
#include "db/TnxIBDataSet.h"

#include <QScopedValueRollback>

using namespace MensajesPromociones;

namespace {
// AbrirLista reads these columns by position, so one added in the middle shifts the indexes there.
// The LEFT JOINs keep promotions without customer or group, and COALESCE sorts a null state with
// the inactive ones. The id at the end gives a fixed order to rows that are otherwise equal.
const char *const kSqlLista =
    "SELECT P.IDPROMOCIONES, P.CODIGO, P.NOMBRE, P.PROMOCION_ACTIVA_SN, P.CAMPANIA, CA.CODIGO, CA.NOMBRE, "
    "P.CLIENTE, CL.CODIGO, CL.NOMBRE, G.CODIGO, G.NOMBRE "
    "FROM PROMOCIONES P "
    "JOIN CAMPANIAS CA ON CA.IDCAMPANIAS = P.CAMPANIA "
    "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = P.CLIENTE "
    "LEFT JOIN PROMOCIONES_GRUPOS G ON G.IDPROMOCIONES_GRUPOS = P.GRUPO_PROMOCION "
    "WHERE P.PROMOCION_TIPO = 'A' "
    "ORDER BY COALESCE(P.PROMOCION_ACTIVA_SN, 0) DESC, CA.NOMBRE, G.NOMBRE, P.NOMBRE, CL.NOMBRE, P.IDPROMOCIONES";
}

QString FilaPromocionAbierta::TextoActiva() const
{
    return Activa ? MensajesPromociones::Activa : MensajesPromociones::NoActiva;
}

TPromocionesAbiertas::TPromocionesAbiertas(TMantenimientoPromociones &man) : m_man(man) {}

void TPromocionesAbiertas::AbrirLista()
{
    // The flag gets its former value back on leaving, also when the query throws.
    const QScopedValueRollback<bool> r(RefrescandoLista, true);
    FbSentencia q(m_man.Conexion(), QString::fromLatin1(kSqlLista));
    q.abrir();
    // Rows are gathered apart and moved into m_lista at the end, so a query that fails halfway
    // leaves the former list whole.
    std::vector<FilaPromocionAbierta> lista;
    while (q.siguiente()) {
        FilaPromocionAbierta f;
        f.IdPromocion = int(q.entero(0));
        f.Codigo = q.valor(1).toString();
        f.Nombre = q.valor(2).toString();
        f.Activa = q.valor(3).toInt() == 1;
        f.Campania = q.valor(4).toInt();
        f.CodigoCampania = q.valor(5).toString();
        f.NombreCampania = q.valor(6).toString();
        f.Cliente = q.valor(7).toInt();
        // The test is on the joined code, not on the customer id, so an id that matches no
        // customer also gets the "none" text.
        f.CodigoCliente = q.valor(8).isNull() ? SinCliente : q.valor(8).toString();
        f.NombreCliente = q.valor(9).isNull() ? SinCliente : q.valor(9).toString();
        f.CodigoGrupo = q.valor(10).isNull() ? SinGrupoPromocion : q.valor(10).toString();
        f.NombreGrupo = q.valor(11).isNull() ? SinGrupoPromocion : q.valor(11).toString();
        lista.push_back(std::move(f));
    }
    q.cerrar();
    m_lista = std::move(lista);
}

int TPromocionesAbiertas::FilaDe(int IdPromocion) const
{
    for (size_t i = 0; i < m_lista.size(); ++i)
        if (m_lista[i].IdPromocion == IdPromocion)
            return int(i);
    return -1;
}

int TPromocionesAbiertas::IdPromocionActual()
{
    TnxIBDataSet &p = m_man.Promociones().tPromociones;
    // A closed dataset, no current row and a null id all come out as 0, which callers take as "no
    // promotion".
    return p.Activo() && p.FilaActual() >= 0 && !p.Valor(QStringLiteral("IDPROMOCIONES")).isNull()
        ? p.Valor(QStringLiteral("IDPROMOCIONES")).toInt()
        : 0;
}

void TPromocionesAbiertas::MostrarPromocion(int IdPromocion)
{
    if (RefrescandoLista || Borrando)
        return;
    const int fila = FilaDe(IdPromocion);
    if (fila < 0)
        return;
    TDatosPromociones &d = m_man.Promociones();
    TnxIBDataSet &p = d.tPromociones;
    const int campania = m_lista[size_t(fila)].Campania;
    // The current row's campaign and type stand for the whole open set. Localizar comes last
    // because it moves the dataset, and is tried only when the set fits. With the dataset on
    // campaign 3 and a list row of campaign 7, the set is reopened for 7 and then positioned.
    if (!p.Activo() || p.Vacio() || p.Valor(QStringLiteral("CAMPANIA")).toInt() != campania
        || p.Valor(QStringLiteral("PROMOCION_TIPO")).toString() != QLatin1String("A")
        || !p.Localizar(QStringLiteral("IDPROMOCIONES"), IdPromocion)) {
        d.AbrirPromociones(campania, QStringLiteral("A"));
        p.Localizar(QStringLiteral("IDPROMOCIONES"), IdPromocion);
    }
    // The articles follow the row the dataset really stands on, not the id asked for.
    const int actual = IdPromocionActual();
    d.AbrirArticulosPromocionados(actual);
    d.AbrirArticulosRegalados(actual);
}

bool TPromocionesAbiertas::PorUnidades()
{
    TnxIBDataSet &p = m_man.Promociones().tPromociones;
    // A null calendar id converts to 0, so it counts as by units, as does having no current row; 1
    // or more means a calendar.
    return !(p.Activo() && p.FilaActual() >= 0 && p.Valor(QStringLiteral("ID_PROMOCIONES_MESES")).toInt() >= 1);
}

QString TPromocionesAbiertas::Cabecera()
{
    return PorUnidades() ? CabeceraUnidades : CabeceraVentaMes;
}

bool TPromocionesAbiertas::AsignarCalendario(int IdPromocionesMeses)
{
    return m_man.CopiarCalendario(IdPromocionesMeses);
}

int TPromocionesAbiertas::BorrarPromocion()
{
    TnxIBDataSet &p = m_man.Promociones().tPromociones;
    // A record being edited is not deleted. The 0 returned here is the same value as when no
    // promotion is left current.
    if (!p.Activo() || p.Vacio() || p.Editando())
        return 0;
    {
        const QScopedValueRollback<bool> b(Borrando, true);
        p.Delete();
        p.Commit(false);   // stored as gone, with its article rows
    }
    // Read after the deletion, so it is the row the dataset moved to, whose articles are opened
    // below.
    const int actual = IdPromocionActual();
    AbrirLista();
    if (actual != 0) {
        m_man.Promociones().AbrirArticulosPromocionados(actual);
        m_man.Promociones().AbrirArticulosRegalados(actual);
    }
    return actual;
}

bool TPromocionesAbiertas::AbrirFilaConsulta(int fila)
{
    if (!m_man.PuedeCambiarPromocion())
        return false;
    TnxConjuntoDatos &q = m_man.qConsultaPromociones;
    if (fila < 0 || fila >= q.NumFilas())
        return false;
    if (q.Valor(fila, q.IndiceCampo(QStringLiteral("PROMOCION_TIPO"))).toString() != QLatin1String("A")) {
        Aviso(TituloPromocionesAbiertas, ConsultaSoloAbiertas);
        return false;
    }
    const int id = q.Valor(fila, q.IndiceCampo(QStringLiteral("IDPROMOCIONES"))).toInt();
    // The query page may show a promotion that the loaded list does not have yet.
    if (FilaDe(id) < 0)
        AbrirLista();
    MostrarPromocion(id);
    // If the id is still missing after the reload, MostrarPromocion does nothing, the current id
    // differs and the answer is false.
    return IdPromocionActual() == id;
}
