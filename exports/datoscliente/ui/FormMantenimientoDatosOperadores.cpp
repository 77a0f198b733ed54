#include "exports/datoscliente/ui/FormMantenimientoDatosOperadores.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"
#include "db/TnxRxMemoryData.h"
#include "exports/datoscliente/TablaDatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Mantenimiento Datos Adicionales ");
const QString kNota = QStringLiteral("(Campos a rellenar obligatoriamente según indique el Operador)");
const QString kNotaCliente = QStringLiteral(
    "Los datos mostrados abajo no son modifcables, solo sirven para identicar al cliente.\r\n"
    "Si desea realizar cualquier cambio debe hacerlo desde la ficha de clientes de Tesela8SQL.");
const QStringList kDias = {QStringLiteral("Lunes"), QStringLiteral("Martes"), QStringLiteral("Miércoles"), QStringLiteral("Jueves"),
                           QStringLiteral("Viernes"), QStringLiteral("Sábado"), QStringLiteral("Domingo")};
// Text columns of the Schweppes row with their labels.
const QList<QPair<QString, QString>> kTextosSsa = {
    {QStringLiteral("TIPO_ESTABLECIMIENTO_SSA"), QStringLiteral("Tipo de Establecimiento")},
    {QStringLiteral("VARIANTE_DTO_SSA"), QStringLiteral("Variante de Descuento")},
    {QStringLiteral("ACUERDO_COLABORA_SSA"), QStringLiteral("Acuerdo Colaboración")},
    {QStringLiteral("COD_CLI_ANTERIOR_SSA"), QStringLiteral("Código Cliente Anterior")},
    {QStringLiteral("AGRUPACION_CADENA_SSA"), QStringLiteral("Agrupación de Cadena")},
    {QStringLiteral("CODIGO_CLIENTE_OFICIAL_SSA"), QStringLiteral("Código Cliente SSA")},
    {QStringLiteral("SECUENCIA_VISITA_SSA"), QStringLiteral("Secuencia de visita")}};
const QList<QPair<QString, QString>> kIdentificacion = {
    {QStringLiteral("NIF"), QStringLiteral("N.I.F.")}, {QStringLiteral("RAZONSOCIAL"), QStringLiteral("Razón Social")},
    {QStringLiteral("DIRECCION"), QStringLiteral("Dirección")}, {QStringLiteral("LOCALIDAD"), QStringLiteral("Localidad")},
    {QStringLiteral("CODIGOPOSTAL"), QStringLiteral("C.P.")}, {QStringLiteral("PROVINCIA"), QStringLiteral("Provincia")},
    {QStringLiteral("PAIS"), QStringLiteral("País")}, {QStringLiteral("TELEFONO1"), QStringLiteral("Teléfono")},
    {QStringLiteral("TELEFONO2"), QStringLiteral("Teléfono 2")}, {QStringLiteral("FAX"), QStringLiteral("Fax")},
    {QStringLiteral("FECHAALTACLIENTE"), QStringLiteral("Fecha Alta")}, {QStringLiteral("EMAIL1"), QStringLiteral("E-mail")},
    {QStringLiteral("PAGINAWEB"), QStringLiteral("Página Web")}, {QStringLiteral("NOMBRETARIFA"), QStringLiteral("Tarifa")}};

QLineEdit *conFiltro(QWidget *padre, const QString &patron, int largo)
{
    auto *e = new QLineEdit(padre);
    e->setMaxLength(largo);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), e));
    return e;
}

