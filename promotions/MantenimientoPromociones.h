#pragma once
// What the campaign and promotion windows do, without widgets: the list of
// quantity promotions (read a block at a time: it grows with every
// per-customer copy), the consultation of promotions by article, the
// statistics, the copy of one promotion and of a customer's promotions to
// other customers, and the mass change of gift prices.
//
// Nothing typed by the user is pasted into a statement: codes, dates and
// campaigns are parameters, and a sort takes only the columns its list
// shows, each mapped to its own expression.
#include "db/TnxConjuntoBD.h"
#include "db/TnxRxMemoryData.h"
#include "db/busqueda/ConsultaBusqueda.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TDatos;
class TDatosPromociones;
class FbConexion;
class FbSentencia;

// The filters of the page "   Consultar".
struct FiltroConsultaPromociones {
    enum class Tipo { Todas, Genericas, EspecificasCliente, ArticuloPromocionado, ArticuloRegalado };
    bool TodasCampanias = true;
    QString CodigoCampania;
    Tipo tipo = Tipo::Todas;
    QString Desde, Hasta;            // customer or article codes, by tipo
    bool TodasFechasInicio = true;
    QDate InicioDesde, InicioHasta;
    bool TodasFechasFin = true;
    QDate FinDesde, FinHasta;
    bool SoloActivas = true;
    // The open-promotion window's page: every type, one row per promoted
    // article, no gifts.
    bool SinRegalosTodosLosTipos = false;
};

// The choices of " Cambiar Precio Regalos", as typed.
struct CambioPrecioRegalos {
    bool PrecioManual = true;
    QString Precio = QStringLiteral("0,00");
    QString Dto = QStringLiteral("100,00");
    QVariant Tarifa;                 // IDTARIFAS chosen, null when none
    bool TarifaCliente = true;       // "Tarifa del Cliente" / "Tarifa Seleccionada"
};

class TMantenimientoPromociones {
public:
    explicit TMantenimientoPromociones(TDatos &datos);
    ~TMantenimientoPromociones();
    TMantenimientoPromociones(const TMantenimientoPromociones &) = delete;
    TMantenimientoPromociones &operator=(const TMantenimientoPromociones &) = delete;

    TDatos &datos() { return m_datos; }
    TDatosPromociones &Promociones() { return *m_prom; }
    FbConexion &Conexion();

    // ---- the promotion window's state
    int IdCampaniaSeleccion = 0;                  // campaign filter of the list, 0 = all
    bool RefrescandoDatosListaPromociones = false;
    bool Visualizado = false;

    // ---- list "  Lista de Promociones  "
    ConsultaBusqueda qListaPromociones;
    // Quantity promotions only ("C"); of one campaign unless IdCampania is
    // 0; by customer code, then latest end, when OrderByDefecto.
    void AbrirQueryListaPromocionesCampania(int IdCampania, bool OrderByDefecto);
    // The list again, without the default order, sorted by one of its
    // columns; false (and nothing happens) for a column it does not show.
    bool OrdenarListaPromociones(const QString &Campo, bool Ascendente);
    // The ORDER BY expression of a list column, empty for any other name.
    static QString ColumnaOrdenLista(const QString &Campo);
    // Moves the list to a promotion, reading further blocks as needed
    // (only among the rows already read unless LeerMas).
    bool LocalizarEnLista(int IdPromocion, bool LeerMas = true);
    // The promotion of the list's current row: its campaign's promotions
    // reopened, positioned on it, with its article rows.
    void MostrarPromocionLista();
    // A promotion of a campaign shown in the record and its article rows.
    void MostrarPromocion(int Campania, int IdPromocion);
    // While the promotion is being inserted or edited a move to another
    // promotion is refused with the two-line warning: false then.
    bool PuedeCambiarPromocion();
    // "Duplicar" needs the promotion in browse state; false after the
    // information box otherwise.
    bool PuedeDuplicarPromocion();

