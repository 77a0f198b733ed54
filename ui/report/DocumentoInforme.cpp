/*
 * Turns a layout and its datasets into a list of pages, each holding bands with a position, a
 * current row and a row range. preparar() stores the inputs, compiles the expressions and then
 * paginates, in that order, because group keys are evaluated while paginating. Whoever draws a
 * page takes a placed band, asks contexto() for its evaluation context and passes that to texto()
 * or imagen() for each element. Compiled expressions are found by element address, so the layout's
 * elements must stay where they are once the document is prepared.
 */
#include "ui/report/DocumentoInforme.h"
#include "ui/report/FormatoEspanol.h"
#include "ui/report/MensajesInforme.h"

namespace {
// Bands the layout does not define come back as null pointers, which the caller has to skip.
QVector<std::shared_ptr<BandaInforme>> bandas(const ModeloInforme &m)
{
    QVector<std::shared_ptr<BandaInforme>> r{m.titulo, m.cabeceraPagina, m.cabeceraColumnas, m.detalle, m.resumen, m.piePagina};
    for (const GrupoInforme &g : m.grupos)
        r << g.cabecera << g.pie;
    return r;
}
}

std::shared_ptr<const DocumentoInforme> DocumentoInforme::preparar(ModeloInforme modelo, const RegistroFuentes &fuentes,
                                                                  const QDateTime &ahora)
{
    std::shared_ptr<DocumentoInforme> d(new DocumentoInforme);
    d->m_modelo = std::move(modelo);
    d->m_fuentes = fuentes;
    // The layout's master is only a fallback, and it must be set before compiling because
    // unqualified field names resolve against it.
    if (d->m_fuentes.maestro().isEmpty())
        d->m_fuentes.setMaestro(d->m_modelo.maestro);
    d->m_maestro = d->m_fuentes.fuenteMaestra();
    // A layout without detail or groups can do without a master; it is then paginated with zero
    // rows.
    if (!d->m_maestro && (d->m_modelo.detalle || !d->m_modelo.grupos.isEmpty()))
        throw ErrorInforme(MensajesInforme::kSinMaestro.arg(d->m_fuentes.maestro()));
    d->m_ahora = ahora;
    d->compilar();
    d->paginar();
    return d;
}

// Any syntax error or unknown field throws here, before a page exists. Fixed images get no entry,
// and m_claves runs parallel to the groups of the layout.
void DocumentoInforme::compilar()
{
    for (const auto &b : bandas(m_modelo)) {
        if (!b)
            continue;
        for (const ElementoInforme &e : b->elementos) {
            if (e.tipo == ElementoInforme::Tipo::Campo)
                m_expresiones.insert(&e, ExpresionInforme::compilar(e.expresion, m_fuentes));
            else if (e.tipo == ElementoInforme::Tipo::Imagen && !e.imagenCampo.isEmpty())
                m_expresiones.insert(&e, ExpresionInforme::compilar(e.imagenCampo, m_fuentes));
        }
    }
    for (const GrupoInforme &g : m_modelo.grupos)
        m_claves << ExpresionInforme::compilar(g.clave, m_fuentes);
}