TnxDBEditLookup *busqueda(QWidget *padre, const QString &sql, const QString &titulo)
{
    auto *e = new TnxDBEditLookup(padre);
    e->setSQL(sql);
    e->setFormatoCampos({QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")});
    e->Caption_Ventana = titulo;
    return e;
}

QString texto(const FilaDatos &f, const QString &c) { return f.value(c).isNull() ? QString() : f.value(c).toString(); }
}

TFormMantenimientoDatosOperadores::TFormMantenimientoDatosOperadores(FbConexion &c, int grupoEmpresas, QWidget *padre)
    : QDialog(padre), m_datos(c), m_grupo(grupoEmpresas)
{
    setWindowTitle(kTitulo);
    auto *l = new QVBoxLayout(this);
    auto *cab = new QHBoxLayout;
    edCliente = new TnxDBEditLookup(this);
    edCliente->setSQL(TDatosAdicionalesClientes::SqlBuscarClientes());
    edCliente->setFormatoCampos({QStringLiteral("CODIGO@7@Código"), QStringLiteral("NOMBRE@50@Nombre"), QStringLiteral("NIF@12@N.I.F."),
                                 QStringLiteral("RAZONSOCIAL@35@Razón Social"), QStringLiteral("TELEFONO1@15@Teléfono"),
                                 QStringLiteral("LOCALIDAD@35@Localidad"), QStringLiteral("DIRECCION@50@Dirección")});
    edCliente->Caption_Ventana = QStringLiteral("Buscar Cliente");
    lbNombreCliente = new QLabel(this);
    cab->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    cab->addWidget(edCliente);
    cab->addWidget(lbNombreCliente, 1);
    l->addLayout(cab);
    l->addWidget(new QLabel(kNota, this));
    paginas = new QTabWidget(this);
    paginas->addTab(paginaCliente(), QStringLiteral("Datos Cliente"));
    paginas->addTab(paginaHeineken(), QStringLiteral("Heineken"));
    paginas->addTab(paginaSchweppes(), QStringLiteral("Schweppes"));
    paginas->addTab(paginaNestle(), QStringLiteral("Nestlé Helados"));
    l->addWidget(paginas, 1);
    auto *b = new QHBoxLayout;
    btAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btSalir = new QPushButton(QStringLiteral("&Salir"), this);
    b->addStretch(1);
    b->addWidget(btAceptar);
    b->addWidget(btCancelar);
    b->addWidget(btSalir);
    l->addLayout(b);

    connect(edCliente, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            const int id = edCliente->Resultado().Valor(QStringLiteral("IDCLIENTES")).toInt();
            if (id != m_perfil.IdCliente)
                Inicializar(id);
        });
    });
    connect(btAceptar, &QPushButton::clicked, this, [this] { Proteger([&] { Aceptar(); }); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { Proteger([&] { Cancelar(); }); });
    connect(btSalir, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *TFormMantenimientoDatosOperadores::paginaCliente()
{
    auto *w = new QWidget(this);
    auto *f = new QFormLayout(w);
    f->addRow(new QLabel(kNotaCliente, w));
    for (const auto &c : kIdentificacion) {
        auto *e = new QLabel(w);
        e->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_identificacion.insert(c.first, e);
        f->addRow(c.second, e);
    }
    edGrupo = busqueda(w, TDatosAdicionalesClientes::SqlBuscarGrupos(), QStringLiteral("Buscar Grupo / Cadena"));
    edTipo = busqueda(w, TDatosAdicionalesClientes::SqlBuscarTipos(), QStringLiteral("Buscar Tipo Cliente"));
    edRadial = busqueda(w, TDatosAdicionalesClientes::SqlBuscarRadiales(), QStringLiteral("Buscar Radial"));
    const struct {
        TnxDBEditLookup *e;
        QVariant *id;
        const char *campoId;
        QString etiqueta;
    } busquedas[] = {{edGrupo, &m_idGrupo, "IDGRUPOSCLIENTES", QStringLiteral("Grupo / Cadena")},
                     {edTipo, &m_idTipo, "IDTIPOSCLIENTES", QStringLiteral("Tipo Cliente Fact.")},
                     {edRadial, &m_idRadial, "IDRADIALES", QStringLiteral("Radial")}};
    for (const auto &x : busquedas) {
        auto *nombre = new QLabel(w);
        auto *fila = new QHBoxLayout;
        fila->addWidget(x.e);
        fila->addWidget(nombre, 1);
        f->addRow(x.etiqueta, fila);
        TnxDBEditLookup *e = x.e;
        QVariant *id = x.id;
        const QString campoId = QLatin1String(x.campoId);
        connect(e, &TnxDBEditLookup::OnConfirmarCambios, this, [e, id, campoId, nombre] {
            Proteger([&] {
                if (e->text().trimmed().isEmpty()) {
                    *id = QVariant();
                    nombre->clear();
                    return;
                }
                *id = e->Resultado().Valor(campoId);
                nombre->setText(e->Resultado().Valor(QStringLiteral("NOMBRE")).toString());
            });
        });
        e->setProperty("etiquetaNombre", QVariant::fromValue<QObject *>(nombre));
    }
    return w;
}

QWidget *TFormMantenimientoDatosOperadores::paginaHeineken()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    QMap<QString, QGroupBox *> marcos;
    QMap<QString, QVBoxLayout *> contenidos;
    const auto marco = [&](const QString &titulo) {
        if (!marcos.contains(titulo)) {
            auto *m = new QGroupBox(titulo, w);
            auto *l = new QVBoxLayout(m);
            marcos.insert(titulo, m);
            contenidos.insert(titulo, l);
            const int n = int(marcos.size()) - 1;
            g->addWidget(m, n / 3, n % 3);
        }
        return contenidos.value(titulo);
    };
    for (const PreguntaHeineken &p : TablaDatosOperadores::Preguntas()) {
        QVBoxLayout *l = marco(p.Grupo);
        auto *fila = new QHBoxLayout;
        if (!p.Pregunta.isEmpty())
            fila->addWidget(new QLabel(p.Pregunta, w));
        auto *grupo = new QButtonGroup(w);
        for (int i = 0; i < p.Opciones.size(); ++i) {
            auto *r = new QRadioButton(p.Opciones.at(i).Texto, w);
            grupo->addButton(r, i);
            fila->addWidget(r);
        }
        fila->addStretch(1);
        l->addLayout(fila);
        gruposHeineken << grupo;
    }
    for (const TablaDatosOperadores::Casilla &c : TablaDatosOperadores::Casillas()) {
        auto *cb = new QCheckBox(c.Texto, w);
        marco(c.Grupo)->addWidget(cb);
        casillasHeineken << cb;
    }
    auto *otros = new QFormLayout;
    edM2Interior = conFiltro(w, QStringLiteral("[0-9]{0,5}"), 5);
    edM2Terraza = conFiltro(w, QStringLiteral("[0-9]{0,5}"), 5);
    edMlBarra = conFiltro(w, QStringLiteral("[0-9]{0,5}"), 5);
    edPosicion = conFiltro(w, QStringLiteral("[1-9]?"), 1);
    edPotencial = conFiltro(w, QStringLiteral("[A-Ca-c]?"), 1);
    edDelegacion = conFiltro(w, QStringLiteral("[0-9]{0,2}"), 2);
    edCodigoHnk = new QLineEdit(w);
    edCodigoHnk->setMaxLength(8);
    cbNacionalHkn = new QCheckBox(w);
    connect(edPotencial, &QLineEdit::textEdited, edPotencial, [this](const QString &t) { edPotencial->setText(t.toUpper()); });
    otros->addRow(QStringLiteral("M2 Interior"), edM2Interior);
    otros->addRow(QStringLiteral("M2 Terraza"), edM2Terraza);
    otros->addRow(QStringLiteral("ML  Barra"), edMlBarra);
    otros->addRow(QStringLiteral("Posición Competitiva (1 a 9)"), edPosicion);
    otros->addRow(QStringLiteral("Potencial de Consumo (A, B, C)"), edPotencial);
    otros->addRow(QStringLiteral("Delegación"), edDelegacion);
    otros->addRow(QStringLiteral("Tipo Cliente Nacional"), cbNacionalHkn);
    otros->addRow(QStringLiteral("Código Cliente HNK"), edCodigoHnk);
    const int n = int(marcos.size());
    g->addLayout(otros, n / 3, n % 3);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(w);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget *TFormMantenimientoDatosOperadores::paginaSchweppes()
{
    auto *w = new QWidget(this);
    auto *f = new QFormLayout(w);
    edTipoReparto = conFiltro(w, QStringLiteral("[CDIdi]?"), 1);
    connect(edTipoReparto, &QLineEdit::textEdited, edTipoReparto, [this](const QString &t) {
        if (t == QLatin1String("d") || t == QLatin1String("i"))
            edTipoReparto->setText(t.toUpper());
    });
    f->addRow(QStringLiteral("Tipo de Reparto (D, I)"), edTipoReparto);
    for (const auto &c : kTextosSsa) {
        auto *e = new QLineEdit(w);
        textosSchweppes.insert(c.first, e);
        f->addRow(c.second, e);
    }
    // "Crédito" and "Contado" exclude each other, and a row may have neither.
    cbCredito = new QCheckBox(QStringLiteral("Crédito"), w);
    cbContado = new QCheckBox(QStringLiteral("Contado"), w);
    connect(cbCredito, &QCheckBox::toggled, this, [this](bool s) { if (s) cbContado->setChecked(false); });
    connect(cbContado, &QCheckBox::toggled, this, [this](bool s) { if (s) cbCredito->setChecked(false); });
    auto *pago = new QHBoxLayout;
    pago->addWidget(cbCredito);
    pago->addWidget(cbContado);
    f->addRow(QStringLiteral("Tipo de Pago"), pago);
    cbCondicionesFijas = new QCheckBox(QStringLiteral("Condiciones Fijas"), w);
    cbActivosVenta = new QCheckBox(QStringLiteral("Activos de Venta"), w);
    f->addRow(cbCondicionesFijas);
    f->addRow(cbActivosVenta);
    auto *dias = new QHBoxLayout;
    for (const QString &d : kDias) {
        auto *cb = new QCheckBox(d, w);
        diasVisita << cb;
        dias->addWidget(cb);
    }
    f->addRow(QStringLiteral("Días de Visita"), dias);
    return w;
}

QWidget *TFormMantenimientoDatosOperadores::paginaNestle()
{
    auto *w = new QWidget(this);
    auto *f = new QFormLayout(w);
    cbNacionalNestle = new QCheckBox(QStringLiteral("Tipo Cliente Nacional"), w);
    f->addRow(cbNacionalNestle);
    auto *pagos = new QGroupBox(QStringLiteral("Direfentes F. Pago de los Albaranes"), w);
    auto *fp = new QFormLayout(pagos);
    for (const auto &c : {QPair<QString, QString>{QStringLiteral("FORMAPAGO_CLIENTENACIONA_CAMY"), QStringLiteral("Clientes Nacionales")},
                          QPair<QString, QString>{QStringLiteral("FORMAPAGO_RESTOCLIENTES_CAMY"), QStringLiteral("Resto de Clientes")},
                          QPair<QString, QString>{QStringLiteral("FORMAPAGO_ALBARANOBSEQUIO_CAMY"), QStringLiteral("Albaranes de Obsequio")}}) {
        auto *e = new QLabel(pagos);
        e->setObjectName(c.first);
        fp->addRow(c.second, e);
    }
    f->addRow(pagos);
    return w;
}

void TFormMantenimientoDatosOperadores::Inicializar(int IdCliente)
{
    const int id = IdCliente > 0 ? IdCliente : m_datos.PrimerCliente(m_grupo);
    paginas->setEnabled(id > 0);
    btAceptar->setEnabled(id > 0);
    btCancelar->setEnabled(id > 0);
    m_perfil = PerfilCliente();
    m_ficha = FichaCliente();
    if (id > 0) {
        m_ficha = m_datos.LeerCliente(id);
        m_perfil = m_datos.Cargar(id);
    }
    mostrar();
}

void TFormMantenimientoDatosOperadores::mostrar()
{
    const FilaDatos &c = m_ficha.Datos;
    edCliente->setText(texto(c, QStringLiteral("CODIGO")));
    lbNombreCliente->setText(texto(c, QStringLiteral("NOMBRE")));
    for (auto i = m_identificacion.begin(); i != m_identificacion.end(); ++i) {
        const QVariant v = c.value(i.key());
        i.value()->setText(v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")) : v.toString());
    }
    m_idGrupo = c.value(QStringLiteral("GRUPOCLIENTES"));
    m_idTipo = c.value(QStringLiteral("TIPOCLIENTE"));
    m_idRadial = c.value(QStringLiteral("RADIAL"));
    const struct {
        TnxDBEditLookup *e;
        const char *codigo, *nombre;
    } busquedas[] = {{edGrupo, "CODIGOGRUPOCLIENTES", "NOMBREGRUPOCLIENTES"},
                     {edTipo, "CODIGOTIPOCLIENTE", "NOMBRETIPOCLIENTE"},
                     {edRadial, "CODIGORADIAL", "NOMBRERADIAL"}};
    for (const auto &b : busquedas) {
        b.e->setText(texto(c, QLatin1String(b.codigo)));
        if (auto *n = qobject_cast<QLabel *>(b.e->property("etiquetaNombre").value<QObject *>()))
            n->setText(texto(c, QLatin1String(b.nombre)));
    }

    const FilaDatos &h = m_perfil.Heineken;
    const auto &preguntas = TablaDatosOperadores::Preguntas();
    for (int i = 0; i < preguntas.size(); ++i) {
        QAbstractButton *b = gruposHeineken.at(i)->button(TablaDatosOperadores::OpcionDeCodigo(preguntas.at(i), texto(h, preguntas.at(i).Columna)));
        if (b)
            b->setChecked(true);
    }
    const auto &casillas = TablaDatosOperadores::Casillas();
    for (int i = 0; i < casillas.size(); ++i)
        casillasHeineken.at(i)->setChecked(texto(h, casillas.at(i).Columna) == QLatin1String("X"));
    edM2Interior->setText(texto(h, QStringLiteral("CAMPO14")));
    edM2Terraza->setText(texto(h, QStringLiteral("CAMPO15")));
    edMlBarra->setText(texto(h, QStringLiteral("CAMPO16")));
    edPosicion->setText(texto(h, QStringLiteral("CAMPO27")));
    edPotencial->setText(texto(h, QStringLiteral("CAMPO28")).trimmed());
    edDelegacion->setText(texto(h, QStringLiteral("DELEGACION")));
    cbNacionalHkn->setChecked(texto(h, QStringLiteral("CLIENTENACIONAL")) == QLatin1String("S"));
    edCodigoHnk->setText(texto(h, QStringLiteral("CODIGO_CLIENTE_OFICIAL_HNK")));

    const FilaDatos &s = m_perfil.Schweppes;
    edTipoReparto->setText(texto(s, QStringLiteral("TIPO_REPARTO_SSA")).trimmed());
    for (auto i = textosSchweppes.begin(); i != textosSchweppes.end(); ++i)
        i.value()->setText(texto(s, i.key()));
    const QString pago = texto(s, QStringLiteral("TIPO_PAGO_SSA")).trimmed();
    cbCredito->setChecked(pago == QLatin1String("CR"));
    cbContado->setChecked(pago == QLatin1String("CO"));
    if (pago != QLatin1String("CR") && pago != QLatin1String("CO")) {
        cbCredito->setChecked(false);
        cbContado->setChecked(false);
    }
    cbCondicionesFijas->setChecked(texto(s, QStringLiteral("CONDICIONES_FIJAS_SSA")) == QLatin1String("S"));
    cbActivosVenta->setChecked(texto(s, QStringLiteral("ACTIVOS_VENTA_SSA")) == QLatin1String("S"));
    const QString dias = texto(s, QStringLiteral("DIAS_VISITA_SSA"));
    for (int i = 0; i < diasVisita.size(); ++i)
        diasVisita.at(i)->setChecked(dias.mid(i, 1) == QLatin1String("S"));

    const FilaDatos &n = m_perfil.Nestle;
    cbNacionalNestle->setChecked(texto(n, QStringLiteral("CLIENTENACIONAL_CAMY")) == QLatin1String("S"));
    for (const char *c2 : {"FORMAPAGO_CLIENTENACIONA_CAMY", "FORMAPAGO_RESTOCLIENTES_CAMY", "FORMAPAGO_ALBARANOBSEQUIO_CAMY"})
        if (auto *e = findChild<QLabel *>(QLatin1String(c2)))
            e->setText(texto(n, QLatin1String(c2)));
}

void TFormMantenimientoDatosOperadores::recoger()
{
    FilaDatos &h = m_perfil.Heineken;
    const auto &preguntas = TablaDatosOperadores::Preguntas();
    for (int i = 0; i < preguntas.size(); ++i)
        h.insert(preguntas.at(i).Columna, TablaDatosOperadores::CodigoDeOpcion(preguntas.at(i), gruposHeineken.at(i)->checkedId()));
    const auto &casillas = TablaDatosOperadores::Casillas();
    for (int i = 0; i < casillas.size(); ++i)
        h.insert(casillas.at(i).Columna, casillasHeineken.at(i)->isChecked() ? QStringLiteral("X") : QStringLiteral(" "));
    // Empty sizes store 0, an empty position 1, an empty potential "A".
    h.insert(QStringLiteral("CAMPO14"), edM2Interior->text().toInt());
    h.insert(QStringLiteral("CAMPO15"), edM2Terraza->text().toInt());
    h.insert(QStringLiteral("CAMPO16"), edMlBarra->text().toInt());
    h.insert(QStringLiteral("CAMPO27"), edPosicion->text().isEmpty() ? 1 : edPosicion->text().toInt());
    h.insert(QStringLiteral("CAMPO28"), edPotencial->text().isEmpty() ? QStringLiteral("A") : edPotencial->text().toUpper());
    h.insert(QStringLiteral("DELEGACION"), edDelegacion->text().isEmpty() ? QVariant() : QVariant(edDelegacion->text()));
    h.insert(QStringLiteral("CLIENTENACIONAL"), cbNacionalHkn->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    h.insert(QStringLiteral("CODIGO_CLIENTE_OFICIAL_HNK"), edCodigoHnk->text().isEmpty() ? QVariant() : QVariant(edCodigoHnk->text()));

    FilaDatos &s = m_perfil.Schweppes;
    s.insert(QStringLiteral("TIPO_REPARTO_SSA"), edTipoReparto->text().isEmpty() ? QStringLiteral("D") : edTipoReparto->text());
    for (auto i = textosSchweppes.begin(); i != textosSchweppes.end(); ++i)
        s.insert(i.key(), i.value()->text().isEmpty() ? QVariant() : QVariant(i.value()->text()));
    s.insert(QStringLiteral("TIPO_PAGO_SSA"), cbCredito->isChecked() ? QStringLiteral("CR") : QStringLiteral("CO"));
    s.insert(QStringLiteral("CONDICIONES_FIJAS_SSA"), cbCondicionesFijas->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    s.insert(QStringLiteral("ACTIVOS_VENTA_SSA"), cbActivosVenta->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    QString dias;
    for (QCheckBox *d : diasVisita)
        dias += d->isChecked() ? QLatin1Char('S') : QLatin1Char(' ');
    s.insert(QStringLiteral("DIAS_VISITA_SSA"), dias);

    m_perfil.Nestle.insert(QStringLiteral("CLIENTENACIONAL_CAMY"), cbNacionalNestle->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

bool TFormMantenimientoDatosOperadores::Aceptar()
{
    if (m_perfil.IdCliente <= 0)
        return false;
    recoger();
    m_datos.Aceptar(m_perfil, m_idGrupo, m_idTipo, m_idRadial);
    // What is saved is no longer new.
    m_perfil.HeinekenNuevo = m_perfil.SchweppesNuevo = m_perfil.NestleNuevo = false;
    return true;
}

void TFormMantenimientoDatosOperadores::Cancelar()
{
    Inicializar(m_perfil.IdCliente);
}

void TFormMantenimientoDatosOperadores::Salir()
{
    if (m_perfil.IdCliente > 0) {
        recoger();
        m_datos.Cerrar(m_perfil);
    }
}

void TFormMantenimientoDatosOperadores::reject()
{
    if (!m_saliendo) {
        m_saliendo = true;
        Proteger([&] { Salir(); });
    }
    QDialog::reject();
}

void RegistrarFormMantenimientoDatosOperadores()
{
    // The selection window offers the lowest customer id of the whole
    // table; the window takes the first customer of the company group that
    // is not blocked instead.
    RegistroOperadores::RegistrarDatosAdicionales([](int) {
        Proteger([] {
            TDatos &d = ::Datos();
            TFormMantenimientoDatosOperadores w(d.sesion().BaseDatosTesela8, d.GrupoEmpresasActual(), QApplication::activeWindow());
            w.Inicializar(0);
            w.exec();
        });
    });
}
