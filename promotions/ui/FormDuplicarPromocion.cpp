/*
 * Offers the current promotion's data for changing and has TMantenimientoPromociones create a copy
 * from it. The constructor reads the source row once into members and fields, so the copy doesn't
 * depend on where the dataset stands later. What the user can change comes from the fields when
 * Duplicar runs, except the campaign and the customer, whose ids are held in m_campania and
 * m_cliente and follow the lookups. The type, quantities, group and month pass through as they
 * were read.
 */
#include "promotions/ui/FormDuplicarPromocion.h"
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "db/ErroresBD.h"
#include "db/TnxIBDataSet.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace MensajesPromociones;

// Loads the source promotion before building the fields, since their first values come from it.
TFormDuplicarPromocion::TFormDuplicarPromocion(TMantenimientoPromociones &man, QWidget *padre) : QDialog(padre), m_man(man)
{
    const TnxIBDataSet &p = m_man.Promociones().tPromociones;
    // Reads a column of the current row, or gives an invalid QVariant when there is none. That
    // turns into 0 or an empty text below, so without a row m_original is 0 and Duplicar refuses
    // to go on.
    auto v = [&](const char *c) { return p.FilaActual() >= 0 ? p.Valor(QString::fromLatin1(c)) : QVariant(); };
    m_original = v("IDPROMOCIONES").toInt();
    m_campania = v("CAMPANIA").toInt();
    m_cliente = v("CLIENTE");
    m_tipo = v("PROMOCION_TIPO").toString();
    m_cantidadPromocion = v("CANTIDAD_ARTICULO_PROMO").toDouble();
    m_cantidadRegalo = v("CANTIDAD_ARTICULO_REGALO").toDouble();
    m_grupo = v("GRUPO_PROMOCION");
    m_mes = v("ID_PROMOCIONES_MESES");
    setWindowTitle(TituloDuplicarPromocion + v("CODIGO").toString() + QStringLiteral(" / ") + v("NOMBRE").toString());

    auto *principal = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    // A longer code is cut to its first four characters: "PROMO" is offered as "PROM". The user
    // may change it before duplicating.
    edCodigo = new QLineEdit(v("CODIGO").toString().left(4), this);
    // The valuation listings carry the promotion's code in four characters.
    edCodigo->setMaxLength(4);
    edNombre = new QLineEdit(v("NOMBRE").toString(), this);
    edNombre->setMaxLength(50);
    edCampania = new TnxDBEditLookup(this);
    ConfigurarLookupPromociones(*edCampania, LookupPromociones::Campanias);
    edCampania->setText(v("CODIGOCAMPANIA").toString());
    edDesde = CampoFecha(this);
    edHasta = CampoFecha(this);
    // Only the day is taken from the stored date and time. If the column is empty the date is
    // invalid, and QDateEdit ignores it and keeps the value CampoFecha gave it.
    edDesde->setDate(v("FECHA_INICIO").toDateTime().date());
    edHasta->setDate(v("FECHA_FIN").toDateTime().date());
    edCliente = new TnxDBEditLookup(this);
    ConfigurarLookup(*edCliente, TablaLookup::Clientes);
    edCliente->setText(v("CODIGOCLIENTE").toString());
    chkActiva = new QCheckBox(QStringLiteral("Promoción en vigor (activa)"), this);
    // Ticked only for exactly 1; a null reads as 0 and leaves it clear.
    chkActiva->setChecked(v("PROMOCION_ACTIVA_SN").toInt() == 1);
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Nombre"), edNombre);
    f->addRow(QStringLiteral("Campaña"), edCampania);
    f->addRow(QStringLiteral("Desde"), edDesde);
    f->addRow(QStringLiteral("Hasta"), edHasta);
    f->addRow(QStringLiteral("Cliente"), edCliente);
    f->addRow(chkActiva);
    principal->addLayout(f);
    principal->addLayout(BarraNavegador(this, {{QStringLiteral("&Duplicar otra vez"), [this] { DuplicarOtraVez(); }},
                                               {QStringLiteral("Confirmar"), [this] { Confirmar(); }},
                                               {QStringLiteral("&Salir"), [this] { reject(); }}}));
    // The lookups show codes, while the copy needs ids, so each confirmed choice replaces the id
    // read from the source promotion. If the user touches neither lookup, the copy keeps the
    // source's campaign and customer.
    connect(edCampania, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { m_campania = edCampania->Resultado().Valor(QStringLiteral("IDCAMPANIAS")).toInt(); });
    connect(edCliente, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { m_cliente = edCliente->Resultado().Valor(QStringLiteral("IDCLIENTES")); });
    // Emptying the customer makes the copy generic.
    connect(edCliente, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            m_cliente = QVariant();
    });
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
}

// Returns true when a copy was created. The code and the name must hold more than blanks and there
// must be a source promotion; otherwise nothing is called and the answer is false.
bool TFormDuplicarPromocion::Duplicar()
{
    const QString codigo = edCodigo->text().trimmed(), nombre = edNombre->text().trimmed();
    if (codigo.isEmpty() || nombre.isEmpty() || m_original == 0)
        return false;
    // Both dates go with the time 00:00, so a source that started at 15:30 gives a copy starting
    // at midnight of that day. The source's id goes along with the new header values, so the
    // manager knows which promotion is being copied.
    const int id = m_man.Duplicar_Promocion(m_original, m_campania, chkActiva->isChecked() ? 1 : 0, codigo, nombre, m_cliente,
                                            QDateTime(edDesde->date(), QTime(0, 0)), QDateTime(edHasta->date(), QTime(0, 0)),
                                            m_tipo, m_cantidadPromocion, m_cantidadRegalo, m_grupo, m_mes);
    // An id of 0 means no copy was made. m_ultima then keeps the id of the last copy that did
    // succeed.
    if (id != 0)
        m_ultima = id;
    return id != 0;
}

void TFormDuplicarPromocion::Confirmar()
{
    Duplicar();
    accept();
}
