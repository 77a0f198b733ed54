#include "tests/support/DialogosGuionados.h"

bool DialogosGuionados::contestar(Tipo t, const QString &texto, bool porDefecto, bool informativo)
{
    if (!m_guion.isEmpty() && m_guion.first().first == t)
        return m_guion.takeFirst().second;
    if (informativo && m_avisosLibres)
        return porDefecto;
    inesperados << texto;
    return false;
}

bool DialogosGuionados::aviso(const QString &t, const QString &x, bool cancelable, int)
{
    const Tipo tipo = cancelable ? Tipo::AvisoCancelable : Tipo::Aviso;
    llamadas.append({tipo, t, QString(), x});
    return contestar(tipo, x, true, !cancelable);
}

bool DialogosGuionados::avisoError(const QString &t, const QString &c, const QString &l)
{
    llamadas.append({Tipo::AvisoError, t, c, l});
    return contestar(Tipo::AvisoError, c, true, true);
}

bool DialogosGuionados::confirmarProceso(const QString &t, const QString &x)
{
    llamadas.append({Tipo::Confirmar, t, QString(), x});
    return contestar(Tipo::Confirmar, x, false, false);
}

bool DialogosGuionados::preguntaSiNo(const QString &t, const QString &x)
{
    llamadas.append({Tipo::SiNo, t, QString(), x});
    return contestar(Tipo::SiNo, x, false, false);
}

void DialogosGuionados::informacion(const QString &t, const QString &x)
{
    llamadas.append({Tipo::Informacion, t, QString(), x});
    contestar(Tipo::Informacion, x, true, true);
}

void DialogosGuionados::error(const QString &t, const QString &x)
{
    llamadas.append({Tipo::Error, t, QString(), x});
    contestar(Tipo::Error, x, true, true);
}

void DialogosGuionados::mensaje(const QString &x)
{
    llamadas.append({Tipo::Mensaje, QString(), QString(), x});
    contestar(Tipo::Mensaje, x, true, true);
}

std::shared_ptr<DialogosGuionados> DialogosGuionados::instalar()
{
    auto d = std::make_shared<DialogosGuionados>();
    Dialogos::instalar(d);
    return d;
}
