#pragma once
// One LISTADOS row kept as a file, so that templates live in the repository
// and are installed like any other script:
//
//   <filaListados nombre="A-Detalle" tipoListado="8840" generador="100" privado="0"
//                 grupoEmpresas="1" impresoraDefecto="PDF">
//     <observaciones>...</observaciones>
//     <listado><informe generador="100" ...>...</informe></listado>
//   </filaListados>
//
// A template of this module's generator is kept as readable XML; any other
// blob (an older designer's) is kept as base64 in <listado codificacion="base64">.
#include <QByteArray>
#include <QString>

class FbConexion;

struct FilaListados {
    int IdListados = 0;
    QString Nombre;
    QByteArray Listado;
    QString Observaciones;
    int Generador = 0;
    int TipoListado = 0;
    int Privado = 0;
    int GrupoEmpresas = 0;
    QString ImpresoraDefecto;
};

namespace FicheroListados {
QByteArray escribir(const FilaListados &f);
// Throws ErrorCubalia with the reason when the bytes are not such a file.
FilaListados leer(const QByteArray &datos);

// The row with that id; throws ErrorCubalia when there is none.
FilaListados exportar(FbConexion &c, int idListados);
// Replaces the template of the same name, type and company group, or adds a
// new row (its id drawn from GENIDLISTADOS); all or nothing. Returns the id.
int importar(FbConexion &c, const FilaListados &f, int idUsuario = 0);
}
