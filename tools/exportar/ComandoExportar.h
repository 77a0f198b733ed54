#pragma once
// The headless export: the same writers as the export windows, run from a
// command line so that a distributor can schedule the monthly files.
//
//   cubalia-exportar OPERADOR --desde FECHA --hasta FECHA --carpeta CARPETA
//                    --bd BASEDATOS [--usuario USUARIO] [--empresa N] [--grupo N]
//                    [--subir --ftp-servidor HOST [--ftp-puerto N] --ftp-usuario USUARIO
//                     [--ftp-directorio DIR]]
//
// OPERADOR is the key a maker's export registered (RegistroOperadores).
// FECHA is dd/mm/aaaa or aaaa-mm-dd. The passwords come from the
// environment, never from the command line: CUBALIA_CLAVE (or ISC_PASSWORD)
// for the database, CUBALIA_FTP_CLAVE for the FTP server. The user
// defaults to ISC_USER.
//
// Exit codes: 0 written (and uploaded), 1 export failed (nothing left under
// a half-written name), 2 wrong command line, 3 written but not uploaded.
// The registry is only read: the windows' remembered folder and period
// stay as they are.
#include <QStringList>

class QTextStream;

int EjecutarComandoExportar(const QStringList &argumentos, QTextStream &salida, QTextStream &errores);
