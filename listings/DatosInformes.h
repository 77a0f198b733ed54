#pragma once
// The reports data module: the named datasets of the listing about to be
// printed, the print settings kept between the print window and the engine,
// and the two operations every listing goes through.
#include "ui/report/FuenteDatosInforme.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// One run of a template.
struct TrabajoListado {
    QByteArray plantilla;
    const RegistroFuentes *fuentes = nullptr;
    QString titulo;
    int copias = 1;
    QString impresora;        // empty: the default printer
    int bandeja = -1;         // index in the window's tray list, -1 none
    QString ficheroPdf;       // when set, the preview writes this PDF first
};

// The report engine as the data module sees it. A template it cannot run
// (damaged, another generator's, a field no dataset has) raises
// ErrorInforme; any other failure its own exception.
class MotorListados {
public:
    virtual ~MotorListados() = default;
    virtual void imprimir(const TrabajoListado &t) = 0;
    virtual void previsualizar(const TrabajoListado &t) = 0;
    virtual QStringList impresoras() const = 0;
    virtual QString impresoraPredeterminada() const = 0;
};

class TDatosInformes {
public:
    // Named datasets and the master dataset of the next listing.
    RegistroFuentes Fuentes;
    void AsignarFuente(const QString &nombre, std::shared_ptr<const FuenteDatosInforme> f) { Fuentes.registrar(nombre, std::move(f)); }
    void AsignarMaestro(const QString &nombre) { Fuentes.setMaestro(nombre); }

    // Settings kept between the print window and the engine.
    int NumeroCopias = 1;
    int IndiceImpresora = -1;
    QString Impresora;
    int Bandeja = -1;
    QString FicheroPdf;       // set by the e-mail output, used once
    QString TituloListado;
    int SalidaListado = 0;    // output chosen when the print window last closed

    bool ImprimirListado(const QByteArray &Plantilla);
    bool PrevisualizarListado(const QByteArray &Plantilla);
    // Why the engine refused the last template (for the template tool).
    const QString &UltimoError() const { return m_ultimoError; }

    void setMotor(std::shared_ptr<MotorListados> m) { m_motor = std::move(m); }
    MotorListados *motor() const { return m_motor.get(); }

    // Starts the sibling listings program (function code, report type,
    // template id, flag); wired by the application frame.
    std::function<void(int Funcion, int Tipo, int Id, bool Flag)> LanzarInformesAnexos;
    // Shows or hides the wait cursor; wired by the windows.
    std::function<void(bool)> CursorEspera;

private:
    bool ejecutar(const QByteArray &plantilla, bool imprimir);
    std::shared_ptr<MotorListados> m_motor;
    QString m_ultimoError;
};

TDatosInformes &DatosInformes();
