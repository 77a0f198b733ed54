/*
 * Turns the host's positional arguments into session values and a direct jump, reporting bad
 * numbers as text instead of throwing. Positions count from 1, without the program name. leer
 * fills a result that is valid only if positions 4, 2 and 1 are integers; leerSalto then
 * interprets positions 10 and 11 on its own.
 */
#include "app/LineaComandos.h"
#include "app/MensajesApp.h"
#include "db/FbCliente.h"

#include <QStringDecoder>
#include <cstring>

namespace LineaComandos {

// Bytes that are not valid UTF-8, such as a lone 0xE9, are read as Latin-1 ("é"), and the original
// bytes are registered under that text. Stateless makes a sequence cut off at the end count as an
// error.
QString argumento(const char *bytes)
{
    const QByteArray b(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(b);
    if (!utf8.hasError())
        return t;
    const QString latin1 = QString::fromLatin1(b);
    FbConexion::registrarRutaNativa(latin1, b);
    return latin1;
}

QString posicion(const QStringList &argumentos, int n)
{
    return n >= 1 && n <= argumentos.size() ? argumentos.at(n - 1) : QString();
}

// Empty text, "12a" and values beyond int all fail, leaving `valor` untouched.
bool convertirEntero(const QString &texto, int *valor, QString *error)
{
    bool ok = false;
    const int v = texto.toInt(&ok, 10);
    if (!ok) {
        if (error)
            *error = MensajesApp::kNoEsEntero.arg(texto);
        return false;
    }
    *valor = v;
    return true;
}

LecturaLineaComandos leer(const QStringList &a)
{
    LecturaLineaComandos r;
    if (a.isEmpty()) {
        r.sinArgumentos = true;
        return r;
    }
    ParametrosSesion p;
    auto entero = [&](int pos, int *destino) { return convertirEntero(posicion(a, pos), destino, &r.errorConversion); };
    p.RutaBaseDatos = posicion(a, 3);
    if (!entero(4, &p.IdUsuarioConectado))
        return r;
    p.UsuarioConectado = posicion(a, 5);
    p.ClaveUsuarioConectado = posicion(a, 6);
    r.posicion7 = posicion(a, 7);
    r.posicion8 = posicion(a, 8);
    // Position 2 is tried first, and the first failure decides the message.
    if (!entero(2, &p.GrupoEmpresasActual) || !entero(1, &p.EmpresaActual)) {
        r.posicion7.clear();
        r.posicion8.clear();
        return r;
    }
    p.ClaveAdministrador = posicion(a, 9);
    r.posicion10 = posicion(a, 10);
    r.posicion11 = posicion(a, 11);
    // Only passed on to the listings program: 0 when absent or not a number.
    if (!convertirEntero(r.posicion10, &p.OpcionSibling))
        p.OpcionSibling = 0;
    r.parametros = p;
    r.valida = true;
    return r;
}

SaltoDirecto leerSalto(const QString &posicion10, const QString &posicion11)
{
    SaltoDirecto s;
    if (posicion10.isEmpty())
        return s;
    QString error;
    int opcion = 0;
    if (!convertirEntero(posicion10, &opcion, &error)) {
        s.errores << error;
        return s;
    }
    s.OpcionMenu = opcion;
    int id = 0;
    // A bad id does not cancel the option: "5" with an empty id gives option 5 and one error.
    if (!convertirEntero(posicion11, &id, &error))
        s.errores << error;
    else
        s.IdBuscar = id;
    return s;
}

// Overwrites both passwords in place, so the arguments must have been copied before.
void borrarClaves(int argc, char **argv)
{
    for (int pos : {6, 9})
        if (pos < argc && argv[pos])
            std::memset(argv[pos], 0, std::strlen(argv[pos]));
}
}
