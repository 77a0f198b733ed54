/*
 * Keeps the entry of one new open promotion, from an empty row to its confirmation. Iniciar
 * appends the row to the promotion dataset shared with the maintenance object, and the header
 * rules read X, Y, the calendar, the customer and the group straight from that row. The promoted
 * and gift articles wait in two table models in memory, fed one by one or by a bulk load.
 * Confirmar then posts the row, inserts the ticked articles and makes the group copies in one unit
 * of work. If a step throws, the unit is undone and the typed values are put back into a new
 * insertion.
 */
#include "promotions/AltaPromocionesAbiertas.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "core/ProcesoEnCurso.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "db/FbCliente.h"
#include "db/TnxIBDataSet.h"

#include <QHash>
#include <algorithm>
#include <unordered_set>

using namespace MensajesPromociones;

namespace {
// Normalises an id: null, invalid, non-numeric text, 0 and negatives become a null value, and the
// rest an int. So 0 and -3 give null and "12" gives 12, which lets callers test "nothing chosen"
// with isNull and store NULL in a foreign key.
QVariant idONulo(const QVariant &v)
{
    return (v.isNull() || !v.isValid() || v.toInt() < 1) ? QVariant() : QVariant(v.toInt());
}

// The host tables of the bulk selection: table, key, and the ARTICULOS
// column that points at it. A fixed list: only these names reach the SQL.
struct TablaMasiva {
    const char *tabla, *clave, *columnaArticulo;
};
// Marca leaves the switch for the final return, so the function has a result on every path.
TablaMasiva tablaMasiva(TAltaPromocionesAbiertas::Masiva t)
{
    using M = TAltaPromocionesAbiertas::Masiva;
    switch (t) {
    case M::Familia:
        return {"FAMILIASARTICULOS", "IDFAMILIASARTICULOS", "FAMILIA"};
    case M::Fabricante:
        return {"FABRICANTES", "IDFABRICANTES", "FABRICANTE"};
    case M::Gama:
        return {"GAMAS", "IDGAMAS", "GAMA"};
    case M::Marca:
        break;
    }
    return {"MARCAS", "IDMARCAS", "MARCA"};
}
}

// ---------------------------------------------------------------- in-memory set

ModeloArticulosPromocion::ModeloArticulosPromocion(QObject *padre) : QAbstractTableModel(padre) {}

int ModeloArticulosPromocion::rowCount(const QModelIndex &padre) const
{
    // The table is flat: Qt asks for the children of a cell too, and any answer other than 0 would
    // make it look like a tree.
    return padre.isValid() ? 0 : int(m_filas.size());
}

int ModeloArticulosPromocion::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : NumColumnas;
}

// The two flag columns answer the check role alone and the two text columns the text roles alone.
// An empty answer for the check role is what keeps views from drawing a box beside the code or the
// name.
QVariant ModeloArticulosPromocion::data(const QModelIndex &i, int rol) const
{
    // The row is compared with the current size because an index kept from before a removal may
    // point past the end.
    if (!i.isValid() || i.row() >= int(m_filas.size()))
        return {};
    const ArticuloPromocion &a = m_filas.at(size_t(i.row()));
    if (rol == Qt::CheckStateRole) {
        if (i.column() == ColSeleccion)
            return a.Seleccion == 1 ? Qt::Checked : Qt::Unchecked;
        if (i.column() == ColFijo)
            return a.Fijo == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
        switch (i.column()) {
        case ColCodigo:
            return a.Codigo;
        case ColNombre:
            return a.Nombre;
        default:
            return {};
        }
    }
    return {};
}

// Accepts check marks and nothing else; code and name cannot be edited here. Any state other than
// Checked, partially checked included, is stored as 0.
bool ModeloArticulosPromocion::setData(const QModelIndex &i, const QVariant &v, int rol)
{
    if (!i.isValid() || rol != Qt::CheckStateRole || i.row() >= int(m_filas.size()))
        return false;
    ArticuloPromocion &a = m_filas[size_t(i.row())];
    const int marca = v.toInt() == Qt::Checked ? 1 : 0;
    if (i.column() == ColSeleccion)
        a.Seleccion = marca;
    else if (i.column() == ColFijo)
        a.Fijo = marca;
    else
        return false;
    emit dataChanged(i, i, {Qt::CheckStateRole});
    // Fijo does not enter the count of chosen rows, so a change in that column sends no new
    // counter.
    if (i.column() == ColSeleccion)
        emit seleccionCambiada(Seleccionados());
    return true;
}

