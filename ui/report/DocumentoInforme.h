#pragma once
// A listing laid out on pages: the layout, its datasets, and for each page
// the bands placed on it. Laying out comes first and needs no painting, so
// "page x of y" knows y before any page is drawn, and pages are drawn one by
// one when they are wanted (preview, printer, PDF).
#include "ui/report/ExpresionInforme.h"
#include "ui/report/ModeloInforme.h"

#include <QDateTime>
#include <memory>

struct BandaColocada {
    const BandaInforme *banda = nullptr;
    double y = 0;            // mm from the top margin
    int fila = -1;           // master row the band is printed for
    int desde = 0, hasta = 0;// master rows its sums and counts run over
};

struct PaginaColocada {
    QVector<BandaColocada> bandas;
    int primeraFila = -1, ultimaFila = -1;   // detail rows on the page
};

class DocumentoInforme {
public:
    // Checks every expression against the datasets and lays out the pages.
    // The master dataset is the one the registry names, else the one the
    // layout names. Throws ErrorInforme.
    static std::shared_ptr<const DocumentoInforme> preparar(ModeloInforme modelo, const RegistroFuentes &fuentes,
                                                            const QDateTime &ahora);

    const ModeloInforme &modelo() const { return m_modelo; }
    int paginas() const { return int(m_paginas.size()); }
    const PaginaColocada &pagina(int i) const { return m_paginas.at(i); }
    ContextoInforme contexto(const BandaColocada &b, int pagina) const;

    // What an element prints: fixed text, or its field evaluated, mapped and
    // formatted with its mask, with the text around it.
    QString texto(const ElementoInforme &e, const ContextoInforme &c) const;
    // The bytes of an image element (fixed or read from its field).
    QByteArray imagen(const ElementoInforme &e, const ContextoInforme &c) const;

private:
    DocumentoInforme() = default;
    void compilar();
    void paginar();

    ModeloInforme m_modelo;
    RegistroFuentes m_fuentes;
    const FuenteDatosInforme *m_maestro = nullptr;
    QDateTime m_ahora;
    QHash<const ElementoInforme *, ExpresionInforme> m_expresiones;
    QVector<ExpresionInforme> m_claves;
    QVector<PaginaColocada> m_paginas;
};