    // ---- record: a row chosen in a lookup, only while inserting or editing
    bool AsignarCampania(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    // A null id (the lookup emptied) makes the promotion generic: CLIENTE null.
    bool AsignarCliente(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    // A null id (the lookup emptied) leaves the promotion without group.
    bool AsignarGrupoPromocion(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    // Copies a monthly calendar (id, code, name, twelve flags and twelve
    // amounts) into the promotion being inserted or edited; false (nothing
    // copied) otherwise or when there is no such calendar.
    bool CopiarCalendario(int IdPromocionesMeses);
    // Writes a field the user may not type (a joined code or name).
    static void EscribirSoloLectura(TnxConjuntoDatos &d, const QString &campo, const QVariant &v);
    bool AsignarArticuloPromocionado(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    bool AsignarArticuloRegalado(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    // Posts a pending promotion, promoted or gift row; errors were already
    // shown by the dataset and are swallowed here.
    void GrabarPendientes();
    void GrabarPromocionSinErrores();
    void GrabarArticuloPromocionadoSinErrores();
    void GrabarRegaloSinErrores();
    // "Confirmar Artículo Prom.": the row, then its notes into the promotion.
    void ConfirmarArticuloPromocionado();
    // "Confirmar" of the navigator: the gift row and the promotion, then
    // the list of all campaigns again, on the promotion.
    void ConfirmarPromocion();

    // ---- statistics
    void RegenerarCampania(int IdCampania);
    void RegenerarPromocion(int IdPromocion);

    // ---- copies
    // Copies a promotion with its articles and returns the new id; 0 after
    // "Error al duplicar la promoción: " when the database refused it (then
    // nothing of the copy is left). The copy takes type, quantities, group
    // and calendar given here. A customer of 0 is generic (null).
    int Duplicar_Promocion(int IDPromocionOriginal, int Campania, int Promocion_activa, const QString &Codigo,
                           const QString &Nombre, const QVariant &Cliente, const QDateTime &FechaInicio,
                           const QDateTime &FechaFin, const QString &PromocionTipo, double CantidadPromocion,
                           double CantidadRegalo, const QVariant &GrupoPromocion, const QVariant &IdPromocionMes);
    // The active promotions of a customer, newest end first, each selected.
    TnxRxMemoryData RxPromocionesCliente;
    void AbrirPromocionesCliente(int IdCliente);
    // The first and last customer codes (the range the window starts with).
    QPair<QString, QString> PrimerYUltimoCliente();
    // Copies every selected promotion of the list to each target customer
    // (by id; the source customer skipped), active; the group given, else
    // each promotion's own. Target: the customers whose code is in the
    // range, or those of the group when one is given. Returns the id of the
    // last copy (0 when none). A copy that fails is told and the rest go on.
    int DuplicarPromocionesCliente(int ClienteOrigen, const QString &ClienteDesde, const QString &ClienteHasta,
                                   const QVariant &Grupo);
    QList<int> ClientesDestino(const QString &ClienteDesde, const QString &ClienteHasta, const QVariant &Grupo);

    // ---- page "   Consultar"
    TnxIBQuery qConsultaPromociones;
    void AbrirConsultaPromociones(const FiltroConsultaPromociones &f);
    bool OrdenarConsultaPromociones(const QString &Campo, bool Ascendente);
    static QString ColumnaOrdenConsulta(const QString &Campo);

    // ---- " Cambiar Precio Regalos" over the consultation's rows
    // The reason the choices cannot be applied (empty when they can).
    static QString ErrorCambioPrecio(const CambioPrecioRegalos &c);
    // Changes the price of every gift of the consultation, all or nothing:
    // false (nothing changed) after a refusal or a database error, which is
    // told. avance(row, gift name) runs before each row.
    bool CambiarPrecioRegalos(const CambioPrecioRegalos &c, const std::function<void(int, const QString &)> &avance = {});

    // ---- the lookups of the windows
    static QString SqlLookupCampanias();
    static QString SqlLookupArticulos();
    static QString SqlLookupGruposPromocion();
    static QString SqlLookupTarifas();

private:
    // A statistics procedure: pending work committed first, its own after.
    void regenerar(const QString &sql, const QString &parametro, int valor);
    double precioTarifa(int Tarifa, int Articulo);
    double precioCliente(int Cliente, int Articulo);
    QString sqlLista(int IdCampania) const;
    QString sqlConsulta(const FiltroConsultaPromociones &f) const;

    TDatos &m_datos;
    std::unique_ptr<TDatosPromociones> m_prom;
    std::unique_ptr<FbSentencia> m_duplicar, m_ajustarCopia;
    int m_campaniaLista = 0;
    QString m_sqlConsulta;
    QHash<QString, QVariant> m_parametrosConsulta;
};