Qt::ItemFlags ModeloArticulosPromocion::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    // Without this flag the standard delegate ignores clicks on the box and setData is never
    // reached from a view.
    if (i.isValid() && (i.column() == ColSeleccion || i.column() == ColFijo))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloArticulosPromocion::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || rol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(seccion, o, rol);
    switch (seccion) {
    case ColSeleccion:
        return QStringLiteral("Seleccion");
    case ColCodigo:
        return QStringLiteral("Codigo");
    case ColNombre:
        return QStringLiteral("Nombre");
    case ColFijo:
        return QStringLiteral("Fijo");
    default:
        return {};
    }
}

bool ModeloArticulosPromocion::Contiene(int IdArticulo) const
{
    return std::any_of(m_filas.begin(), m_filas.end(), [&](const ArticuloPromocion &a) { return a.IdArticulo == IdArticulo; });
}

// Goes through the bulk path with a list of one, so the duplicate rule and the signals live in one
// place; the result there is 1 for a new article and 0 for a repeated one.
bool ModeloArticulosPromocion::Anadir(const ArticuloPromocion &a)
{
    return AnadirVarios({a}) == 1;
}

// Ids already seen are kept in a set that grows while the input is filtered, so repeats inside the
// input are dropped as well. With article 5 in the model and 5, 7, 7 coming in, one row is added
// and the result is 1.
int ModeloArticulosPromocion::AnadirVarios(const std::vector<ArticuloPromocion> &a)
{
    std::unordered_set<int> ya;
    for (const ArticuloPromocion &f : m_filas)
        ya.insert(f.IdArticulo);
    std::vector<ArticuloPromocion> nuevos;
    for (const ArticuloPromocion &f : a)
        if (ya.insert(f.IdArticulo).second)
            nuevos.push_back(f);
    // Needed before the insertion notice: with nothing new the last row would be lower than the
    // first, a range that Qt does not accept.
    if (nuevos.empty())
        return 0;
    const int desde = int(m_filas.size());
    // Both ends are inclusive: with 3 rows present and 2 new ones the range is 3 to 4. The notice
    // must come before the vector changes and endInsertRows after it, or attached views lose track
    // of the rows.
    beginInsertRows(QModelIndex(), desde, desde + int(nuevos.size()) - 1);
    m_filas.insert(m_filas.end(), nuevos.begin(), nuevos.end());
    endInsertRows();
    emit seleccionCambiada(Seleccionados());
    return int(nuevos.size());
}

// A row outside the set, such as the -1 of a view with no current row, is ignored without any
// signal.
void ModeloArticulosPromocion::Eliminar(int fila)
{
    if (fila < 0 || fila >= int(m_filas.size()))
        return;
    beginRemoveRows(QModelIndex(), fila, fila);
    m_filas.erase(m_filas.begin() + fila);
    endRemoveRows();
    emit seleccionCambiada(Seleccionados());
}

// The counter signal goes out even when the set was already empty, so listeners can rely on it
// after each call.
void ModeloArticulosPromocion::Vaciar()
{
    beginResetModel();
    m_filas.clear();
    endResetModel();
    emit seleccionCambiada(0);
}

// Uses a model reset because the unticked rows may be scattered, and single removals would need
// one notice per block. A reset also drops the selection and the current row in attached views.
void ModeloArticulosPromocion::QuitarNoSeleccionados()
{
    beginResetModel();
    m_filas.erase(std::remove_if(m_filas.begin(), m_filas.end(), [](const ArticuloPromocion &a) { return a.Seleccion != 1; }),
                  m_filas.end());
    endResetModel();
    emit seleccionCambiada(Seleccionados());
}

int ModeloArticulosPromocion::Seleccionados() const
{
    return int(std::count_if(m_filas.begin(), m_filas.end(), [](const ArticuloPromocion &a) { return a.Seleccion == 1; }));
}

// ---------------------------------------------------------------- entry

