#include "loads/ui/FormGenerarReparto.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesRepartos.h"
#include "enlace/EnlaceHost.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString mascara(double v)
{
    return Formatos::FormatoNumero(QStringLiteral("#,###.##"), v);
}
QString mascara0(double v)
{
    return Formatos::FormatoNumero(QStringLiteral("#,##0.##"), v);
}
int idDe(const QComboBox *c)
{
    return c && c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}
// A picker over a fixed statement of the module; the first item is empty.
void llenar(QComboBox *c, FbConexion &cx, const QString &sql, bool vacio = true)
{
    c->clear();
    if (vacio)
        c->addItem(QString(), 0);
    FbSentencia q(cx, sql);
    q.abrir();
    while (q.siguiente())
        c->addItem(q.texto(1) + QStringLiteral(" - ") + q.texto(2), int(q.entero(0)));
    q.cerrar();
}
void seleccionarPorCodigo(QComboBox *c, const QString &codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).section(QStringLiteral(" - "), 0, 0) == codigo) {
            c->setCurrentIndex(i);
            return;
        }
}
const QStringList kTitulos = {QString(), QStringLiteral("Serie"), QStringLiteral("Número"), QStringLiteral("Fecha"),
                              QStringLiteral("Nº Reparto"), QStringLiteral("Referencia"), QStringLiteral("Cliente"),
                              QStringLiteral("Forma de Envío"), QStringLiteral("Almacén"), QStringLiteral("Agente"),
                              QStringLiteral("Ruta"), QStringLiteral("Repartidor"), QStringLiteral("Localidad"),
                              QStringLiteral("Orden Ruta"), QStringLiteral("Notas")};
}

// ---------------------------------------------------------------- model

ModeloPedidosReparto::ModeloPedidosReparto(TSeleccionReparto &sel, QObject *padre) : QAbstractTableModel(padre), m_sel(sel) {}

QStringList ModeloPedidosReparto::Campos()
{
    return {QStringLiteral("Seleccionar"), QStringLiteral("Codigo"), QStringLiteral("Numero"), QStringLiteral("Fecha"),
            QStringLiteral("NumeroReparto"), QStringLiteral("Referencia"), QStringLiteral("Cliente"), QStringLiteral("FormaEnvio"),
            QStringLiteral("Almacen"), QStringLiteral("Agente"), QStringLiteral("Ruta"), QStringLiteral("Asunto"),
            QStringLiteral("LocalidadCliente"), QStringLiteral("OrdenClienteRuta"), QStringLiteral("Notas")};
}

int ModeloPedidosReparto::rowCount(const QModelIndex &p) const
{
    return p.isValid() ? 0 : int(m_sel.Filas().size());
}

int ModeloPedidosReparto::columnCount(const QModelIndex &p) const
{
    return p.isValid() ? 0 : int(kTitulos.size());
}

QVariant ModeloPedidosReparto::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_sel.Filas().size())
        return {};
    const FilaPedidoReparto &f = m_sel.Filas().at(i.row());
    if (rol == Qt::CheckStateRole && i.column() == 0)
        return f.Seleccionar == 1 ? Qt::Checked : Qt::Unchecked;
    if (rol == Qt::ForegroundRole && f.BLOQUEADO_SN == 1)
        return QColor(Qt::red);
    if (rol == Qt::TextAlignmentRole && (i.column() == 2 || i.column() == 4 || i.column() == 13))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (rol != Qt::DisplayRole)
        return {};
    switch (i.column()) {
    case 1: return f.Codigo;
    case 2: return f.Numero;
    case 3: return Formatos::TextoFecha(f.Fecha);
    case 4: return f.NumeroReparto == 0 ? QString() : QString::number(f.NumeroReparto);
    case 5: return f.Referencia;
    case 6: return f.Cliente;
    case 7: return f.FormaEnvio;
    case 8: return f.Almacen;
    case 9: return f.Agente;
    case 10: return f.Ruta;
    case 11: return f.Asunto;
    case 12: return f.LocalidadCliente;
    case 13: return f.OrdenClienteRuta;
    case 14: return f.Notas;
    }
    return {};
}

bool ModeloPedidosReparto::setData(const QModelIndex &i, const QVariant &v, int rol)
{
    if (!i.isValid() || i.column() != 0 || rol != Qt::CheckStateRole)
        return false;
    Proteger([&] { m_sel.MarcarFila(i.row(), v.toInt() == Qt::Checked); });
    emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
    emit marcaCambiada();
    return true;
}

Qt::ItemFlags ModeloPedidosReparto::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloPedidosReparto::headerData(int s, Qt::Orientation o, int rol) const
{
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && s >= 0 && s < kTitulos.size())
        return kTitulos.at(s);
    return QAbstractTableModel::headerData(s, o, rol);
}

// ---------------------------------------------------------------- window

