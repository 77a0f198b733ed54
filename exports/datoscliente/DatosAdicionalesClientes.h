#pragma once
// The operators' profile of one customer: its Heineken (ALCOHOL_HKN),
// Schweppes (ALCOHOL_SSA) and Nestlé (ALCOHOL_NESTLECAMY) rows, one per
// customer, keyed by the customer's id, and the three fields of the
// customer that the window lets change (group, billing type, radial).
//
// Loading a customer that has no row in a table adds it with its defaults
// and commits it at once, so every customer shown has its three rows. When
// another user added the same row in the meantime, its row is read instead.
// Values are kept as the table holds them: a " " stays a blank, never
// becomes null.
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariant>

class FbConexion;

using FilaDatos = QMap<QString, QVariant>;   // column -> value

struct PerfilCliente {
    int IdCliente = 0;
    FilaDatos Heineken, Schweppes, Nestle;
    bool HeinekenNuevo = false, SchweppesNuevo = false, NestleNuevo = false;
};

struct FichaCliente {
    int IdCliente = 0;
    FilaDatos Datos;   // identification, read-only, plus the group, type and radial ids and names
};

class TDatosAdicionalesClientes {
public:
    explicit TDatosAdicionalesClientes(FbConexion &c);

    // The first customer of the company group that is not blocked, by id;
    // 0 when there is none.
    int PrimerCliente(int grupoEmpresas);
    // The customer search's statement (not blocked, the company group
    // filter applied by the lookup).
    static QString SqlBuscarClientes();
    static QString SqlBuscarGrupos();
    static QString SqlBuscarTipos();
    static QString SqlBuscarRadiales();

    FichaCliente LeerCliente(int id);
    // Reads the three rows, adding (and committing) those that are missing.
    PerfilCliente Cargar(int id);

    // "&Aceptar": the three rows and the customer's group, type and radial
    // (null: none), all or nothing.
    void Aceptar(const PerfilCliente &p, const QVariant &grupo, const QVariant &tipo, const QVariant &radial);
    // Closing: a new Heineken or Schweppes row keeps what was entered, an
    // existing one is left as it was; the Nestlé row is always saved.
    void Cerrar(const PerfilCliente &p);

private:
    void guardar(const QString &tabla, const QString &clave, int id, const FilaDatos &fila);
    FilaDatos leer(const QString &tabla, const QString &clave, int id, bool *hay);
    bool anadir(const QString &tabla, const QString &clave, int id, const FilaDatos &valores);
    FbConexion &m_c;
};

namespace ValoresNuevos {
FilaDatos Heineken();
FilaDatos Schweppes();
FilaDatos Nestle();
}
