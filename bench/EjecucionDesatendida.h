#pragma once
// What a benchmark (or any run with nobody at the screen) runs under: a
// question gets the answer a user who agrees would give, a warning is
// written down and the run goes on, an error is written down and ends the
// run at once with status 3 (a modal box offscreen would wait for ever), and
// a termination request ends the process, whatever the database client did
// with the signals when it attached.
#include "core/Dialogos.h"

#include <QString>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace EjecucionDesatendida {

inline constexpr int kEstadoError = 3;

class DialogosDesatendidos : public ServicioDialogos {
public:
    using FabricaProgreso = std::function<std::unique_ptr<VentanaProgreso>()>;
    // progreso: the progress window to show, if the run measures one.
    explicit DialogosDesatendidos(FabricaProgreso progreso = {}) : m_progreso(std::move(progreso)) {}

    bool aviso(const QString &t, const QString &x, bool, int) override
    {
        escribir("aviso", t, x);
        return true;
    }
    bool avisoError(const QString &t, const QString &c, const QString &l) override { fallar(t, c + QLatin1Char('\n') + l); }
    bool confirmarProceso(const QString &, const QString &) override { return true; }
    bool preguntaSiNo(const QString &, const QString &) override { return true; }
    Respuesta preguntaSiNoCancelar(const QString &, const QString &) override { return Respuesta::Si; }
    void informacion(const QString &, const QString &) override {}
    void error(const QString &t, const QString &x) override { fallar(t, x); }
    void mensaje(const QString &x) override { escribir("mensaje", QString(), x); }
    std::unique_ptr<VentanaProgreso> progreso() override { return m_progreso ? m_progreso() : nullptr; }

private:
    static void escribir(const char *clase, const QString &t, const QString &x)
    {
        std::fprintf(stderr, "[%s] %s%s%s\n", clase, t.toLocal8Bit().constData(), t.isEmpty() ? "" : ": ",
                     x.trimmed().toLocal8Bit().constData());
        std::fflush(stderr);
    }
    [[noreturn]] static void fallar(const QString &t, const QString &x)
    {
        escribir("error", t, x);
        std::fflush(stdout);
        // Nobody can answer it: the measure is void, and the process ends
        // here rather than unwind through code that expects an answer.
        std::_Exit(kEstadoError);
    }
    FabricaProgreso m_progreso;
};

// SIGTERM, SIGINT and SIGHUP end the process. They are blocked before any
// thread exists (every thread made later inherits the mask) and one thread
// of our own waits for them: the handlers the database client installs at
// its first attachment never see them.
inline void terminarConSenales()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGTERM);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &senales, nullptr);
    std::thread([senales] {
        int senal = 0;
        if (sigwait(&senales, &senal) != 0)
            return;
        std::fprintf(stderr, "terminado por la señal %d\n", senal);
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(128 + senal);
    }).detach();
}

// The first thing a benchmark's main does.
inline void preparar(DialogosDesatendidos::FabricaProgreso progreso = {})
{
    terminarConSenales();
    Dialogos::instalar(std::make_shared<DialogosDesatendidos>(std::move(progreso)));
}

}
