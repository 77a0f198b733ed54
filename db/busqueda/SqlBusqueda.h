#pragma once
// The statements of a lookup, built from its query. A lookup's query is
// written a clause per line:
//
//   SELECT C.CODIGO,
//   C.NOMBRE, C.LOCALIDAD
//   FROM CLIENTES C
//   WHERE C.BLOQUEADO_SN = 0
//   ORDER BY C.CODIGO
//
// The first column is the code, the second the name; the table (and alias)
// after FROM carries the company filter. From it come the validation of a
// typed code, the searches of the search window by code, name or any other
// column, and their counts.
//
// What the user typed never becomes statement text: it travels as the
// parameter :TEXTOBUSQUEDA, compared with LIKE ... ESCAPE so that its own
// "%", "_" and quotes are only letters; the company id travels as
// :VALORFILTROEMPRESA. Column names that reach an ORDER BY come from the
// lookup's own column list, never from the user.
#include <QFlags>
#include <QString>
#include <QStringList>

namespace CamposBusqueda {
inline const QString kParametroTexto = QStringLiteral("TEXTOBUSQUEDA");
inline const QString kParametroEmpresa = QStringLiteral("VALORFILTROEMPRESA");
// Longest search text taken; a longer one is cut (no column is that long).
constexpr int kLongitudMaxima = 1000;
// Longest pattern that text can become: every character escaped, and a
// wildcard at each end.
constexpr int kLongitudPatron = 2 * kLongitudMaxima + 2;
}

// Search options of a lookup (OpcionesBusqueda).
enum class OpcionBusqueda : unsigned {
    Filtrar_por_Grupo_de_Empresas = 1u << 0,
    Filtrar_por_Empresa = 1u << 1,
    Incluir_Valores_Repetidos = 1u << 2,
    Es_Compras = 1u << 3,
    Es_Tabla_Articulos = 1u << 4,
    Es_Tabla_Clientes = 1u << 5,
    Usar_Datos_Auxiliares = 1u << 6,
};
Q_DECLARE_FLAGS(OpcionesBusqueda, OpcionBusqueda)
Q_DECLARE_OPERATORS_FOR_FLAGS(OpcionesBusqueda)

// The two company filters exclude each other, and so do the two table
// kinds: a set holding both members of a pair holds neither.
OpcionesBusqueda NormalizarOpciones(OpcionesBusqueda o);

// How a search column compares with the text.
enum class ModoBusqueda {
    Codigo = 0,   // starts with the text
    Nombre = 1,   // starts with the text
    Scan = 2,     // contains the text
};

class SqlBusqueda {
public:
    SqlBusqueda() = default;
    // Throws ErrorCubalia when the query has no FROM or fewer than two
    // columns.
    explicit SqlBusqueda(const QString &sql);

    bool valida() const { return !m_from.isEmpty(); }
    const QString &ExpresionCodigo() const { return m_codigo; }
    const QString &ExpresionNombre() const { return m_nombre; }
    // The table after FROM, and the name its columns go by (alias or table).
    const QString &Tabla() const { return m_tabla; }
    const QString &Alias() const { return m_alias; }
    bool CodigoAgregado() const;   // MIN( or MAX( in the code expression
    bool TieneDistinct() const { return m_distinct; }
    bool TieneGroupBy() const { return !m_groupBy.isEmpty(); }
    bool TieneOrderBy() const { return !m_orderBy.isEmpty(); }
    // The select list, without SELECT and DISTINCT.
    const QString &Seleccion() const { return m_seleccion; }

    // What the statements are built from.
    struct Peticion {
        OpcionesBusqueda opciones;
        // The search: ninguna (all rows), or a column compared with the text.
        bool conTexto = false;
        ModoBusqueda modo = ModoBusqueda::Codigo;
        QString columna;            // expression searched; empty: code or name by mode
        bool igual = false;         // code equal to the text (validation) instead of a prefix
        bool referenciaProveedor = false;   // purchase searches: also the supplier reference
        bool distinct = false;      // DISTINCT before the code (when not there already)
        bool sinDescatalogados = false;   // article searches: discontinued articles left out
        int ordenColumna = 0;       // 1-based column of the select list that replaces ORDER BY
        bool ordenDescendente = false;
        bool soloPrimera = false;   // ROWS 1
    };
    QString Consulta(const Peticion &p) const;
    // The number of rows Consulta would give.
    QString Conteo(const Peticion &p) const;

    // LIKE patterns for :TEXTOBUSQUEDA, escaped with '\':
    //   literal   every '%', '_' and '\' of the text is a letter;
    //   comodin   '%' of the text is the wildcard the search window offers,
    //             '_' and '\' are letters; the first `ignorar` characters
    //             of the text match any character.
    static QString Literal(const QString &texto);
    static QString PatronValidacion(const QString &texto, bool prefijo);
    static QString PatronVentana(const QString &texto, ModoBusqueda modo, int ignorar);

    // The names of the parameters a statement takes (":NOMBRE"), upper case.
    static QStringList NombresParametros(const QString &sql);

    // The columns of a select list split at top-level commas, and the
    // expression of one without its alias.
    static QStringList Columnas(const QString &seleccion);
    static QString SinAlias(const QString &columna);

private:
    QString condicionTexto(const QString &expresion) const;
    QString armar(const Peticion &p, bool paraContar) const;

    QString m_seleccion;
    bool m_distinct = false;
    QString m_codigo, m_nombre;
    QString m_from;      // FROM ... up to WHERE/GROUP BY/ORDER BY
    QString m_tabla, m_alias;
    QString m_where;     // condition without WHERE
    QString m_groupBy;   // "GROUP BY ..." (with its HAVING)
    QString m_orderBy;   // "ORDER BY ..."
};