TAltaPromocionesAbiertas::TAltaPromocionesAbiertas(TMantenimientoPromociones &man) : m_man(man) {}

// Returns the dataset owned by the maintenance side, not a copy: what is typed, cancelled or
// posted here happens to that same row.
TnxIBDataSet &TAltaPromocionesAbiertas::Promocion()
{
    return m_man.Promociones().tPromociones;
}

void TAltaPromocionesAbiertas::Iniciar()
{
    TnxIBDataSet &p = Promocion();
    // An open dataset is left as it is, with its campaign. One opened here gets campaign 0, which
    // the new-record defaults turn into a null campaign that must be filled before Confirmar
    // accepts the entry.
    if (!p.Activo())
        m_man.Promociones().AbrirPromociones(0, QStringLiteral("A"));
    // An edit left pending on another row is discarded first, so that Append starts from a dataset
    // that is just browsing.
    if (p.Editando())
        p.Cancel();
    p.Append();
    // Written after Append because the defaults take the type the dataset was last opened with,
    // which may be a different one.
    p.SetValor(QStringLiteral("PROMOCION_TIPO"), QStringLiteral("A"));
    m_modo = Modo::Unidades;
    m_paneles = false;
    m_idNueva = 0;
    Promocionados.Vaciar();
    Regalos.Vaciar();
}

// The condition for the panels depends on the mode, so it is worked out again at once; with an
// incomplete header the earlier state remains.
void TAltaPromocionesAbiertas::setModo(Modo m)
{
    m_modo = m;
    EvaluarHabilitacion();
}

// A null quantity reads as 0, which the panel rule treats as not typed. The const_cast is there
// because Promocion() is not const; the row is just read.
double TAltaPromocionesAbiertas::x() const
{
    return const_cast<TAltaPromocionesAbiertas *>(this)->Promocion().Valor(QStringLiteral("CANTIDAD_ARTICULO_PROMO")).toDouble();
}

double TAltaPromocionesAbiertas::y() const
{
    return const_cast<TAltaPromocionesAbiertas *>(this)->Promocion().Valor(QStringLiteral("CANTIDAD_ARTICULO_REGALO")).toDouble();
}

bool TAltaPromocionesAbiertas::TieneCalendario() const
{
    return !idONulo(const_cast<TAltaPromocionesAbiertas *>(this)->Promocion().Valor(QStringLiteral("ID_PROMOCIONES_MESES"))).isNull();
}

void TAltaPromocionesAbiertas::EvaluarHabilitacion()
{
    TnxIBDataSet &p = Promocion();
    // With the dataset closed or no current row there are no values to judge, and the panels keep
    // their state.
    if (!p.Activo() || p.FilaActual() < 0)
        return;
    // The share test fails when both percentages are 0; 100 and 0, the defaults of a new
    // promotion, pass it.
    const bool datos = !p.Valor(QStringLiteral("CODIGO")).toString().trimmed().isEmpty()
        && !p.Valor(QStringLiteral("NOMBRE")).toString().trimmed().isEmpty()
        && p.Valor(QStringLiteral("PROMOCION_ACTIVA_SN")).toInt() == 1
        && !(p.Valor(QStringLiteral("PORCENTAJE_PARTICIPA_FABRICANTE")).toDouble() == 0
             && p.Valor(QStringLiteral("PORCENTAJE_PARTICIPA_DISTRIB")).toDouble() == 0);
    if (!datos)
        return;   // the panels stay as they were
    // In units mode X = 3 and Y = 1 enable the panels, while X = 3 and Y = 0 disable them. In
    // monthly mode the quantities are not looked at, since Confirmar fills them in from the chosen
    // articles.
    m_paneles = m_modo == Modo::Unidades ? (x() != 0 && y() != 0) : TieneCalendario();
}

// Counts ticked rows, not rows: with X = 3, three ticked rows close the set to single additions,
// and unticking one opens it again.
bool TAltaPromocionesAbiertas::PuedeAnadirPromocionado() const
{
    if (!m_paneles)
        return false;
    return !(m_modo == Modo::Unidades && double(Promocionados.Seleccionados()) == x());
}

