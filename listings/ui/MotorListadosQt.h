#pragma once
// The module's report engine behind the reports data module: reads the
// stored template, lays it out over the named datasets and sends it to the
// preview window, a printer or a PDF file.
#include "listings/DatosInformes.h"
#include "ui/report/DocumentoInforme.h"

#include <functional>

class MotorListadosQt : public MotorListados {
public:
    // Throws ErrorInforme when the template cannot be run.
    static std::shared_ptr<const DocumentoInforme> preparar(const TrabajoListado &t);

    void imprimir(const TrabajoListado &t) override;
    void previsualizar(const TrabajoListado &t) override;
    QStringList impresoras() const override;
    QString impresoraPredeterminada() const override;

    // What showing a preview means; the preview window unless replaced
    // (tests look at the document instead).
    using Vista = std::function<void(std::shared_ptr<const DocumentoInforme>, const TrabajoListado &)>;
    void setVista(Vista v) { m_vista = std::move(v); }

private:
    Vista m_vista;
};

// Installs the engine and the wait cursor in the reports data module; the
// application calls it once at start-up.
void InstalarMotorListados();
