#pragma once
// The tile board of the main window as data: the six groups behind the side
// menu and the tiles of each, with what each tile opens.
#include <QDate>
#include <QList>
#include <QString>

struct GrupoTiles {
    int indice;
    QString titulo;        // caption of the group on the board
    QString entradaMenu;   // side-menu entry that shows it
};

struct Tile {
    enum class Accion { Ventana, Listado };
    int grupo;
    QString titulo;
    bool listado;          // report tile: shows the "LISTADO" marker
    Accion accion;
    QString ventana;       // Ventana: the registered window, opened with id 0
    int numeroListado;     // Listado: the listing dispatcher's number
    QString icono;         // its picture: a name of the icon theme (kTemaIconos)
};

namespace TablaTiles {
inline constexpr int kGrupoInicial = 2;   // "Repartos y Almacén"
// The tiles' pictures come from the Breeze icon theme (KDE, LGPL-3+,
// Debian package breeze-icon-theme), whatever theme the desktop uses.
inline constexpr const char *kTemaIconos = "breeze";
const QList<GrupoTiles> &grupos();
const QList<Tile> &tiles();
QList<Tile> tilesDelGrupo(int grupo);
// "Lunes" ... "Domingo", Monday first.
QString nombreDia(const QDate &d);
// The day label: weekday, two blanks, dd/mm/yyyy.
QString textoDia(const QDate &d);
// Only the database administrator, written exactly so, installs or updates.
bool puedeInstalar(const QString &usuario);
}