void DocumentoInforme::paginar()
{
    const PaginaInforme &pg = m_modelo.pagina;
    const double alto = pg.altoUtil();
    const int filas = m_maestro ? m_maestro->filas() : 0;
    const int nGrupos = int(m_modelo.grupos.size());

    double y = 0;
    bool conContenido = false;   // something besides the repeated headings
    bool enDetalle = false;      // column headings repeat on each new page
    // Takes a page number counted from 1 and returns the height to keep free, 0 where no footer is
    // printed.
    auto piePagina = [&](int n) {
        const auto &p = m_modelo.piePagina;
        return (p && (n > 1 || p->enPrimeraPagina)) ? p->alto : 0.0;
    };
    // Repeated headings skip the fit check and do not count as content.
    auto colocarFija = [&](const std::shared_ptr<BandaInforme> &b, int fila) {
        m_paginas.last().bandas.append({b.get(), y, fila, 0, 0});
        y += b->alto;
    };
    auto nuevaPagina = [&](int fila) {
        m_paginas.append(PaginaColocada());
        y = 0;
        conContenido = false;
        const auto &c = m_modelo.cabeceraPagina;
        if (c && (m_paginas.size() > 1 || c->enPrimeraPagina))
            colocarFija(c, fila);
        if (enDetalle && m_modelo.cabeceraColumnas)
            colocarFija(m_modelo.cabeceraColumnas, fila);
    };
    // A band that does not fit goes to the next page, footers and summary
    // included; `reserva` keeps a heading together with what follows it.
    auto colocar = [&](const std::shared_ptr<BandaInforme> &b, int fila, int desde, int hasta, double reserva = 0) {
        if (!b)
            return;
        // With 180 mm usable and a 6 mm footer the limit is 174: a 5 mm band at 169 still fits, at
        // 170 it moves on. Requiring content first stops a band taller than the page from opening
        // pages without end.
        if (conContenido && y + b->alto + reserva > alto - piePagina(int(m_paginas.size()))) {
            nuevaPagina(fila);
        }
        m_paginas.last().bandas.append({b.get(), y, fila, desde, hasta});
        y += b->alto;
        conContenido = true;
        if (b->tipo == BandaInforme::Tipo::Detalle) {
            PaginaColocada &p = m_paginas.last();
            if (p.primeraFila < 0)
                p.primeraFila = fila;
            p.ultimaFila = fila;
        }
    };

    nuevaPagina(0);
    colocar(m_modelo.titulo, 0, 0, filas);
    // Set only after the title, so that on the first page the column headings come below it.
    enDetalle = true;
    if (m_modelo.cabeceraColumnas)
        colocarFija(m_modelo.cabeceraColumnas, 0);

    // The key of every group level for every row, then where each group ends.
    QVector<QStringList> claves(filas);
    // The context covers just row r, so an aggregate inside a key sees that single row. Keys are
    // compared later as text.
    for (int r = 0; r < filas; ++r) {
        ContextoInforme c;
        c.maestro = m_maestro;
        c.fila = r;
        c.desde = r;
        c.hasta = r + 1;
        c.ahora = m_ahora;
        c.mapas = &m_modelo.mapas;
        for (int g = 0; g < nGrupos; ++g)
            claves[r] << FormatoEspanol::texto(m_claves.at(g).evaluar(c));
    }
    // Compares levels 0 to g, so an inner group also ends where an outer one changes: with keys
    // (A,1), (B,1), finGrupo(0, 1) is 1.
    auto finGrupo = [&](int r, int g) {
        int f = r + 1;
        while (f < filas) {
            bool igual = true;
            for (int k = 0; k <= g && igual; ++k)
                igual = claves[f][k] == claves[r][k];
            if (!igual)
                break;
            ++f;
        }
        return f;
    };
    const double altoDetalle = m_modelo.detalle ? m_modelo.detalle->alto : 0;
    QVector<int> inicio(nGrupos, 0);
    for (int r = 0; r < filas; ++r) {
        int nivel = 0;
        // nivel is the outermost level whose key changed. With keys (A,1), (A,2), (B,2), row 1
        // gives 1 and row 2 gives 0. Footers close from the innermost outwards, on the last row of
        // the group, and must read inicio before the loop below overwrites it.
        if (r > 0) {
            nivel = nGrupos;
            for (int g = 0; g < nGrupos; ++g)
                if (claves[r][g] != claves[r - 1][g]) {
                    nivel = g;
                    break;
                }
            for (int g = nGrupos - 1; g >= nivel; --g)
                colocar(m_modelo.grupos[g].pie, r - 1, inicio[g], r);
        }
        for (int g = nivel; g < nGrupos; ++g) {
            inicio[g] = r;
            const GrupoInforme &gr = m_modelo.grupos[g];
            // Without the content check, a page holding just repeated headings would be left
            // behind.
            if (gr.nuevaPagina && conContenido)
                nuevaPagina(r);
            // Reserving one detail row keeps a group heading from being stranded at the foot of a
            // page.
            colocar(gr.cabecera, r, r, finGrupo(r, g), altoDetalle);
        }
        colocar(m_modelo.detalle, r, r, r + 1);
    }
    // No key change follows the last row, so the open groups are closed here; with no rows none
    // was opened.
    for (int g = nGrupos - 1; g >= 0 && filas > 0; --g)
        colocar(m_modelo.grupos[g].pie, filas - 1, inicio[g], filas);
    // A summary that moves to a new page gets no column headings.
    enDetalle = false;
    colocar(m_modelo.resumen, filas - 1, 0, filas);

    // Page headings and footers run over the rows of their own page.
    int ultima = 0;
    // Done last because a page's rows are known once it is full. Detail rows 12 to 20 give the
    // range 12 to 21, end excluded, and row 12 as current. A page without detail gets an empty
    // range and the last detail row printed before it.
    for (int i = 0; i < m_paginas.size(); ++i) {
        PaginaColocada &p = m_paginas[i];
        const int desde = p.primeraFila < 0 ? 0 : p.primeraFila;
        const int hasta = p.primeraFila < 0 ? 0 : p.ultimaFila + 1;
        const int fila = p.primeraFila < 0 ? ultima : p.primeraFila;
        for (BandaColocada &b : p.bandas)
            if (b.banda->tipo == BandaInforme::Tipo::CabeceraPagina) {
                b.desde = desde;
                b.hasta = hasta;
                b.fila = fila;
            }
        const double pie = piePagina(i + 1);
        if (pie > 0)
            p.bandas.append({m_modelo.piePagina.get(), alto - pie, fila, desde, hasta});
        if (p.ultimaFila >= 0)
            ultima = p.ultimaFila;
    }
}

