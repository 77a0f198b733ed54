/*
 * Builds and drives a modal lookup dialog that turns its configuration and the user's choices into
 * SQL, shows the rows in a grid and lets the user pick one. A change of mode, scanned column,
 * order, tariff or discontinued filter is stored in members, and Buscar then reads all of that
 * state to reopen the dataset. Later blocks come in through leerMas, which the grid model, the key
 * handling and posicionar share. The total of a long result is a separate query kept pending in
 * m_conteo and run by a timer or by FilasMostradas. The constructor builds the widgets but loads
 * nothing, so Iniciar or Buscar has to follow.
 */
#include "ui/common/TnxScan.h"
#include "ui/common/ModeloBusqueda.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/ModeloConjuntoDatos.h"
#include "ui/common/MensajesControles.h"
#include "ui/common/SelectoresUsuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace M = MensajesControles;


// Width and label are optional: "CODIGO" alone keeps the default width of 10 and uses the field
// name as label. An empty field throws, and so does a width that is empty, negative or not a
// number, as in "CODIGO@@Code".
ColumnaFormato ColumnaFormato::Leer(const QString &linea)
{
    const QStringList partes = linea.split(QLatin1Char('@'));
    ColumnaFormato c;
    c.campo = partes.value(0).trimmed();
    if (c.campo.isEmpty())
        throw ErrorCubalia(QStringLiteral("Columna sin campo: ") + linea);
    if (partes.size() > 1) {
        bool ok = false;
        c.ancho = partes.at(1).trimmed().toInt(&ok);
        if (!ok || c.ancho < 0)
            throw ErrorCubalia(QStringLiteral("Ancho de columna no válido: ") + linea);
    }
    // The label may itself contain "@", so everything after the second separator is joined again:
    // "A@5@x@y" gives the label "x@y".
    c.etiqueta = partes.size() > 2 ? partes.mid(2).join(QLatin1Char('@')) : c.campo;
    return c;
}

// Adds up the columns in characters and turns the sum into pixels at 6 per character. The result
// is held between 600 and 1000, or between 753 and 1000 when the tariff box is shown.
int TnxScan::AnchoVentana(const QList<ColumnaFormato> &columnas, bool conTarifa)
{
    int total = 0;
    for (const ColumnaFormato &c : columnas) {
        const int etiqueta = int(c.etiqueta.size());
        // A column too narrow for its label plus one character counts as the label plus 6. Width
        // 10 with an 11-letter label gives 17, while width 7 with a 6-letter label stays 7.
        total += c.ancho < etiqueta + 1 ? etiqueta + 6 : c.ancho;
    }
    return qBound(conTarifa ? 753 : 600, total * 6, 1000);
}

TnxScan::TnxScan(const ConfiguracionScan &c, QWidget *padre) : QDialog(padre), m_c(c)
{
    // Normalised before anything reads the options, because construir and each later search test
    // the flags in this copy.
    m_c.Opciones = NormalizarOpciones(m_c.Opciones);
    m_sql = SqlBusqueda(m_c.Sql);
    m_modo = m_c.Modo;
    m_datos = std::make_unique<ConsultaBusqueda>(QStringLiteral("qScan"), m_c.Conexion);
    m_datos->AntesDeAbrir = [this](TnxConjuntoDatos &d) { prepararCampos(d); };
    m_temporizadorConteo = new QTimer(this);
    m_temporizadorConteo->setSingleShot(true);
    // With a zero interval the count waits until control returns to the event loop, so Buscar can
    // finish and show its rows first.
    m_temporizadorConteo->setInterval(0);
    connect(m_temporizadorConteo, &QTimer::timeout, this, [this] { contar(); });
    // Asked once per window and remembered; when the answer is no, ocultarDescatalogados never
    // asks for the filter.
    if (m_c.Opciones.testFlag(OpcionBusqueda::Es_Tabla_Articulos))
        m_hayDescatalogado = m_datos->ArticulosConDescatalogado();
    construir();
    ponerTitulo();
}

TnxScan::~TnxScan() = default;