// The row goes in ticked and not fixed. The result is also false when the article is already in
// the set, so false does not tell a closed panel from a duplicate.
bool TAltaPromocionesAbiertas::AnadirPromocionado(const QVariant &Id, const QString &Codigo, const QString &Nombre)
{
    if (!PuedeAnadirPromocionado() || Id.toInt() <= 0)
        return false;
    return Promocionados.Anadir({1, Codigo, Nombre, 0, Id.toInt()});
}

// Unlike the promoted set, the gifts are not limited by a quantity: Y is not compared with the
// number of rows here.
bool TAltaPromocionesAbiertas::AnadirRegalo(const QVariant &Id, const QString &Codigo, const QString &Nombre)
{
    if (!m_paneles || Id.toInt() <= 0)
        return false;
    return Regalos.Anadir({1, Codigo, Nombre, 0, Id.toInt()});
}

// While a group is set a real customer is ignored without a message, but an empty id still passes,
// so the field can be cleared in any state.
void TAltaPromocionesAbiertas::AsignarCliente(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    if (!ClienteHabilitado() && !idONulo(Id).isNull())
        return;
    m_man.AsignarCliente(Id, Codigo, Nombre);
}

// Mirror of AsignarCliente: a customer on the row blocks a new group but not the clearing of the
// present one.
void TAltaPromocionesAbiertas::AsignarGrupo(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    if (!GrupoHabilitado() && !idONulo(Id).isNull())
        return;
    m_man.AsignarGrupoPromocion(Id, Codigo, Nombre);
}

// Looks at the group column, not at its own: the customer is open as long as no group id of 1 or
// more is stored. GrupoHabilitado makes the opposite check.
bool TAltaPromocionesAbiertas::ClienteHabilitado() const
{
    return idONulo(const_cast<TAltaPromocionesAbiertas *>(this)->Promocion().Valor(QStringLiteral("GRUPO_PROMOCION"))).isNull();
}

bool TAltaPromocionesAbiertas::GrupoHabilitado() const
{
    return idONulo(const_cast<TAltaPromocionesAbiertas *>(this)->Promocion().Valor(QStringLiteral("CLIENTE"))).isNull();
}

bool TAltaPromocionesAbiertas::AsignarCalendario(int IdPromocionesMeses)
{
    // The state is tested first, and the short circuit keeps the calendar from being copied over a
    // promotion that is not being inserted.
    if (Promocion().estado() != TnxConjuntoDatos::Estado::Insercion || !m_man.CopiarCalendario(IdPromocionesMeses))
        return false;
    // The calendar id is what monthly mode waits for, so the panels may open at this point.
    EvaluarHabilitacion();
    return true;
}

// ---------------------------------------------------------------- bulk selection

QString TAltaPromocionesAbiertas::SqlLookupMasiva(Masiva tipo)
{
    // For Gama this builds a query on GAMAS that returns CODIGO, NOMBRE and IDGAMAS. The names are
    // spliced in because SQL parameters can carry values but not identifiers.
    const TablaMasiva t = tablaMasiva(tipo);
    return QStringLiteral("SELECT T.CODIGO,\nT.NOMBRE, T.%1\nFROM %2 T").arg(QLatin1String(t.clave), QLatin1String(t.tabla));
}

// Names the id column of the SqlLookupMasiva result; both take it from the same table entry, so
// they agree for any type.
QString TAltaPromocionesAbiertas::CampoIdMasiva(Masiva tipo)
{
    return QString::fromLatin1(tablaMasiva(tipo).clave);
}

QString TAltaPromocionesAbiertas::SqlLookupCalendarios()
{
    return QStringLiteral("SELECT M.CODIGO,\nM.NOMBRE, M.IDPROMOCIONES_MESES\nFROM PROMOCIONES_MESES M");
}