// The page index counts from 0 and becomes the printed number, from 1. The context points at this
// document's maps, so it must not outlive the document.
ContextoInforme DocumentoInforme::contexto(const BandaColocada &b, int pagina) const
{
    ContextoInforme c;
    c.maestro = m_maestro;
    c.fila = b.fila;
    c.desde = b.desde;
    c.hasta = b.hasta;
    c.pagina = pagina + 1;
    c.paginas = paginas();
    c.ahora = m_ahora;
    c.mapas = &m_modelo.mapas;
    return c;
}

QString DocumentoInforme::texto(const ElementoInforme &e, const ContextoInforme &c) const
{
    if (e.tipo == ElementoInforme::Tipo::Texto)
        return e.texto;
    if (e.tipo != ElementoInforme::Tipo::Campo)
        return QString();
    // The lookup is by address: a copy of an element finds nothing and prints empty.
    auto it = m_expresiones.constFind(&e);
    if (it == m_expresiones.cend())
        return QString();
    const QVariant v = it->evaluar(c);
    QString t;
    if (!e.mapa.isEmpty()) {
        t = ExpresionInforme::traducir(&m_modelo.mapas, e.mapa, v);
    } else if (!e.mascara.isEmpty()) {
        t = FormatoEspanol::texto(v, e.mascara);
    } else {
        // A null string means there is no display text; an empty one is kept as it is.
        t = it->textoVisible(c);
        if (t.isNull())
            t = FormatoEspanol::texto(v);
    }
    return e.anterior + t + e.posterior;
}

// A field that yields anything but a byte array gives no image.
QByteArray DocumentoInforme::imagen(const ElementoInforme &e, const ContextoInforme &c) const
{
    if (e.imagenCampo.isEmpty())
        return e.imagen;
    auto it = m_expresiones.constFind(&e);
    if (it == m_expresiones.cend())
        return QByteArray();
    const QVariant v = it->evaluar(c);
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}