// Creates the widgets and connects them. Some exist only under certain options or in the wide
// window (VerDescatalogados, Tarifa, BotonF6, Comodin, OtrasBusquedas) and stay null otherwise, so
// code that uses them elsewhere has to test the pointer.
void TnxScan::construir()
{
    const bool grande = m_c.Grande;
    auto *principal = new QVBoxLayout(this);

    auto *fila1 = new QHBoxLayout;
    TextoBusqueda = new QLineEdit(this);
    TextoBusqueda->setObjectName(QStringLiteral("TextoBusqueda"));
    // The window sees the keys of the text box first, which lets eventFilter give Down, Enter and
    // Backspace their own meaning.
    TextoBusqueda->installEventFilter(this);
    // value() yields an empty label when the layout has fewer than two columns, so the buttons
    // then show just the key name. Labels are cut to 7 letters.
    const QString e0 = m_c.Columnas.value(0).etiqueta.left(7);
    const QString e1 = m_c.Columnas.value(1).etiqueta.left(7);
    BotonF2 = new QPushButton(QStringLiteral("F2 ") + e0, this);
    BotonF4 = new QPushButton(QStringLiteral("F4 ") + e1, this);
    BotonF5 = new QPushButton(QStringLiteral("F5 Scan"), this);
    // Push buttons in a QDialog are auto-default, and Enter would press one of them. Here Enter
    // has to choose a row or start a search instead.
    for (QPushButton *b : {BotonF2, BotonF4, BotonF5})
        b->setAutoDefault(false);
    Contador = new QLabel(this);
    fila1->addWidget(TextoBusqueda, 1);
    fila1->addWidget(BotonF2);
    fila1->addWidget(BotonF4);
    fila1->addWidget(BotonF5);
    fila1->addWidget(Contador);
    principal->addLayout(fila1);

    auto *fila2 = new QHBoxLayout;
    DesactivarAutoscan = new QCheckBox(M::kDesactivarAutoscan, this);
    DesactivarAutoscan->setToolTip(M::kHintDesactivarAutoscan);
    fila2->addWidget(DesactivarAutoscan);
    if (m_c.Opciones.testFlag(OpcionBusqueda::Es_Tabla_Articulos)) {
        VerDescatalogados = new QCheckBox(M::kVerDescatalogados, this);
        fila2->addWidget(VerDescatalogados);
        connect(VerDescatalogados, &QCheckBox::toggled, this, [this] { Buscar(); });
    }
    fila2->addStretch(1);
    if (grande) {
        Comodin = new QLabel(QString(M::kComodin).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
        fila2->addWidget(Comodin);
    }
    principal->addLayout(fila2);

    if (m_c.Opciones.testFlag(OpcionBusqueda::Usar_Datos_Auxiliares)) {
        const DatosAuxiliaresScan &a = m_c.Auxiliares;
        auto *fila3 = new QHBoxLayout;
        Almacen = new QLabel(M::kAlmacen + a.CodigoAlmacen + QLatin1Char(' ') + a.NombreAlmacen, this);
        auto *grupo = new QGroupBox(M::kTarifaVentas, this);
        auto *lg = new QHBoxLayout(grupo);
        Tarifa = new QComboBox(grupo);
        // The order of the two items matters: ElegirTarifa takes index 1 as the customer's tariff
        // and anything else as the default one.
        Tarifa->addItem(M::kTarifaDefecto + a.CodigoTarifaDefecto + QLatin1Char(' ') + a.NombreTarifaDefecto);
        Tarifa->addItem(M::kTarifaCliente + a.CodigoTarifaCliente + QLatin1Char(' ') + a.NombreTarifaCliente);
        lg->addWidget(Tarifa);
        fila3->addWidget(Almacen);
        fila3->addWidget(grupo, 1);
        principal->addLayout(fila3);
        // activated comes only from a user's choice, so the setCurrentIndex call inside
        // ElegirTarifa does not start a second search.
        connect(Tarifa, &QComboBox::activated, this, [this](int i) { ElegirTarifa(i); });
    }

    auto *centro = new QHBoxLayout;
    Rejilla = new QTableView(this);
    Rejilla->setObjectName(QStringLiteral("RejillaScan"));
    // The model asks for further rows through leerMas, so reads caused by scrolling get the same
    // error messages and counter updates as the others.
    m_modelo = new ModeloBusqueda(m_datos.get(), [this](int n) { leerMas(n); }, this);
    QStringList campos;
    for (const ColumnaFormato &col : m_c.Columnas) {
        campos << col.campo;
        m_modelo->setTitulo(col.campo, col.etiqueta);
    }
    m_modelo->setColumnas(campos);
    Rejilla->setModel(m_modelo);
    Rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rejilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rejilla->setTabKeyNavigation(false);
    Rejilla->installEventFilter(this);
    // Every row the same height: a grid of any size scrolls without
    // measuring its rows.
    Rejilla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Rejilla->verticalHeader()->setDefaultSectionSize(Rejilla->fontMetrics().height() + 6);
    Rejilla->verticalHeader()->hide();
    Rejilla->horizontalHeader()->setSectionsClickable(true);
    const int letra = Rejilla->fontMetrics().averageCharWidth();
    // Widths can only be set once the model has given the header its columns. A column is at least
    // 2 characters wide, plus 12 pixels: width 7 with 8-pixel letters gives 68.
    for (int i = 0; i < m_c.Columnas.size(); ++i)
        Rejilla->setColumnWidth(i, qMax(m_c.Columnas.at(i).ancho, 2) * letra + 12);
    connect(Rejilla, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(Rejilla->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (QMenu *m = MenuOrden(col))
            m->popup(QCursor::pos());
    });
    centro->addWidget(Rejilla, 1);
    if (grande) {
        auto *lado = new QVBoxLayout;
        lado->addWidget(new QLabel(M::kOtrasBusquedas, this));
        OtrasBusquedas = new QListWidget(this);
        OtrasBusquedas->setMaximumWidth(12 * fontMetrics().averageCharWidth() + 40);
        for (const ColumnaFormato &col : m_c.Columnas)
            OtrasBusquedas->addItem(col.etiqueta);
        lado->addWidget(OtrasBusquedas, 1);
        centro->addLayout(lado);
        connect(OtrasBusquedas, &QListWidget::itemActivated, this,
                [this](QListWidgetItem *it) { BuscarPorColumna(OtrasBusquedas->row(it)); });
        connect(OtrasBusquedas, &QListWidget::itemClicked, this,
                [this](QListWidgetItem *it) { BuscarPorColumna(OtrasBusquedas->row(it)); });
    }
    principal->addLayout(centro, 1);

    auto *pie = new QHBoxLayout;
    if (m_c.Opciones.testFlag(OpcionBusqueda::Es_Tabla_Clientes) || m_c.Opciones.testFlag(OpcionBusqueda::Es_Tabla_Articulos)) {
        // F6 means quick creation for customers and for purchases, and stock view for articles
        // outside purchases. This only picks the caption; the same signal is emitted in both
        // cases.
        const bool altaRapida = m_c.Opciones.testFlag(OpcionBusqueda::Es_Tabla_Clientes)
            || m_c.Opciones.testFlag(OpcionBusqueda::Es_Compras);
        BotonF6 = new QPushButton(altaRapida ? M::kF6AltaRapida : M::kF6VerStocks, this);
        BotonF6->setAutoDefault(false);
        pie->addWidget(BotonF6);
        connect(BotonF6, &QPushButton::clicked, this, [this] {
            // Without a current row the signal carries an invalid QVariant as code. The code is
            // taken from field 0 of the query, whichever grid column is current.
            const int f = Rejilla->currentIndex().row();
            emit F6(TextoBusqueda->text(), f >= 0 ? m_datos->Valor(f, 0) : QVariant());
        });
    }
    pie->addStretch(1);
    BotonAceptar = new QPushButton(M::kAceptar, this);
    BotonAceptar->setToolTip(M::kHintAceptar);
    BotonCancelar = new QPushButton(M::kCancelar, this);
    BotonCancelar->setToolTip(M::kHintCancelar);
    BotonAceptar->setAutoDefault(false);
    BotonCancelar->setAutoDefault(false);
    pie->addWidget(BotonAceptar);
    pie->addWidget(BotonCancelar);
    principal->addLayout(pie);

    connect(BotonAceptar, &QPushButton::clicked, this, &TnxScan::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &TnxScan::reject);
    connect(BotonF2, &QPushButton::clicked, this, [this] { CambiarModo(ModoBusqueda::Codigo); });
    connect(BotonF4, &QPushButton::clicked, this, [this] { CambiarModo(ModoBusqueda::Nombre); });
    connect(BotonF5, &QPushButton::clicked, this, [this] { CambiarModo(ModoBusqueda::Scan); });
    connect(TextoBusqueda, &QLineEdit::textEdited, this, [this](const QString &t) { alEditarTexto(t); });
    // Switching the box either way also lifts the pause that Backspace puts on automatic
    // searching.
    connect(DesactivarAutoscan, &QCheckBox::toggled, this, [this] { m_autoscanSuspendido = false; });

    resize(AnchoVentana(m_c.Columnas, Tarifa != nullptr), 480);
    // The ignored leading characters show as underscores: 3 of them with the text "12" give
    // "___12". setText does not emit textEdited, so filling the box here starts no search.
    QString texto(qMax(0, m_c.CaracteresIgnorar), QLatin1Char('_'));
    TextoBusqueda->setText(texto + m_c.Texto);
}

void TnxScan::ponerTitulo()
{
    const QString &modo = m_modo == ModoBusqueda::Codigo ? M::kBusquedaCodigo
        : m_modo == ModoBusqueda::Nombre                 ? M::kBusquedaNombre
                                                         : M::kScanNombre;
    setWindowTitle(m_c.Caption + modo + m_sql.Tabla());
}

// Decides where the typed text acts. When true it goes into the query; when false the query lists
// everything and posicionar looks for the text among the rows.
bool TnxScan::filtraPorTexto() const
{
    return m_c.Grande || m_c.FuncionamientoGrande;
}

// Returns an index into the configured columns, not into the query's fields; posicionar translates
// it by field name. A scanned column wins over the mode, and free text without one falls back to
// column 1.
int TnxScan::campoBusqueda() const
{
    if (m_campoScan >= 0)
        return m_campoScan;
    return m_modo == ModoBusqueda::Codigo ? 0 : 1;
}

bool TnxScan::ocultarDescatalogados() const
{
    return m_c.Opciones.testFlag(OpcionBusqueda::Es_Tabla_Articulos) && m_hayDescatalogado
        && !(VerDescatalogados && VerDescatalogados->isChecked());
}

// Sets the display format by field type; 16-bit integers are taken as yes/no values. An exception
// stops the formatting of the remaining fields but goes no further than a message, so it does not
// make the search fail.
void TnxScan::prepararCampos(TnxConjuntoDatos &d)
{
    // Yes/no columns as check boxes, numbers "#,##0.##", dates "dd/mm/yyyy".
    try {
        for (int i = 0; i < d.NumCampos(); ++i) {
            const QString n = d.NombreCampo(i);
            switch (d.Tipo(i)) {
            case TipoCampo::Entero16:
                d.setCasilla(n, true);
                break;
            case TipoCampo::Doble:
                d.SetnxCampo(n, TipoVisualizacion::Numero, -1, QStringLiteral("*"), 0, 2, true, {}, {}, true);
                // The mask is set on the field object after SetnxCampo, and only if the lookup by
                // name finds one.
                if (TnxCampo *c = d.GetnxCampo(n))
                    c->MascaraVisualizacion = QStringLiteral("#,##0.##");
                break;
            case TipoCampo::FechaHora:
                d.SetnxCampo(n, TipoVisualizacion::Fecha, -1, QStringLiteral("*"), 0, 0, false, {}, {}, true);
                break;
            default:
                break;
            }
        }
    } catch (const std::exception &e) {
        CajaMensaje(M::kErrorFormateando + TextoExcepcion(e));
    }
}

void TnxScan::Iniciar()
{
    const bool tablaGrande = m_c.Opciones.testFlag(OpcionBusqueda::Es_Tabla_Articulos)
        || m_c.Opciones.testFlag(OpcionBusqueda::Es_Tabla_Clientes);
    // The configured text is tested rather than the text box, because the box may already hold
    // underscores for ignored characters and would not look empty.
    if (m_c.Grande && tablaGrande && m_c.Texto.isEmpty()) {
        m_datos->Cerrar();
        m_sinFilas = true;
        mostrarContador();
        return;
    }
    Buscar();
}

// Gathers the current state into one request, reopens the dataset with it and places the grid's
// current row. Failures are shown here and leave the window open with no rows, so callers need no
// handling of their own.
void TnxScan::Buscar()
{
    const QString texto = TextoBusqueda->text();
    SqlBusqueda::Peticion p;
    p.opciones = m_c.Opciones;
    p.distinct = true;
    p.conTexto = filtraPorTexto();
    p.modo = m_modo;
    p.columna = m_columnaScan;
    p.referenciaProveedor = m_c.Opciones.testFlag(OpcionBusqueda::Es_Compras);
    p.sinDescatalogados = ocultarDescatalogados();
    p.ordenColumna = m_ordenColumna;
    p.ordenDescendente = m_ordenDescendente;
    // A scan of another column uses the free text pattern.
    const ModoBusqueda modoPatron = m_columnaScan.isEmpty() ? m_modo : ModoBusqueda::Scan;
    // The previous search's total and pending count are dropped before the dataset is touched;
    // otherwise an old count could be shown or run against the new rows.
    m_encontradas = -1;
    m_conteo.clear();
    m_temporizadorConteo->stop();
    try {
        m_datos->Cerrar();
        m_datos->Preparar(m_sql.Consulta(p), m_c.Parametros,
                          SqlBusqueda::PatronVentana(texto, modoPatron, m_c.CaracteresIgnorar), m_c.ValorGrupoEmpresas);
        m_datos->Abrir();
        // Only the first block is read. When it holds every row, the rows
        // read are the count; otherwise a count of the same rows with the
        // same values says how many, taken once the rows are on show.
        m_conteo.clear();
        if (m_datos->Completa())
            m_encontradas = m_datos->NumFilas();
        else if (m_c.ContarRegistros) {
            // Built from the same request as the rows, so filters and text agree between the list
            // and its total.
            m_conteo = m_sql.Conteo(p);
            m_temporizadorConteo->start();
        }
        m_sinFilas = false;
    } catch (const AbortoSilencioso &) {
        // This abort is treated as a search without rows and, unlike the errors below, shows no
        // message.
        m_datos->Cerrar();
        m_sinFilas = true;
    } catch (const std::exception &e) {
        m_datos->Cerrar();
        m_sinFilas = true;
        const bool bd = dynamic_cast<const FbError *>(&e) != nullptr;
        CajaMensaje(M::kErrorScan + (bd ? M::kErrorScanBD : M::kErrorScanNoBD) + TextoExcepcion(e));
    }
    mostrarContador();
    // In filtering windows the first row becomes current, so Enter in the text box accepts it at
    // once. In the others posicionar chooses the row that matches the text.
    if (m_datos->NumFilas() > 0) {
        if (!filtraPorTexto())
            posicionar(texto);
        else
            Rejilla->setCurrentIndex(m_modelo->index(0, 0));
    }
}

int TnxScan::FilasMostradas()
{
    if (m_sinFilas)
        return 0;
    // Takes a pending count now instead of waiting for the timer; if none is pending the call
    // returns without a query.
    contar();
    return m_encontradas >= 0 ? m_encontradas : m_modelo->rowCount();
}

// Runs the pending count at most once per search. It can be reached from the timer or directly
// from FilasMostradas, hence the stop of the timer at the start.
void TnxScan::contar()
{
    m_temporizadorConteo->stop();
    if (m_conteo.isEmpty() || m_sinFilas || !m_datos->Activo())
        return;
    // The pending SQL is emptied before it is run, so a second call returns at the check above. A
    // count that fails is not tried again, and the counter keeps showing the total as unknown.
    const QString sql = std::exchange(m_conteo, QString());
    if (m_encontradas >= 0)
        return;
    // The rows are painted before the database is asked again.
    if (isVisible())
        Rejilla->viewport()->repaint();
    try {
        m_encontradas = m_datos->Contar(sql);
    } catch (const AbortoSilencioso &) {
    } catch (const std::exception &e) {
        const bool bd = dynamic_cast<const FbError *>(&e) != nullptr;
        CajaMensaje(M::kErrorScan + (bd ? M::kErrorScanBD : M::kErrorScanNoBD) + TextoExcepcion(e));
    }
    mostrarContador();
}

// A search without rows shows 0 and a finished count shows its number. With ContarRegistros off
// the unknown text stays, even when all the rows have been read.
void TnxScan::mostrarContador()
{
    // Until the count is in, the count is not known.
    if (!m_c.ContarRegistros || (!m_sinFilas && m_encontradas < 0))
        Contador->setText(M::kNumRegistrosDesconocido);
    else
        Contador->setText(M::kNumRegistros + QString::number(m_sinFilas ? 0 : m_encontradas));
}

// An error is shown and not passed on, so a caller cannot assume that rows were added; posicionar
// compares NumFilas again after the call for this reason.
void TnxScan::leerMas(int maximo)
{
    if (m_sinFilas || !m_datos->QuedanFilas())
        return;
    try {
        m_datos->LeerMas(maximo);
    } catch (const AbortoSilencioso &) {
    } catch (const std::exception &e) {
        const bool bd = dynamic_cast<const FbError *>(&e) != nullptr;
        CajaMensaje(M::kErrorScan + (bd ? M::kErrorScanBD : M::kErrorScanNoBD) + TextoExcepcion(e));
    }
    // Once every row is read, the rows read are the count.
    if (m_datos->Completa()) {
        // Reading to the end makes the separate count needless, so the pending query and its timer
        // are cancelled.
        m_encontradas = m_datos->NumFilas();
        m_conteo.clear();
        m_temporizadorConteo->stop();
        mostrarContador();
    }
}

void TnxScan::LeerTodas()
{
    leerMas(-1);
}

// The scanned column has to be cleared along with the mode change, since campoBusqueda and the
// query would go on using it. The header sort is kept.
void TnxScan::CambiarModo(ModoBusqueda m)
{
    m_modo = m;
    m_columnaScan.clear();
    m_campoScan = -1;
    ponerTitulo();
    Buscar();
}

// Entries 0 and 1 are plain mode changes. The others ask for a text first, and cancelling returns
// before any state changes, so the current search stays as it was.
void TnxScan::BuscarPorColumna(int entrada)
{
    if (entrada == 0) {
        CambiarModo(ModoBusqueda::Codigo);
        return;
    }
    if (entrada == 1) {
        CambiarModo(ModoBusqueda::Nombre);
        return;
    }
    if (entrada < 0 || entrada >= m_c.Columnas.size())
        return;
    const ColumnaFormato &col = m_c.Columnas.at(entrada);
    const auto texto = SelectoresUsuario::Texto(this, M::kScanPor + col.etiqueta.toUpper(), M::kCadenaABuscar);
    if (!texto)
        return;
    // The column comes from the lookup's own layout, never from the user.
    const QString origen = m_c.Origenes.value(entrada).trimmed();
    // Without a configured origin the column is qualified by the query's alias: alias "A" and
    // field "CIUDAD" give "A.CIUDAD". A configured origin is used as it stands.
    m_columnaScan = origen.isEmpty() ? m_sql.Alias() + QLatin1Char('.') + col.campo : origen;
    m_campoScan = entrada;
    m_modo = ModoBusqueda::Scan;
    ponerTitulo();
    // Replaces the whole box, underscores included, without emitting textEdited, so only the
    // Buscar below runs.
    TextoBusqueda->setText(*texto);
    Buscar();
}

QMenu *TnxScan::MenuOrden(int columna)
{
    if (columna < 0 || columna >= m_c.Columnas.size())
        return nullptr;
    const QString etiqueta = m_c.Columnas.at(columna).etiqueta;
    auto *menu = new QMenu(this);
    // The menu deletes itself when it closes, so a caller must not keep the pointer after showing
    // it. Each header click builds a new one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(M::kOrdenarAscendente + etiqueta, this, [this, columna] { OrdenarPorColumna(columna, false); });
    menu->addAction(M::kOrdenarDescendente + etiqueta, this, [this, columna] { OrdenarPorColumna(columna, true); });
    return menu;
}

// Goes from grid column to field name to the field's position in the query, since the grid need
// not follow the order of the select list. While the dataset has no fields the result is -1 and
// the user gets the message.
void TnxScan::OrdenarPorColumna(int columna, bool descendente)
{
    // Only a column of the lookup's layout that the query returns: the
    // lookup's own expression of that column goes into ORDER BY, never a
    // name from elsewhere.
    const int campo = columna >= 0 && columna < m_c.Columnas.size() && m_datos->NumCampos() > 0
        ? m_datos->IndiceCampo(m_c.Columnas.at(columna).campo) : -1;
    if (campo < 0 || campo >= SqlBusqueda::Columnas(m_sql.Seleccion()).size()) {
        CajaMensaje(M::kErrorOrdenar);
        return;
    }
    // Positions in the select list count from 1, because 0 stands for no header sort: the field
    // with index 2 is stored as 3.
    m_ordenColumna = campo + 1;
    m_ordenDescendente = descendente;
    Buscar();
}

void TnxScan::ElegirTarifa(int indice)
{
    const DatosAuxiliaresScan &a = m_c.Auxiliares;
    // Replaces the tariff in the window's own copy of the parameters, which Buscar passes on with
    // the next query. The caller's configuration is not touched.
    m_c.Parametros.insert(QStringLiteral("PARCODIGOTARIFA"), indice == 1 ? a.CodigoTarifaCliente : a.CodigoTarifaDefecto);
    if (Tarifa && Tarifa->currentIndex() != indice)
        Tarifa->setCurrentIndex(indice);
    Buscar();
}

// Moves the grid to the first row whose searched field starts with the text, ignoring case. With
// an empty text, an unknown field or no match the current row is left alone.
void TnxScan::posicionar(const QString &texto)
{
    if (texto.isEmpty())
        return;
    const int campo = m_datos->IndiceCampo(m_c.Columnas.value(campoBusqueda()).campo);
    if (campo < 0)
        return;
    QString buscado = texto;
    // Underscores are skipped only within the first n positions. With 3 ignored characters "___12"
    // matches "ABC1234", but an underscore typed further on has to be in the value itself.
    const int n = qBound(0, m_c.CaracteresIgnorar, int(buscado.size()));
    // The rows read first; the narrow window, which holds the whole list,
    // then reads further blocks until one starts with the text (the wide
    // one has searched with the text already).
    for (int f = 0;; ++f) {
        if (f >= m_datos->NumFilas()) {
            if (filtraPorTexto() || !m_datos->QuedanFilas())
                return;
            leerMas(ConsultaBusqueda::kBloque);
            if (f >= m_datos->NumFilas())
                return;
        }
        const QString v = m_datos->Valor(f, campo).toString();
        // A value shorter than the text cannot start with it; this also keeps the character
        // comparison within the value.
        bool coincide = v.size() >= buscado.size();
        for (int i = 0; coincide && i < buscado.size(); ++i)
            coincide = (i < n && buscado.at(i) == QLatin1Char('_'))
                || QStringView(v).mid(i, 1).compare(QStringView(buscado).mid(i, 1), Qt::CaseInsensitive) == 0;
        if (coincide) {
            // The field's position is turned back into a grid column, and a field the grid does
            // not show falls back to column 0.
            const int col = qMax(0, m_modelo->columnaDeCampo(m_datos->NombreCampo(campo)));
            Rejilla->setCurrentIndex(m_modelo->index(f, col));
            Rejilla->scrollTo(m_modelo->index(f, col));
            return;
        }
    }
}

// Each edit first moves among the rows; a new query follows only when automatic searching is
// allowed.
void TnxScan::alEditarTexto(const QString &t)
{
    posicionar(t);
    const bool autoscan = !DesactivarAutoscan->isChecked() && !m_autoscanSuspendido;
    // Taken together, the two flags mean that exactly one of Grande and FuncionamientoGrande must
    // be set. Underscores count towards the length, so "___12", with 5 characters, already
    // searches.
    if (autoscan && t.size() > 4 && filtraPorTexto() && !(m_c.Grande && m_c.FuncionamientoGrande))
        Buscar();
}

// Without a current row nothing happens and the window stays open.
void TnxScan::accept()
{
    const QModelIndex i = Rejilla->currentIndex();
    if (!i.isValid() || m_datos->NumFilas() == 0)
        return;
    Proteger([&] {
        // The dataset has to stand on the chosen row before the dialog closes, because the caller
        // reads the result from there. If the move throws, the line that closes the dialog is not
        // reached.
        m_datos->IrA(i.row());
        QDialog::accept();
    });
}

void TnxScan::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Focus and selection are set on the first showing only, so a window hidden and shown again
    // keeps the user's place.
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (m_c.ControlEnRejilla) {
        Rejilla->setFocus();
    } else {
        TextoBusqueda->setFocus();
        // Selects what follows the ignored characters: for "___12" with 3 ignored, "12" is
        // selected, and typing replaces it while the underscores stay.
        const int n = qBound(0, m_c.CaracteresIgnorar, int(TextoBusqueda->text().size()));
        TextoBusqueda->setSelection(n, int(TextoBusqueda->text().size()) - n);
    }
}