// Goes straight to AnadirVarios, without asking PuedeAnadirPromocionado, so neither the panel
// state nor X limits the load. The column name comes from the fixed list and the id travels as a
// parameter. Articles already in the set keep their marks and are left out of the returned number.
int TAltaPromocionesAbiertas::CargarSeleccionMasiva(Masiva tipo, int Id)
{
    FbSentencia q(m_man.Conexion(), QStringLiteral("SELECT A.IDARTICULOS, A.CODIGO, A.NOMBRE FROM ARTICULOS A "
                                                   "WHERE A.%1 = :Id ORDER BY A.CODIGO, A.IDARTICULOS")
                                        .arg(QLatin1String(tablaMasiva(tipo).columnaArticulo)));
    q.setParametro(QStringLiteral("Id"), Id);
    q.abrir();
    // The rows are collected before the model is touched, so views get one insertion notice
    // instead of one per article.
    std::vector<ArticuloPromocion> a;
    while (q.siguiente())
        a.push_back({1, q.valor(1).toString(), q.valor(2).toString(), 0, int(q.entero(0))});
    q.cerrar();
    return Promocionados.AnadirVarios(a);
}

QString TAltaPromocionesAbiertas::PreguntaSeleccionMasiva(Masiva tipo)
{
    QString que;
    switch (tipo) {
    case Masiva::Familia:
        que = DeLaFamilia;
        break;
    case Masiva::Fabricante:
        que = DelFabricante;
        break;
    case Masiva::Gama:
        que = DeLaGama;
        break;
    case Masiva::Marca:
        que = DeLaMarca;
        break;
    }
    return PreguntaCargarDatos + que + FinPreguntaCargar;
}

QString TAltaPromocionesAbiertas::LineaPromocion()
{
    return TituloLineaPromocion + Promocion().Valor(QStringLiteral("CODIGO")).toString() + QStringLiteral(" - ")
        + Promocion().Valor(QStringLiteral("NOMBRE")).toString();
}

QString TAltaPromocionesAbiertas::LineaUnidades()
{
    if (m_modo != Modo::Unidades)
        return QString();
    return TituloLineaUnidades + Formatos::TextoNumeroSimple(x()) + QStringLiteral(" x ") + Formatos::TextoNumeroSimple(y());
}

// Works on the whole promoted set, not just on the last load: articles picked one by one are
// dropped too if their box is unticked.
bool TAltaPromocionesAbiertas::AceptarSeleccionMasiva(Masiva tipo)
{
    if (!ConfirmarProceso(AvisoConfirmacion, PreguntaSeleccionMasiva(tipo))) {
        Promocionados.Vaciar();
        return false;
    }
    Promocionados.QuitarNoSeleccionados();
    return true;
}

void TAltaPromocionesAbiertas::CancelarSeleccionMasiva()
{
    Promocionados.Vaciar();
}

// ---------------------------------------------------------------- confirmation