TFormGenerarReparto::TFormGenerarReparto(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_rep(std::make_unique<TDatosRepartos>(datos)),
      m_sel(std::make_unique<TSeleccionReparto>(*m_rep))
{
    setWindowTitle(MensajesRepartos::TituloVentana);
    setObjectName(QStringLiteral("FormGenerarReparto"));
    Resumen = [this](int n) { return resumenPorDefecto(n); };
    for (bool &b : m_mas.EstadoPedido)
        b = false;
    construir();
    cargarListas();
    cargarColumnas();
    MostrarTotales();
}

TFormGenerarReparto::~TFormGenerarReparto()
{
    guardarColumnas();
}

void TFormGenerarReparto::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(MensajesRepartos::TituloGeneracion, this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    raiz->addWidget(titulo);

    // Criteria.
    auto *criterios = new QGridLayout;
    m_rutaDesde = new QLineEdit(this);
    m_rutaHasta = new QLineEdit(this);
    m_rutaTodos = new QCheckBox(QStringLiteral("Todos"), this);
    m_dia = new QComboBox(this);
    m_dia->addItem(QString());
    for (const char *d : {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"})
        m_dia->addItem(QString::fromUtf8(d));
    m_agenteDesde = new QLineEdit(this);
    m_agenteHasta = new QLineEdit(this);
    m_agenteTodos = new QCheckBox(QStringLiteral("Todos"), this);
    m_fechaDesde = new QDateEdit(Reloj::hoy(), this);
    m_fechaHasta = new QDateEdit(Reloj::hoy(), this);
    for (QDateEdit *e : {m_fechaDesde, m_fechaHasta}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    m_fechaTodas = new QCheckBox(QStringLiteral("Todas"), this);
    criterios->addWidget(new QLabel(QStringLiteral("Ruta"), this), 0, 0);
    criterios->addWidget(m_rutaDesde, 0, 1);
    criterios->addWidget(m_rutaHasta, 0, 2);
    criterios->addWidget(m_rutaTodos, 0, 3);
    criterios->addWidget(m_dia, 0, 4);
    criterios->addWidget(new QLabel(QStringLiteral("Agente Preventa"), this), 1, 0);
    criterios->addWidget(m_agenteDesde, 1, 1);
    criterios->addWidget(m_agenteHasta, 1, 2);
    criterios->addWidget(m_agenteTodos, 1, 3);
    criterios->addWidget(new QLabel(QStringLiteral("Fecha Entrega"), this), 2, 0);
    criterios->addWidget(m_fechaDesde, 2, 1);
    criterios->addWidget(m_fechaHasta, 2, 2);
    criterios->addWidget(m_fechaTodas, 2, 3);
    // Typing the "from" bound copies it into "to".
    connect(m_rutaDesde, &QLineEdit::textEdited, m_rutaHasta, &QLineEdit::setText);
    connect(m_agenteDesde, &QLineEdit::textEdited, m_agenteHasta, &QLineEdit::setText);
    connect(m_fechaDesde, &QDateEdit::dateChanged, m_fechaHasta, &QDateEdit::setDate);
    EnlazarTodos(m_rutaTodos, {m_rutaDesde, m_rutaHasta});
    EnlazarTodos(m_agenteTodos, {m_agenteDesde, m_agenteHasta});
    EnlazarTodos(m_fechaTodas, {m_fechaDesde, m_fechaHasta});
    m_rutaTodos->setChecked(true);
    m_agenteTodos->setChecked(true);
    m_fechaTodas->setChecked(true);

    auto *grupoEstado = new QGroupBox(QStringLiteral("Sobre Pedidos de Venta"), this);
    auto *le = new QVBoxLayout(grupoEstado);
    const char *estados[] = {"Todos", "Pendientes de Servir", "Parcialmente Servidos", "Servidos Totalmente", "Ptes. y Parcialmente Servidos"};
    for (int i = 0; i < 5; ++i) {
        m_estado[i] = new QCheckBox(QString::fromUtf8(estados[i]), grupoEstado);
        le->addWidget(m_estado[i]);
    }
    m_estado[1]->setChecked(true);
    auto *grupoEntrega = new QGroupBox(QStringLiteral("Estado Pedidos"), this);
    auto *lt = new QVBoxLayout(grupoEntrega);
    const char *entregas[] = {"Todos", "Listo Entrega", "Retenido + Obs. Internas", "Retenido por Riesgo Cliente"};
    for (int i = 0; i < 4; ++i) {
        m_entrega[i] = new QCheckBox(QString::fromUtf8(entregas[i]), grupoEntrega);
        lt->addWidget(m_entrega[i]);
    }
    m_entrega[1]->setChecked(true);
    m_verIncluidos = new QCheckBox(QStringLiteral("Ver Pedidos ya incluidos en reparto"), this);
    auto *mas = new QPushButton(QStringLiteral("Mas >>"), this);
    connect(mas, &QPushButton::clicked, this, [this] { Proteger([this] { abrirMas(); }); });

    auto *filaCriterios = new QHBoxLayout;
    filaCriterios->addLayout(criterios);
    filaCriterios->addWidget(grupoEstado);
    filaCriterios->addWidget(grupoEntrega);
    auto *colMas = new QVBoxLayout;
    colMas->addWidget(m_verIncluidos);
    colMas->addWidget(mas);
    colMas->addStretch();
    filaCriterios->addLayout(colMas);
    raiz->addLayout(filaCriterios);

    // Buttons.
    auto *barra = new QHBoxLayout;
    auto boton = [&](const QString &texto, auto accion) {
        auto *b = new QPushButton(texto, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [accion] { Proteger(accion); });
        barra->addWidget(b);
        m_botones << b;
        return b;
    };
    boton(QStringLiteral("Actualizar Selección"), [this] { ActualizarSeleccion(); });
    boton(QStringLiteral("Seleccionar Todos"), [this] { m_sel->SeleccionarTodos(); refrescarLista(); });
    boton(QStringLiteral("Eliminar Selección"), [this] { m_sel->EliminarSeleccion(); refrescarLista(); });
    boton(QStringLiteral("Ver solo seleccionados"), [this] { m_sel->VerSoloSeleccionados(); refrescarLista(); });
    auto *anadir = boton(QStringLiteral("Añadir Pedido"), [] {});
    anadir->setEnabled(false);   // needs the order search window of load maintenance
    boton(QStringLiteral("Quitar Pedido"), [this] {
        const int fila = rejilla->currentIndex().row();
        if (fila < 0 || fila >= m_sel->Filas().size())
            return;
        if (!PreguntaSiNo(MensajesRepartos::TituloGeneracion, MensajesRepartos::QuitarPedido))
            return;
        m_sel->MarcarFila(fila, false);
        m_rep->ActualizarPedidoReparto(m_sel->Filas().at(fila).IdDocumento, 0, 0, 0, 0, 0, 0, QDateTime(), true);
        m_sel->Filas().remove(fila);
        m_sel->RecalcularTotales();
        refrescarLista();
    });
    boton(QStringLiteral("Ver Incidencias"), [this] { verIncidencias(); });
    boton(QStringLiteral("Generar Reparto"), [this] { GenerarReparto(); });
    boton(QStringLiteral("  Columnas Cabeceras"), [this] {
        QDialog d(this);
        d.setWindowTitle(QStringLiteral("Columnas"));
        auto *l = new QVBoxLayout(&d);
        auto *lista = new QListWidget(&d);
        for (int c = 1; c < kTitulos.size(); ++c) {
            auto *it = new QListWidgetItem(kTitulos.at(c), lista);
            it->setCheckState(rejilla->isColumnHidden(c) ? Qt::Unchecked : Qt::Checked);
        }
        l->addWidget(lista);
        auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        l->addWidget(bb);
        if (d.exec() != QDialog::Accepted)
            return;
        for (int c = 1; c < kTitulos.size(); ++c)
            rejilla->setColumnHidden(c, lista->item(c - 1)->checkState() != Qt::Checked);
        guardarColumnas();
    });
    raiz->addLayout(barra);

    // Pages.
    m_paginas = new QTabWidget(this);
    auto *pedidos = new QWidget(m_paginas);
    auto *lp = new QVBoxLayout(pedidos);
    auto *div = new QSplitter(Qt::Vertical, pedidos);
    rejilla = new QTableView(div);
    rejilla->setObjectName(QStringLiteral("RejillaCabecera"));
    m_modelo = new ModeloPedidosReparto(*m_sel, this);
    rejilla->setModel(m_modelo);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla->verticalHeader()->setDefaultSectionSize(20);
    connect(m_modelo, &ModeloPedidosReparto::marcaCambiada, this, [this] { MostrarTotales(); });
    connect(rejilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Proteger([this] { mostrarLineas(); }); });
    // A double click asks the host to open the order.
    connect(rejilla, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && i.column() != 0 && i.row() < m_sel->Filas().size())
            Proteger([&] { AbrirDocumentoEnHost(2, m_sel->Filas().at(i.row()).IdDocumento); });
    });
    m_lineas = new TnxDBGrid(div);
    m_lineas->setObjectName(QStringLiteral("RejillaLineasPedido"));
    m_lineas->setDataSource(&m_rep->qLineasPedidosReparto);
    QList<ColumnaRejilla> columnas = {
        {QStringLiteral("NUMEROLINEA"), 60, QStringLiteral("Nº Linea")}, {QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Código")},
        {QStringLiteral("NOMBREARTICULO"), 220, QStringLiteral("Nombre")}, {QStringLiteral("CANTIDADCAJAS"), 60, QStringLiteral("Cajas")},
        {QStringLiteral("CANTIDADPEDIDASTOCK1"), 80, QStringLiteral("Cantidad 1")}, {QStringLiteral("CANTIDADPEDIDASTOCK2"), 80, QStringLiteral("Cantidad 2")},
        {QStringLiteral("CANTIDADALBARANARSTOCK1"), 90, QStringLiteral("A Albaranar 1")}, {QStringLiteral("CANTIDADALBARANARSTOCK2"), 90, QStringLiteral("A Albaranar 2")},
        {QStringLiteral("PENDIENTE1"), 80, QStringLiteral("Pendiente 1")}, {QStringLiteral("PENDIENTE2"), 80, QStringLiteral("Pendiente 2")},
        {QStringLiteral("STOCKALMACEN"), 80, QStringLiteral("Stock Alm.")}, {QStringLiteral("STOCKACUMULADO"), 80, QStringLiteral("Stock Acum.")}};
    // A company kept in one unit shows no unit-2 columns.
    if (m_datos.empresa().valor(QStringLiteral("DOBLESTOCK")).toInt() == 0)
        columnas.erase(std::remove_if(columnas.begin(), columnas.end(),
                                      [](const ColumnaRejilla &c) { return c.campo.endsWith(QLatin1Char('2')); }),
                       columnas.end());
    m_lineas->setColumnas(columnas);
    lp->addWidget(div);
    m_paginas->addTab(pedidos, QStringLiteral("Pedidos"));
    auto *acumulado = new QWidget(m_paginas);
    auto *la = new QVBoxLayout(acumulado);
    m_acumulado = new QTableWidget(acumulado);
    m_acumuladoPedidos = new QTableWidget(acumulado);
    for (QTableWidget *t : {m_acumulado, m_acumuladoPedidos}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        la->addWidget(t);
    }
    connect(m_acumulado, &QTableWidget::currentCellChanged, this, [this](int fila) {
        Proteger([&] {
            m_acumuladoPedidos->setRowCount(0);
            if (fila < 0)
                return;
            const QVector<int> ids = m_sel->PedidosConArticulo(m_acumulado->item(fila, 0)->data(Qt::UserRole).toInt());
            m_acumuladoPedidos->setColumnCount(5);
            m_acumuladoPedidos->setHorizontalHeaderLabels({QStringLiteral("Serie"), QStringLiteral("Número"), QStringLiteral("Cliente"),
                                                           QStringLiteral("Ruta"), QStringLiteral("Localidad")});
            for (const FilaPedidoReparto &f : m_sel->Filas()) {
                if (!ids.contains(f.IdDocumento))
                    continue;
                const int r = m_acumuladoPedidos->rowCount();
                m_acumuladoPedidos->insertRow(r);
                const QStringList v = {f.Codigo, QString::number(f.Numero), f.CODIGOCLIENTE + QStringLiteral(" ") + f.Cliente,
                                       f.CodigoRuta + QStringLiteral(" ") + f.Ruta, f.LocalidadCliente};
                for (int c = 0; c < v.size(); ++c)
                    m_acumuladoPedidos->setItem(r, c, new QTableWidgetItem(v.at(c)));
            }
        });
    });
    m_paginas->addTab(acumulado, QStringLiteral("Acumulado"));
    connect(m_paginas, &QTabWidget::currentChanged, this, [this](int p) {
        if (p == 1)
            Proteger([this] { verAcumulado(); });
    });
    raiz->addWidget(m_paginas, 1);

    // Totals and capacity.
    auto *totales = new QHBoxLayout;
    m_pedidos = new QLabel(this);
    m_cajas = new QLabel(this);
    m_unidades = new QLabel(this);
    m_peso = new QLabel(this);
    lbPesoSel = new QLabel(this);
    m_volumen = new QLabel(this);
    m_volumenSel = new QLabel(this);
    lbCapacidadKG = new QLabel(this);
    lbCapacidadVol = new QLabel(this);
    lbExceso = new QLabel(MensajesRepartos::ExcesoCapacidad, this);
    lbExceso->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    for (QWidget *w : {static_cast<QWidget *>(m_pedidos), static_cast<QWidget *>(m_cajas), static_cast<QWidget *>(m_unidades),
                       static_cast<QWidget *>(m_peso), static_cast<QWidget *>(lbPesoSel), static_cast<QWidget *>(lbCapacidadKG),
                       static_cast<QWidget *>(m_volumen), static_cast<QWidget *>(m_volumenSel), static_cast<QWidget *>(lbCapacidadVol),
                       static_cast<QWidget *>(lbExceso)})
        totales->addWidget(w);
    raiz->addLayout(totales);

    // Load parameters.
    auto *param = new QGridLayout;
    cbOrigen = new QComboBox(this);
    cbDestino = new QComboBox(this);
    m_moverStock = new QCheckBox(QStringLiteral("Mover Stock a Camión"), this);
    m_moverStock->setChecked(true);
    cbConductor = new QComboBox(this);
    cbAyudante1 = new QComboBox(this);
    cbAyudante2 = new QComboBox(this);
    cbAyudante3 = new QComboBox(this);
    cbRuta = new QComboBox(this);
    m_fechaReparto = new QDateTimeEdit(Reloj::ahora(), this);
    m_fechaReparto->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm"));
    m_fechaReparto->setCalendarPopup(true);
    m_observaciones = new QPlainTextEdit(this);
    m_observaciones->setMaximumHeight(50);
    m_referencia = new QLineEdit(this);
    m_referencia->setMaxLength(25);
    param->addWidget(new QLabel(QStringLiteral("ORIGEN (Principal)"), this), 0, 0);
    param->addWidget(cbOrigen, 0, 1);
    param->addWidget(new QLabel(QStringLiteral("DESTINO (Camión)"), this), 0, 2);
    param->addWidget(cbDestino, 0, 3);
    param->addWidget(m_moverStock, 0, 4);
    param->addWidget(new QLabel(QStringLiteral("Conductor"), this), 1, 0);
    param->addWidget(cbConductor, 1, 1);
    param->addWidget(new QLabel(QStringLiteral("Ruta"), this), 1, 2);
    param->addWidget(cbRuta, 1, 3);
    param->addWidget(new QLabel(QStringLiteral("Fecha Reparto"), this), 1, 4);
    param->addWidget(m_fechaReparto, 1, 5);
    param->addWidget(new QLabel(QStringLiteral("Ayudantes"), this), 2, 0);
    param->addWidget(cbAyudante1, 2, 1);
    param->addWidget(cbAyudante2, 2, 2);
    param->addWidget(cbAyudante3, 2, 3);
    param->addWidget(new QLabel(QStringLiteral("Observaciones"), this), 3, 0);
    param->addWidget(m_observaciones, 3, 1, 1, 3);
    param->addWidget(new QLabel(QStringLiteral("Referencia Reparto"), this), 3, 4);
    param->addWidget(m_referencia, 3, 5);
    raiz->addLayout(param);
    connect(cbDestino, &QComboBox::currentIndexChanged, this, [this] {
        Proteger([this] {
            m_sel->CargarCapacidad(idDe(cbDestino));
            comprobarCapacidad();
        });
    });
    // Without moving stock the goods stay in warehouse "01".
    connect(m_moverStock, &QCheckBox::toggled, this, [this](bool si) {
        cbDestino->setEnabled(si);
        if (!si)
            seleccionarPorCodigo(cbDestino, QStringLiteral("01"));
    });
    resize(1200, 800);
}

void TFormGenerarReparto::cargarListas()
{
    FbConexion &c = m_rep->Conexion();
    const QString grupo = QString::number(m_datos.GrupoEmpresasActual());
    llenar(cbOrigen, c, QStringLiteral("SELECT IDALMACENES, CODIGO, NOMBRE FROM ALMACENES WHERE ALMACEN_REPARTO_CAMION = 0 "
                                       "AND STOCKDISPONIBLE = 1 ORDER BY CODIGO"));
    llenar(cbDestino, c, QStringLiteral("SELECT IDALMACENES, CODIGO, NOMBRE FROM ALMACENES WHERE STOCKDISPONIBLE = 1 ORDER BY CODIGO"));
    llenar(cbConductor, c, QStringLiteral("SELECT IDREPARTIDORES, CODIGO, NOMBRE FROM REPARTIDORES "
                                          "ORDER BY IIF(UPPER(TIPOREPARTIDOR) = 'CONDUCTOR', 0, 1), CODIGO"));
    for (QComboBox *a : {cbAyudante1, cbAyudante2, cbAyudante3})
        llenar(a, c, QStringLiteral("SELECT IDREPARTIDORES, CODIGO, NOMBRE FROM REPARTIDORES "
                                    "ORDER BY IIF(UPPER(TIPOREPARTIDOR) = 'AYUDANTE', 0, 1), CODIGO"));
    llenar(cbRuta, c, QStringLiteral("SELECT IDRUTAS, CODIGO, NOMBRE FROM RUTAS ORDER BY CODIGO"));
    Q_UNUSED(grupo);
}

CriteriosReparto TFormGenerarReparto::Criterios() const
{
    CriteriosReparto c = m_mas;
    if (!m_rutaTodos->isChecked()) {
        c.RutaDesde = m_rutaDesde->text().trimmed();
        c.RutaHasta = m_rutaHasta->text().trimmed();
    }
    c.DiaSemana = m_dia->currentIndex() - 1;
    if (!m_agenteTodos->isChecked()) {
        c.AgenteDesde = m_agenteDesde->text().trimmed();
        c.AgenteHasta = m_agenteHasta->text().trimmed();
    }
    c.TodasFechas = m_fechaTodas->isChecked();
    c.FechaDesde = m_fechaDesde->date();
    c.FechaHasta = m_fechaHasta->date();
    for (int i = 0; i < 5; ++i)
        c.EstadoPedido[i] = m_estado[i]->isChecked();
    for (int i = 0; i < 4; ++i)
        c.EstadoEntrega[i] = m_entrega[i]->isChecked();
    c.VerIncluidosEnReparto = m_verIncluidos->isChecked();
    return c;
}

ParametrosReparto TFormGenerarReparto::Parametros() const
{
    ParametrosReparto p;
    p.IdAgenteConductor = idDe(cbConductor);
    p.IdAgenteAyudante1 = idDe(cbAyudante1);
    p.IdAgenteAyudante2 = idDe(cbAyudante2);
    p.IdAgenteAyudante3 = idDe(cbAyudante3);
    p.IdRuta = idDe(cbRuta);
    p.IdAlmacenOrigen = idDe(cbOrigen);
    p.IdAlmacenDestino = idDe(cbDestino);
    p.FechaReparto = m_fechaReparto->dateTime();
    p.Observaciones = m_observaciones->toPlainText();
    p.Referencia = m_referencia->text();
    return p;
}

void TFormGenerarReparto::ActualizarSeleccion()
{
    if (m_llenando)
        return;
    // The window keeps answering while the list fills, with its buttons
    // off so that nothing starts twice.
    m_llenando = true;
    for (QPushButton *b : m_botones)
        b->setEnabled(false);
    struct Fin {
        TFormGenerarReparto *f;
        ~Fin()
        {
            f->m_llenando = false;
            for (QPushButton *b : f->m_botones)
                b->setEnabled(b->text() != QStringLiteral("Añadir Pedido"));
        }
    } fin{this};
    m_sel->ActualizarSeleccion(Criterios(), [](int fila) {
        if (fila % 50 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    m_modelo->Reiniciar();
    if (!m_sel->Filas().isEmpty()) {
        rejilla->setCurrentIndex(m_modelo->index(0, 1));
        seleccionarPorCodigo(cbOrigen, m_sel->Filas().at(0).CodigoAlmacen);
        seleccionarPorCodigo(cbDestino, m_sel->Filas().at(0).CodigoAlmacen);
    }
    mostrarLineas();
    MostrarTotales();
}

void TFormGenerarReparto::mostrarLineas()
{
    const int fila = rejilla->currentIndex().row();
    if (fila < 0 || fila >= m_sel->Filas().size()) {
        m_rep->qLineasPedidosReparto.Cerrar();
        return;
    }
    m_rep->AbrirLineasPedidosRepartoPendientes(m_sel->Filas().at(fila).IdDocumento, idDe(cbOrigen));
}

void TFormGenerarReparto::MostrarTotales()
{
    const TotalesReparto &t = m_sel->Totales();
    m_pedidos->setText(QStringLiteral("Pedidos: %1 / %2 / %3").arg(mascara(t.PedidosTotal), mascara(t.PedidosSeleccionados), mascara(t.PedidosPendientes)));
    m_cajas->setText(QStringLiteral("Cajas: %1 / %2").arg(mascara(t.CajasTotal), mascara(t.CajasSeleccionadas)));
    m_unidades->setText(QStringLiteral("Unidades: %1 / %2").arg(mascara(t.UnidadesTotal), mascara(t.UnidadesSeleccionadas)));
    m_peso->setText(QStringLiteral("Peso: %1").arg(mascara(t.PesoTotal)));
    lbPesoSel->setText(mascara0(t.PesoSeleccionado));
    m_volumen->setText(QStringLiteral("Volumen: %1").arg(mascara(t.VolumenTotal)));
    m_volumenSel->setText(mascara0(t.VolumenSeleccionado));
    comprobarCapacidad();
}

void TFormGenerarReparto::comprobarCapacidad()
{
    // A blank capacity ("#,###.##" writes nothing for 0) is no check.
    lbCapacidadKG->setText(mascara(double(m_sel->CapacidadKG())));
    lbCapacidadVol->setText(mascara(double(m_sel->CapacidadVolumen())));
    auto color = [](QLabel *l, bool exceso) {
        l->setStyleSheet(exceso ? QStringLiteral("color: rgb(255,0,0)") : QStringLiteral("color: rgb(0,128,0)"));
    };
    color(lbCapacidadKG, m_sel->ExcesoPeso());
    color(lbCapacidadVol, m_sel->ExcesoVolumen());
    lbExceso->setVisible(m_sel->ExcesoCapacidad());
}

bool TFormGenerarReparto::resumenPorDefecto(int reparto)
{
    const TotalesReparto &t = m_sel->Totales();
    QDialog d(this);
    d.setWindowTitle(MensajesRepartos::TituloResumen);
    auto *f = new QFormLayout(&d);
    f->addRow(MensajesRepartos::NumeroReparto, new QLabel(QString::number(reparto), &d));
    f->addRow(QStringLiteral("Pedidos"), new QLabel(mascara(t.PedidosSeleccionados), &d));
    f->addRow(QStringLiteral("Cajas"), new QLabel(mascara(t.CajasSeleccionadas), &d));
    f->addRow(QStringLiteral("Unidades"), new QLabel(mascara(t.UnidadesSeleccionadas), &d));
    auto *kg = new QLabel(mascara0(t.PesoSeleccionado) + QStringLiteral(" / ") + mascara(double(m_sel->CapacidadKG())), &d);
    kg->setStyleSheet(lbCapacidadKG->styleSheet());
    f->addRow(QStringLiteral("Peso"), kg);
    auto *vol = new QLabel(mascara0(t.VolumenSeleccionado) + QStringLiteral(" / ") + mascara(double(m_sel->CapacidadVolumen())), &d);
    vol->setStyleSheet(lbCapacidadVol->styleSheet());
    f->addRow(QStringLiteral("Volumen"), vol);
    if (m_sel->ExcesoCapacidad()) {
        auto *e = new QLabel(MensajesRepartos::ExcesoCapacidad, &d);
        e->setStyleSheet(QStringLiteral("color: red"));
        f->addRow(e);
    }
    if (m_sel->MasDe30Pedidos())
        f->addRow(new QLabel(MensajesRepartos::MasDe30Pedidos, &d));
    auto *bb = new QDialogButtonBox(&d);
    auto *g = bb->addButton(MensajesRepartos::BotonGenerarResumen, QDialogButtonBox::AcceptRole);
    bb->addButton(MensajesRepartos::BotonCerrarResumen, QDialogButtonBox::RejectRole);
    g->setDefault(true);
    connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(bb);
    return d.exec() == QDialog::Accepted;
}

void TFormGenerarReparto::GenerarReparto()
{
    try {
        m_sel->GenerarReparto(Parametros(), Resumen);
    } catch (const AbortoSilencioso &) {
    } catch (const FbError &) {
        throw;
    } catch (const ErrorCubalia &e) {
        // Nothing was written; the list stays for another try.
        Aviso(MensajesRepartos::TituloGeneracion, e.texto());
    }
    refrescarLista();
}

void TFormGenerarReparto::refrescarLista()
{
    // The list is laid anew; the focused order stays focused when it is
    // still listed (else the row in its place), and its lines stay on show.
    const QModelIndex antes = rejilla->currentIndex();
    const int idAntes = antes.isValid() && antes.row() < m_sel->Filas().size() ? m_sel->Filas().at(antes.row()).IdDocumento : 0;
    m_modelo->Reiniciar();
    const int n = int(m_sel->Filas().size());
    int fila = -1;
    for (int i = 0; i < n && idAntes; ++i)
        if (m_sel->Filas().at(i).IdDocumento == idAntes)
            fila = i;
    if (fila < 0 && n > 0)
        fila = qBound(0, antes.isValid() ? antes.row() : 0, n - 1);
    if (fila >= 0)
        rejilla->setCurrentIndex(m_modelo->index(fila, qMax(1, antes.column())));
    mostrarLineas();
    MostrarTotales();
}

void TFormGenerarReparto::verAcumulado()
{
    const QVector<ArticuloAcumulado> a = m_sel->Acumulado(idDe(cbOrigen));
    const bool doble = m_datos.empresa().valor(QStringLiteral("DOBLESTOCK")).toInt() != 0;
    m_acumulado->clear();
    m_acumulado->setColumnCount(8);
    m_acumulado->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Cajas"),
                                            QStringLiteral("Cantidad 1"), QStringLiteral("Cantidad 2"), QStringLiteral("A Albaranar 1"),
                                            QStringLiteral("A Albaranar 2"), QStringLiteral("Stock Alm.")});
    m_acumulado->setRowCount(int(a.size()));
    for (int r = 0; r < a.size(); ++r) {
        const ArticuloAcumulado &x = a.at(r);
        const QStringList v = {x.Codigo, x.Nombre, mascara(x.Cajas), mascara(x.Pedidas1), mascara(x.Pedidas2),
                               mascara(x.Albaranar1), mascara(x.Albaranar2), mascara(x.StockAlmacen)};
        for (int c = 0; c < v.size(); ++c) {
            auto *it = new QTableWidgetItem(v.at(c));
            if (x.Falta())
                it->setForeground(Qt::red);
            m_acumulado->setItem(r, c, it);
        }
        m_acumulado->item(r, 0)->setData(Qt::UserRole, x.IdArticulo);
    }
    m_acumulado->setColumnHidden(4, !doble);
    m_acumulado->setColumnHidden(6, !doble);
}

void TFormGenerarReparto::verIncidencias()
{
    QStringList faltas;
    for (const ArticuloAcumulado &a : m_sel->Acumulado(idDe(cbOrigen)))
        if (a.StockAlmacen < a.Pedidas1)
            faltas << QStringLiteral("%1 %2: %3 / %4").arg(a.Codigo, a.Nombre, mascara0(a.Pedidas1), mascara0(a.StockAlmacen));
    CajaInformacion(QStringLiteral("Incidencias en la Carga del Reparto"), faltas.join(QStringLiteral("\r\n")));
}

void TFormGenerarReparto::abrirMas()
{
    QDialog d(this);
    d.setWindowTitle(MensajesRepartos::TituloMas);
    auto *f = new QFormLayout(&d);
    auto par = [&](const QString &titulo, QString *desde, QString *hasta) {
        auto *a = new QLineEdit(*desde, &d), *b = new QLineEdit(*hasta, &d);
        auto *t = new QCheckBox(QStringLiteral("Todos"), &d);
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        h->addWidget(t);
        f->addRow(titulo, h);
        connect(a, &QLineEdit::textEdited, b, &QLineEdit::setText);
        EnlazarTodos(t, {a, b});
        t->setChecked(desde->isEmpty() && hasta->isEmpty());
        return std::make_tuple(a, b, t);
    };
    auto envio = par(QStringLiteral("Forma Envío"), &m_mas.FormaEnvioDesde, &m_mas.FormaEnvioHasta);
    auto almacen = par(QStringLiteral("Almacén"), &m_mas.AlmacenDesde, &m_mas.AlmacenHasta);
    auto cp = par(QStringLiteral("Código Postal"), &m_mas.CodigoPostalDesde, &m_mas.CodigoPostalHasta);
    auto cliente = par(QStringLiteral("Cliente"), &m_mas.ClienteDesde, &m_mas.ClienteHasta);
    auto zona = par(QStringLiteral("Zona"), &m_mas.ZonaDesde, &m_mas.ZonaHasta);
    auto numeros = [&](const QString &titulo, int desde, int hasta) {
        auto *a = new QSpinBox(&d), *b = new QSpinBox(&d);
        a->setRange(0, 999999999);
        b->setRange(0, 999999999);
        a->setValue(desde);
        b->setValue(hasta);
        connect(a, &QSpinBox::valueChanged, b, &QSpinBox::setValue);
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        f->addRow(titulo, h);
        return std::make_pair(a, b);
    };
    auto serie = numeros(QStringLiteral("Serie"), m_mas.SerieDesde, m_mas.SerieHasta);
    auto pedido = numeros(QStringLiteral("Pedido"), m_mas.PedidoDesde, m_mas.PedidoHasta);
    auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(bb);
    if (d.exec() != QDialog::Accepted)
        return;
    auto leer = [](const auto &t, QString *desde, QString *hasta) {
        const bool todos = std::get<2>(t)->isChecked();
        *desde = todos ? QString() : std::get<0>(t)->text().trimmed();
        *hasta = todos ? QString() : std::get<1>(t)->text().trimmed();
    };
    leer(envio, &m_mas.FormaEnvioDesde, &m_mas.FormaEnvioHasta);
    leer(almacen, &m_mas.AlmacenDesde, &m_mas.AlmacenHasta);
    leer(cp, &m_mas.CodigoPostalDesde, &m_mas.CodigoPostalHasta);
    leer(cliente, &m_mas.ClienteDesde, &m_mas.ClienteHasta);
    leer(zona, &m_mas.ZonaDesde, &m_mas.ZonaHasta);
    m_mas.SerieDesde = serie.first->value();
    m_mas.SerieHasta = serie.second->value();
    m_mas.PedidoDesde = pedido.first->value();
    m_mas.PedidoHasta = pedido.second->value();
}

void TFormGenerarReparto::guardarColumnas()
{
    QSettings s(CarpetaModulo::RutaIni(MensajesRepartos::FicheroRejilla), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("RejillaCabecera"));
    const QStringList campos = ModeloPedidosReparto::Campos();
    for (int c = 0; c < campos.size(); ++c) {
        s.setValue(campos.at(c) + QStringLiteral("/Ancho"), rejilla->columnWidth(c));
        s.setValue(campos.at(c) + QStringLiteral("/Visible"), !rejilla->isColumnHidden(c));
        s.setValue(campos.at(c) + QStringLiteral("/Posicion"), rejilla->horizontalHeader()->visualIndex(c));
    }
    s.endGroup();
}

void TFormGenerarReparto::cargarColumnas()
{
    const QString ruta = CarpetaModulo::RutaIni(MensajesRepartos::FicheroRejilla);
    if (!QFile::exists(ruta)) {
        guardarColumnas();
        return;
    }
    QSettings s(ruta, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("RejillaCabecera"));
    const QStringList campos = ModeloPedidosReparto::Campos();
    for (int c = 0; c < campos.size(); ++c) {
        if (s.contains(campos.at(c) + QStringLiteral("/Ancho")))
            rejilla->setColumnWidth(c, s.value(campos.at(c) + QStringLiteral("/Ancho")).toInt());
        rejilla->setColumnHidden(c, !s.value(campos.at(c) + QStringLiteral("/Visible"), true).toBool());
    }
    for (int c = 0; c < campos.size(); ++c) {
        const int pos = s.value(campos.at(c) + QStringLiteral("/Posicion"), -1).toInt();
        if (pos >= 0 && pos < campos.size())
            rejilla->horizontalHeader()->moveSection(rejilla->horizontalHeader()->visualIndex(c), pos);
    }
    s.endGroup();
}

// The tile "Carga de Camión" opens it.
void RegistrarFormGenerarReparto()
{
    RegistroVentanas::RegistrarTile(ClavesVentana::GenerarReparto, [] {
        Proteger([] {
            TFormGenerarReparto f(::Datos(), QApplication::activeWindow());
            f.exec();
        });
    });
}