bool TnxScan::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (o == TextoBusqueda) {
            // Pauses automatic searching while the user corrects the text, until the checkbox is
            // switched. The key is not consumed, so the box still deletes the character.
            if (k->key() == Qt::Key_Backspace)
                m_autoscanSuspendido = true;
            if (k->key() == Qt::Key_Down && m_modelo->rowCount() > 0) {
                Rejilla->setFocus();
                if (!Rejilla->currentIndex().isValid())
                    Rejilla->setCurrentIndex(m_modelo->index(0, 0));
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter picks the current row if there is one and searches otherwise. The event is
                // consumed so that the dialog does not act on Enter a second time.
                if (Rejilla->currentIndex().isValid())
                    accept();
                else
                    Buscar();
                return true;
            }
        } else if (o == Rejilla) {
            // End (and Ctrl+End) goes to the last row found: every row is
            // read first. Page Down and Down near the last row read bring
            // the next block.
            if (k->key() == Qt::Key_End) {
                LeerTodas();
                const int ultima = m_modelo->rowCount() - 1;
                if (ultima >= 0) {
                    const QModelIndex i = m_modelo->index(ultima, qMax(0, Rejilla->currentIndex().column()));
                    Rejilla->setCurrentIndex(i);
                    Rejilla->scrollTo(i);
                }
                return true;
            } else if (k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Down) {
                const int alto = qMax(1, Rejilla->verticalHeader()->defaultSectionSize());
                // Rows have one fixed height, so the division gives the rows on a page: a
                // 300-pixel view with 20-pixel rows moves by 16. From row 90 of 100 read, 106
                // passes the end and more are read.
                const int pagina = k->key() == Qt::Key_PageDown ? Rejilla->viewport()->height() / alto + 1 : 1;
                const int actual = qMax(0, Rejilla->currentIndex().row());
                // Repeated because one block may not fill the page. The key then goes on to the
                // grid, which moves over the rows just added.
                while (m_datos->QuedanFilas() && actual + pagina >= m_modelo->rowCount())
                    leerMas(ConsultaBusqueda::kBloque);
            }
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_F2:
            case Qt::Key_F4:
            case Qt::Key_F5:
            case Qt::Key_F6:
                // Sent straight to the window's handler and consumed, since the table view would
                // otherwise take some of these keys itself, such as F2 for editing.
                keyPressEvent(k);
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Handles the function keys for the whole window, whether they arrive here directly or from the
// grid through eventFilter. Other keys go to QDialog, which closes the window on Escape.
void TnxScan::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F2: CambiarModo(ModoBusqueda::Codigo); return;
    case Qt::Key_F4: CambiarModo(ModoBusqueda::Nombre); return;
    case Qt::Key_F5: CambiarModo(ModoBusqueda::Scan); return;
    case Qt::Key_F6:
        // Goes through the button so that the key and the mouse emit the same signal; in windows
        // without that button the key does nothing.
        if (BotonF6)
            BotonF6->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