void TAltaPromocionesAbiertas::escribirArticulos(int IdPromocion)
{
    // Expects to run inside the unit of work of Confirmar, after the post, because the rows refer
    // to the new promotion's id. An error in an insert is not caught here; it travels up and
    // undoes the entry.
    TnxIBDataSet &p = Promocion();
    // Both kinds of row carry the promotion's dates, flag and notes, one
    // unit each; the promoted ones also its customer, proportional.
    const QHash<QString, QVariant> comunes = {{QStringLiteral("Promocion"), IdPromocion},
                                              {QStringLiteral("Inicio"), p.Valor(QStringLiteral("FECHA_INICIO"))},
                                              {QStringLiteral("Fin"), p.Valor(QStringLiteral("FECHA_FIN"))},
                                              {QStringLiteral("Activa"), p.Valor(QStringLiteral("PROMOCION_ACTIVA_SN"))},
                                              {QStringLiteral("Notas"), p.Valor(QStringLiteral("OBSERVACIONES"))}};
    // One statement serves a whole set, with its parameters set again for each ticked row. The
    // hash has no fixed order, which does no harm because parameters are matched by name.
    auto escribir = [&](const QString &sql, const ModeloArticulosPromocion &filas, const QVariant &cliente) {
        FbSentencia s(m_man.Conexion(), sql);
        for (const ArticuloPromocion &a : filas.Filas()) {
            if (a.Seleccion != 1)
                continue;
            for (auto it = comunes.cbegin(); it != comunes.cend(); ++it)
                s.setParametro(it.key(), it.value());
            // An invalid value means that the statement has no :Cliente parameter, as with the
            // gifts. A valid 0 means that there is one and that it must be stored as NULL.
            if (cliente.isValid())
                s.setParametro(QStringLiteral("Cliente"), idONulo(cliente));
            s.setParametro(QStringLiteral("Articulo"), a.IdArticulo);
            s.setParametro(QStringLiteral("Fijo"), a.Fijo);
            s.ejecutar();
        }
    };
    // A missing customer is passed as 0, not as null, so that it counts as valid inside the
    // lambda: no customer gives 0 and then NULL, customer 25 gives 25. The keys come from a
    // Firebird generator, which a rollback does not turn back, so an undone entry leaves gaps in
    // the numbering.
    escribir(QStringLiteral(
                 "INSERT INTO PROMOCIONES_ARTICULOS_PROM (IDPROMOCIONESARTICULOS_PROM, PROMOCION, ARTICULO, CANTIDAD, "
                 "PROPORCIONAL_SN, AUTOVENTAS_SN, FECHA_INICIO, FECHA_FIN, CLIENTE, PROMOCION_ACTIVA_SN, OBSERVACIONES, "
                 "ARTICULO_PROMOCION_FIJO_SN) "
                 "VALUES (GEN_ID(GENIDPROM_ARTICULOS_PROM, 1), :Promocion, :Articulo, 1, 1, 0, :Inicio, :Fin, :Cliente, "
                 ":Activa, :Notas, :Fijo)"),
             Promocionados, p.Valor(QStringLiteral("CLIENTE")).isNull() ? QVariant(0) : p.Valor(QStringLiteral("CLIENTE")));
    // Gifts go in at price, discount and account 0, with no commission or rappel. These direct
    // inserts do not pass through the handlers of the article datasets, so the values those would
    // set must be written out here.
    escribir(QStringLiteral(
                 "INSERT INTO PROMOCIONES_ARTICULOS_REG (IDPROMOCIONESARTICULOS_REG, PROMOCION, ARTICULO, CANTIDAD, PRECIO, "
                 "DESCUENTO, CUENTACONTABLE, COMISION_SN, RAPPEL_SN, PROMOCION_ACTIVA_SN, FECHA_INICIO, FECHA_FIN, "
                 "OBSERVACIONES, ARTICULO_REGALO_FIJO_SN) "
                 "VALUES (GEN_ID(GENIDPROM_ARTICULOS_REG, 1), :Promocion, :Articulo, 1, 0, 0, 0, 0, 0, :Activa, :Inicio, :Fin, "
                 ":Notas, :Fijo)"),
             Regalos, QVariant());
}

void TAltaPromocionesAbiertas::copiasGrupo(int IdPromocion)
{
    TnxIBDataSet &p = Promocion();
    // A promotion without a group has nothing to copy, and no progress window is opened.
    const QVariant grupo = idONulo(p.Valor(QStringLiteral("GRUPO_PROMOCION")));
    if (grupo.isNull())
        return;
    const int propio = p.Valor(QStringLiteral("CLIENTE")).toInt();
    const QList<int> clientes = m_man.ClientesDestino(QString(), QString(), grupo);
    Progreso progreso(CreandoCopiasGrupo, int(clientes.size()));
    for (int cliente : clientes) {
        // Checked before each customer. The exception leaves through Confirmar, which takes back
        // the copies already made together with the original.
        if (!progreso.continuar())
            throw AbortoSilencioso();   // stopped by the user: nothing stays
        // The customer of the promotion itself already has the original. It still counts as a
        // step: 4 customers with the own one among them give 3 copies and 4 steps.
        if (cliente != propio) {
            const int id = m_man.Duplicar_Promocion(
                IdPromocion, p.Valor(QStringLiteral("CAMPANIA")).toInt(), 1, p.Valor(QStringLiteral("CODIGO")).toString(),
                p.Valor(QStringLiteral("NOMBRE")).toString(), cliente, p.Valor(QStringLiteral("FECHA_INICIO")).toDateTime(),
                p.Valor(QStringLiteral("FECHA_FIN")).toDateTime(), QStringLiteral("A"), x(), y(), grupo,
                p.Valor(QStringLiteral("ID_PROMOCIONES_MESES")));
            // The copy's error has been told; the whole entry goes back.
            if (id == 0)
                throw AbortoSilencioso();
        }
        progreso.paso();
    }
}

