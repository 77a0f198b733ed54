#pragma once
// What the window of open promotions does, without widgets: the list of
// every open promotion (type "A") grouped by state, campaign and promotion
// group, the promotion of a list row shown with its articles, its deletion,
// and the opening of a row of the query page.
#include <QString>
#include <QVariant>
#include <vector>

class TMantenimientoPromociones;

// One row of the grouped list.
struct FilaPromocionAbierta {
    int IdPromocion = 0;
    QString Codigo, Nombre;
    bool Activa = false;
    int Campania = 0;
    QString CodigoCampania, NombreCampania;
    int Cliente = 0;
    QString CodigoCliente, NombreCliente;      // "Sin Cliente" when none
    QString CodigoGrupo, NombreGrupo;          // "Sin Grupo Promoción" when none
    // The group heads of the row: state, campaign, promotion group.
    QString TextoActiva() const;
};

class TPromocionesAbiertas {
public:
    explicit TPromocionesAbiertas(TMantenimientoPromociones &man);

    TMantenimientoPromociones &Mantenimiento() { return m_man; }

    // ---- the list
    // Flags of the window: the list's positioning is ignored while it is
    // reloaded, and while a promotion is being deleted.
    bool RefrescandoLista = false;
    bool Borrando = false;
    // Every open promotion: active ones first, then by campaign name, group
    // name, promotion name and customer name.
    void AbrirLista();
    const std::vector<FilaPromocionAbierta> &Lista() const { return m_lista; }
    int FilaDe(int IdPromocion) const;
    // A move in the list (after start-up): the promotion dataset reopened
    // for the row's campaign when it holds another one, positioned on the
    // row, with its promoted and gift articles.
    void MostrarPromocion(int IdPromocion);
    int IdPromocionActual();
    // "UNIDADES" or "PROMOCIÓN POR VENTA/MES", by whether the promotion has
    // a calendar.
    QString Cabecera();
    bool PorUnidades();

    // The calendar lookup of the page "  Promociones Por Venta/Mes  ": copies
    // it only while the promotion is being inserted or edited.
    bool AsignarCalendario(int IdPromocionesMeses);

    // "Borrar": the current promotion (with its article rows), then the list
    // again; the id of the promotion that became current (0: none).
    int BorrarPromocion();

    // ---- the query page: every type. Double click: open promotions are
    // opened here; a quantity one is told where it is kept (false).
    bool AbrirFilaConsulta(int fila);

private:
    TMantenimientoPromociones &m_man;
    std::vector<FilaPromocionAbierta> m_lista;
};
