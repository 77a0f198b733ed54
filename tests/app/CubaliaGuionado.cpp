// The module's own process with dialogs that answer themselves: each dialog
// is written down in the file named by CUBALIA_GUION ("tipo|título|texto",
// line breaks shown as \r and \n) and accepted. The windows of the direct
// jump are stand-ins that write down their id and the login in use. Once
// the start-up is over, the process writes down its own argument list as
// the system shows it, and its login, and ends (unless told to stay open).
#include "app/FormPrincipalCubalia.h"
#include "app/ProgramaCubalia.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "db/DatosSesion.h"

#include <QApplication>
#include <QFile>

namespace {
void anotar(const QString &linea)
{
    QFile f(qEnvironmentVariable("CUBALIA_GUION"));
    if (f.open(QIODevice::Append)) {
        QString l = linea;
        l.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        f.write(l.toUtf8() + '\n');
    }
}

class DialogosAnotados : public ServicioDialogos {
    static bool anota(const char *tipo, const QString &t, const QString &x)
    {
        anotar(QStringLiteral("%1|%2|%3").arg(QLatin1String(tipo), t, x));
        return true;
    }
public:
    bool aviso(const QString &t, const QString &x, bool, int) override { return anota("aviso", t, x); }
    bool avisoError(const QString &t, const QString &c, const QString &l) override { return anota("avisoError", t, c + QLatin1Char('|') + l); }
    bool confirmarProceso(const QString &t, const QString &x) override { return anota("confirmar", t, x); }
    bool preguntaSiNo(const QString &t, const QString &x) override { return anota("siNo", t, x); }
    void informacion(const QString &t, const QString &x) override { anota("informacion", t, x); }
    void error(const QString &t, const QString &x) override { anota("error", t, x); }
    void mensaje(const QString &x) override { anota("mensaje", QString(), x); }
};
}

int main(int argc, char **argv)
{
    OpcionesPrograma o;
    o.dialogos = [] {
        for (const QString &c : {ClavesVentana::Promociones, ClavesVentana::LiquidacionRepartos})
            RegistroVentanas::RegistrarVentana(c, [c](int id) {
                anotar(QStringLiteral("ventana|%1|%2 %3").arg(c).arg(id).arg(DatosSesion().BaseDatosTesela8.usuario()));
            });
        return std::make_shared<DialogosAnotados>();
    };
    o.trasArranque = [](TFormPrincipalCubalia &w) {
        QFile c(QStringLiteral("/proc/self/cmdline"));
        c.open(QIODevice::ReadOnly);
        QByteArray linea = c.readAll();
        linea.replace('\0', ' ');
        anotar(QStringLiteral("argumentos|%1").arg(QString::fromLocal8Bit(linea.trimmed())));
        anotar(QStringLiteral("usuario|%1|grupo %2").arg(DatosSesion().BaseDatosTesela8.usuario()).arg(w.grupoVisible()));
        // With CUBALIA_GUION_QUEDARSE the module stays open, as a user would leave it.
        if (!qEnvironmentVariableIsSet("CUBALIA_GUION_QUEDARSE"))
            w.close();
    };
    return ProgramaCubalia(argc, argv, o);
}
