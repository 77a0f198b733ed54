#pragma once
// The ".hek" Heineken receives: the sales and customers files packed into
// one archive named by the distributor's five characters. The old module
// left this to a script beside the program; here the module writes a zip
// archive itself, unless a packer command is set ([Heineken] Empaquetador
// in the user's Cubalia.ini), which is then run with the argument list
// (folder + "/", five characters, distributor code), in the program's
// folder, no shell, waited for up to [Heineken] SegundosEmpaquetador
// seconds (120). Either way the archive must exist afterwards, or the
// export fails.
#include <QString>
#include <QStringList>

struct OpcionesEmpaquetado {
    QString Orden;          // empty: zip archive written by the module
    int Segundos = 120;
};

namespace EmpaquetadoHek {
OpcionesEmpaquetado LeerOpciones();
// Packs `ficheros` (names in the
// folder) into <cinco>.hek, replacing an earlier one only when the new
// one was written whole (a packer command: the earlier one is deleted
// first), and returns the archive's name. Throws ErrorCubalia when the
// packer cannot start, times out, ends with an error or leaves no archive.
QString Empaquetar(const QString &carpeta, const QString &cinco, const QString &conces, const QStringList &ficheros,
                   const OpcionesEmpaquetado &o);
}
