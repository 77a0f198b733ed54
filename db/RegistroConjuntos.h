#pragma once
// The editable datasets of the module and how each one commits and keys its
// rows, in one table. A dataset made as TnxIBDataSet("tBonificaciones") takes
// its settings from here; an area adds its dataset here, not in its code.
#include <QString>
#include <vector>

// When the key of a new row is drawn from its generator.
enum class MomentoClave {
    Ninguno,    // no generator: a trigger or the area's code gives the key
    AlGrabar,   // when the row is posted
    AlCrear,    // when the new row is created
    Servidor,   // by the database (insert ... returning)
};

struct DefinicionConjuntoEditable {
    QString Nombre;        // "tBonificaciones"
    QString Modulo;        // the data module or window that owns it
    QString Tabla;
    QString CampoClave;
    QString Generador;
    MomentoClave Momento;
    bool CommitOnDelete;
    bool CommitOnScroll;
    bool Auditoria;
    // Every dataset of the table commits by itself and after each post.
    bool ControlTransacciones = true;
    bool CommitOnPost = true;
};

const std::vector<DefinicionConjuntoEditable> &ConjuntosEditables();
// By name, case ignored; null when it is not registered.
const DefinicionConjuntoEditable *BuscarConjuntoEditable(const QString &nombre);
