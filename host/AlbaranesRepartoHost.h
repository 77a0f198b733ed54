#pragma once
// The host's answer to "print the delivery notes of this load" (message
// 1033): it makes the load's notes from its orders (one note per order,
// with its lines, the order links and the load lines pointing at them) and
// gives each note its lots, all in one transaction. Asking again for the
// same load makes nothing new.
class FbConexion;
class QString;

namespace AlbaranesRepartoHost {
// The notes made (0 when there was nothing left to make); commits.
int GenerarAlbaranesReparto(FbConexion &c, int IdReparto);
// The same on a connection of the host's own (the administrator's) to
// that database, opened and closed for the call.
int GenerarAlbaranesReparto(const QString &ruta, int IdReparto);
}