void TAltaPromocionesAbiertas::restaurarInsercion(const std::vector<std::pair<QString, QVariant>> &valores)
{
    TnxIBDataSet &p = Promocion();
    if (p.Editando())
        return;   // the post itself was refused: the row is still being inserted
    // After the rollback the dataset may still show a row that the database no longer has.
    // Reopening drops it, and Append creates a new one with the usual defaults, which the saved
    // values then replace.
    p.Reabrir();
    p.Append();
    // The saved list holds joined columns, months and totals, which the dataset marks as
    // read-only, so the ordinary assignment is not used.
    for (const auto &[campo, valor] : valores)
        TMantenimientoPromociones::EscribirSoloLectura(p, campo, valor);
}

// Checks first, then completes the row, saves its values and writes. Each refusal before the unit
// of work returns false with the row still being inserted.
bool TAltaPromocionesAbiertas::Confirmar()
{
    TnxIBDataSet &p = Promocion();
    if (!ConfirmarProceso(AvisoConfirmacion, PreguntaConfirmarAlta))
        return false;
    if (p.estado() != TnxConjuntoDatos::Estado::Insercion)
        return false;
    // The panels were enabled with code and name; they may have been
    // emptied since.
    if (p.Valor(QStringLiteral("CODIGO")).toString().trimmed().isEmpty()) {
        Aviso(TituloAltaPromocionesAbiertas, FaltaCodigoPromocion);
        return false;
    }
    if (p.Valor(QStringLiteral("NOMBRE")).toString().trimmed().isEmpty()) {
        Aviso(TituloAltaPromocionesAbiertas, FaltaNombrePromocion);
        return false;
    }
    // An id below 1 counts as missing. The promotion query joins campaigns with an inner join, so
    // a row without one would not be listed.
    if (idONulo(p.Valor(QStringLiteral("CAMPANIA"))).isNull()) {
        Aviso(TituloAltaPromocionesAbiertas, FaltaCampaniaPromocion);
        return false;
    }
    p.SetValor(QStringLiteral("PROMOCION_TIPO"), QStringLiteral("A"));
    // Decided by the calendar on the row, not by the mode. With 4 promoted articles and 2 gifts
    // ticked, X becomes 4 and Y becomes 2. It must precede the post and the copies, as copiasGrupo
    // passes on x() and y().
    if (TieneCalendario()) {
        // By minimum monthly sale: as many units as articles were chosen.
        p.SetValor(QStringLiteral("CANTIDAD_ARTICULO_PROMO"), double(Promocionados.Seleccionados()));
        p.SetValor(QStringLiteral("CANTIDAD_ARTICULO_REGALO"), double(Regalos.Seleccionados()));
    }
    // Taken before the post, because after a rollback the row can no longer be read back. The key
    // is left out so that the restored insertion does not carry the id of the failed attempt.
    std::vector<std::pair<QString, QVariant>> tecleado;
    for (const QString &c : p.NombresCampos())
        if (c != QLatin1String("IDPROMOCIONES"))
            tecleado.emplace_back(c, p.Valor(c));

    FbConexion &cx = m_man.Conexion();
    // Work already pending on the connection is closed first, so that undoing this entry does not
    // drag it along.
    if (cx.transaccionActiva())
        cx.commitAutomatico();
    UnidadTrabajo u(cx);
    try {
        // The order matters: the post gives the id, the article rows refer to it, and the group
        // copies start from the finished promotion.
        p.Post();
        const int id = p.Valor(QStringLiteral("IDPROMOCIONES")).toInt();
        escribirArticulos(id);
        copiasGrupo(id);
        u.confirmar();
        // Set after the commit, so a failed entry never leaves an id here that was not stored.
        m_idNueva = id;
        return true;
    } catch (...) {
        // The error is held while the cleaning runs. The undo comes before the restore, which
        // reopens the dataset and must not read rows about to vanish. The restore has a Proteger
        // of its own, so that a failure there does not replace the original error.
        const std::exception_ptr error = std::current_exception();
        u.deshacer();
        Proteger([&] { restaurarInsercion(tecleado); });
        Proteger([&] { std::rethrow_exception(error); });
        Aviso(TituloAltaPromocionesAbiertas, AltaNoConfirmada);
        return false;
    }
}
