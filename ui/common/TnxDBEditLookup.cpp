/*
 * An edit field for a code, looked up with the SQL it is given. Keys or the button open the search
 * window (AbrirBusqueda), leaving the field checks the typed code without a window
 * (validarAlSalir), and typing can complete it (autocompletar). The first two copy the row found
 * to m_resultado, set the text, write the bound field if it is being edited, and emit
 * OnConfirmarCambios while m_resultado is open. m_buscando, m_validando and m_filaElegida keep
 * these paths from running inside one another or repeating the check. Without SQL or a connected
 * database it behaves as a plain edit.
 */
#include "ui/common/TnxDBEditLookup.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/busqueda/TablasLookup.h"
#include "db/busqueda/ConsultaBusqueda.h"
#include "ui/common/MensajesControles.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

namespace M = MensajesControles;

namespace {
constexpr int kLongitudTextoResultado = 8190;

bool esTeclaFuncion(int k)
{
    return k >= Qt::Key_F1 && k <= Qt::Key_F12;
}
}

TnxDBEditLookup::TnxDBEditLookup(QWidget *padre) : QLineEdit(padre), m_resultado(QStringLiteral("RxResultado"))
{
    m_boton = new QToolButton(this);
    m_boton->setText(QStringLiteral("..."));
    m_boton->setCursor(Qt::ArrowCursor);
    // The button does not take the focus, so clicking it does not count as leaving the field and
    // does not start the check.
    m_boton->setFocusPolicy(Qt::NoFocus);
    m_boton->setAutoRaise(true);
    setWidthButton(16);
    connect(m_boton, &QToolButton::clicked, this, [this] {
        if (!operativo())
            return;
        AbrirBusqueda(ModoBusqueda::Codigo);
        emit OnButtonClick();
    });
}

TnxDBEditLookup::~TnxDBEditLookup() = default;

// ---------------------------------------------------------------- settings

void TnxDBEditLookup::setSQL(const QString &sql)
{
    // The SqlBusqueda is built just to see whether its constructor throws; if it does, the message
    // is shown and m_sql keeps its former value. An empty statement is accepted and leaves the
    // control without searches.
    try {
        if (!sql.trimmed().isEmpty())
            SqlBusqueda comprobada(sql);
        m_sql = sql;
    } catch (const std::exception &e) {
        CajaMensaje(M::kErrorSetSQL + TextoExcepcion(e));
    }
}

void TnxDBEditLookup::setParametrosSQL(const QHash<QString, QVariant> &valores)
{
    try {
        // Names are kept in upper case without the colon, so ":cliente" and "Cliente" are both
        // stored as "CLIENTE". Parameters set before and not given here keep their values.
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            QString n = it.key().toUpper();
            if (n.startsWith(QLatin1Char(':')))
                n.remove(0, 1);
            m_parametros.insert(n, it.value());
        }
    } catch (const std::exception &e) {
        CajaMensaje(M::kErrorSetParams + TextoExcepcion(e));
    }
}

bool TnxDBEditLookup::ParamByName(const QString &Nombre, const QVariant &Valor)
{
    QString n = Nombre.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    // Unlike setParametrosSQL, this refuses a name the statement does not use, so setSQL has to
    // come first.
    if (!SqlBusqueda::NombresParametros(m_sql).contains(n)) {
        CajaMensaje(M::kErrorParamByName + QStringLiteral("El parámetro %1 no existe en la consulta").arg(Nombre));
        return false;
    }
    m_parametros.insert(n, Valor);
    return true;
}

QVariant TnxDBEditLookup::ParamByName(const QString &Nombre) const
{
    QString n = Nombre.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    return m_parametros.value(n);
}

void TnxDBEditLookup::setFormatoCampos(const QStringList &lineas)
{
    try {
        // The columns are gathered aside, so a line that cannot be read leaves the former layout
        // whole.
        QList<ColumnaFormato> cols;
        for (const QString &l : lineas)
            if (!l.trimmed().isEmpty())
                cols << ColumnaFormato::Leer(l);
        m_columnas = cols;
    } catch (const std::exception &e) {
        CajaMensaje(M::kErrorSetFormatoCampos + TextoExcepcion(e));
    }
}

void TnxDBEditLookup::setOrigenFormatoCampos(const QStringList &lineas)
{
    m_origenes = lineas;
}

void TnxDBEditLookup::setEtiquetas(QLabel *Etiqueta, QLabel *Etiqueta1, QLabel *Etiqueta2)
{
    m_etiquetas[0] = Etiqueta;
    m_etiquetas[1] = Etiqueta1;
    m_etiquetas[2] = Etiqueta2;
}

void TnxDBEditLookup::setDataSource(TnxConjuntoDatos *datos, const QString &DataField)
{
    // The former data set is disconnected first; otherwise its changes would go on refreshing this
    // field.
    if (m_origen)
        disconnect(m_origen, nullptr, this, nullptr);
    m_origen = datos;
    m_campo = DataField;
    if (datos) {
        for (auto senal : {&TnxConjuntoDatos::reiniciado, &TnxConjuntoDatos::estadoCambiado})
            connect(datos, senal, this, &TnxDBEditLookup::refrescarDesdeCampo);
        connect(datos, &TnxConjuntoDatos::filaActualCambiada, this, &TnxDBEditLookup::refrescarDesdeCampo);
        connect(datos, &TnxConjuntoDatos::filaCambiada, this, &TnxDBEditLookup::refrescarDesdeCampo);
    }
    refrescarDesdeCampo();
}

void TnxDBEditLookup::refrescarDesdeCampo()
{
    // The text is left alone while the user types in a row being edited, and during the check,
    // when writing the field may itself send these signals. Otherwise the stored value would
    // replace what was typed.
    if (!m_origen || m_validando || (hasFocus() && m_origen->Editando()))
        return;
    // With no open data set, current row or valid field there is no value to show, so the text is
    // emptied.
    if (!m_origen->Activo() || m_origen->FilaActual() < 0 || !m_origen->EsCampoValido(m_campo))
        setText(QString());
    else
        setText(m_origen->Valor(m_campo).toString());
}

void TnxDBEditLookup::setVisibleButton(bool v)
{
    m_boton->setVisible(v);
    colocarBoton();
}

void TnxDBEditLookup::setWidthButton(int ancho)
{
    m_boton->setFixedWidth(ancho);
    colocarBoton();
}

void TnxDBEditLookup::colocarBoton()
{
    const int ancho = m_boton->isVisibleTo(this) || !isVisible() ? m_boton->width() : 0;
    // The right margin keeps a long code from running under the button: 16 pixels with the width
    // set in the constructor, 0 when the button is hidden. The button is placed from the right
    // edge, which is why resizeEvent comes here too.
    setTextMargins(0, 0, m_boton->isHidden() ? 0 : ancho, 0);
    m_boton->setGeometry(width() - m_boton->width() - 1, 1, m_boton->width(), height() - 2);
}

void TnxDBEditLookup::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    colocarBoton();
}

bool TnxDBEditLookup::operativo() const
{
    // Without a connection of its own the control uses the session's.
    const FbConexion &c = m_conexion ? *m_conexion : DatosSesion().BaseDatosTesela8;
    return c.conectada() && !m_sql.trimmed().isEmpty();
}

// ---------------------------------------------------------------- result

void TnxDBEditLookup::copiarFila(TnxConjuntoDatos &d, int fila)
{
    // The fields are defined again from d on each copy, so m_resultado follows a changed
    // statement. It ends open with a single row.
    m_resultado.Cerrar();
    m_resultado.QuitarCampos();
    for (int i = 0; i < d.NumCampos(); ++i)
        m_resultado.DefinirCampo(d.NombreCampo(i), d.Tipo(i));
    m_resultado.Abrir();
    m_resultado.Append();
    for (int i = 0; i < d.NumCampos(); ++i) {
        QVariant v = d.Valor(fila, i);
        // Texts over 8190 characters are cut to that length; other types are copied whole.
        if (d.Tipo(i) == TipoCampo::Texto && v.typeId() == QMetaType::QString && v.toString().size() > kLongitudTextoResultado)
            v = v.toString().left(kLongitudTextoResultado);
        m_resultado.SetValor(i, v);
    }
    m_resultado.Post();
}

bool TnxDBEditLookup::campoEscribible() const
{
    if (!m_origen)
        return false;
    const int c = m_origen->IndiceCampo(m_campo);
    return c >= 0 && !m_origen->SoloLectura(c);
}

void TnxDBEditLookup::escribirCampo()
{
    // An empty text is stored as a null value, not as an empty string. Outside an edit, or on a
    // read-only field, nothing is written.
    if (m_origen && m_origen->Editando() && campoEscribible())
        m_origen->SetValor(m_campo, text().isEmpty() ? QVariant() : QVariant(text()));
}

// Opens q on the codes that fit the pattern. Completing needs just the first row (soloPrimera);
// the check compares the rows one by one and asks for all of them.
void TnxDBEditLookup::abrirPorCodigo(ConsultaBusqueda &q, const QString &patron, bool soloPrimera) const
{
    SqlBusqueda::Peticion p;
    p.opciones = m_opciones;
    p.conTexto = true;
    p.modo = ModoBusqueda::Codigo;
    p.soloPrimera = soloPrimera;
    q.Preparar(SqlBusqueda(m_sql).Consulta(p), m_parametros, patron, ValorGrupoEmpresas);
    q.Abrir();
}

// Opens the query by pattern and looks for the row whose first column equals the text, trimmed and
// ignoring case, so "ab " finds "AB". With Primero or Ultimo the text is first replaced by the
// code of the first or last row, which the same comparison then finds. Without a match the edit
// and m_resultado stay as they were and it returns false.
bool TnxDBEditLookup::CargarDataSetResultadoSinVentana(const QString &TextoBusqueda, bool Ejecutar_ConfirmarCambios,
                                                       bool Primero, bool Ultimo)
{
    QString texto = TextoBusqueda;
    // A double quote that once could break the statement is still taken out.
    const qsizetype comilla = texto.indexOf(QLatin1Char('"'));
    if (comilla >= 0)
        texto.remove(comilla, 1);
    bool hallado = false;
    try {
        ConsultaBusqueda q(QStringLiteral("qLookup"), m_conexion);
        abrirPorCodigo(q, SqlBusqueda::PatronValidacion(texto, Primero || Ultimo), false);
        // The query reads a block at a time: the last code is past them all.
        if (Ultimo)
            q.LeerMas(-1);
        if ((Primero || Ultimo) && q.NumFilas() > 0)
            texto = q.Valor(Primero ? 0 : q.NumFilas() - 1, 0).toString();
        int fila = -1;
        // The loop stops at the first match, so of repeated codes the earliest row is taken.
        for (int f = 0; f < q.NumFilas() && fila < 0; ++f)
            if (QString::compare(q.Valor(f, 0).toString().trimmed(), texto.trimmed(), Qt::CaseInsensitive) == 0)
                fila = f;
        if (fila >= 0) {
            hallado = true;
            copiarFila(q, fila);
            setText(q.Valor(fila, 0).toString());
            escribirCampo();
            // Listeners can read the row in m_resultado during the signal, and it is closed
            // afterwards. When the flag is false it stays open, and closing it is left to the
            // caller, as validarAlSalir does.
            if (Ejecutar_ConfirmarCambios) {
                emit OnConfirmarCambios();
                m_resultado.Cerrar();
            }
        }
        q.Cerrar();
    } catch (const AbortoSilencioso &) {
    } catch (const std::exception &e) {
        CajaMensaje(M::kErrorSinVentana + objectName() + QStringLiteral("\r\n") + TextoExcepcion(e));
    }
    return hallado;
}

ConfiguracionScan TnxDBEditLookup::ConfiguracionVentana(ModoBusqueda modo) const
{
    ConfiguracionScan c;
    c.Sql = m_sql;
    c.Parametros = m_parametros;
    c.Conexion = m_conexion;
    c.Columnas = m_columnas;
    if (c.Columnas.isEmpty()) {
        // Without a layout: the code and the name, by the names the query
        // gives them.
        const QStringList cols = SqlBusqueda::Columnas(SqlBusqueda(m_sql).Seleccion());
        const int anchos[2] = {10, 40};
        // At most two columns are made, fewer if the query has just one.
        for (int i = 0; i < 2 && i < cols.size(); ++i) {
            QString n = cols.at(i);
            const QString expr = SqlBusqueda::SinAlias(n);
            // If SinAlias changes nothing there is no alias and the part after the last dot is the
            // name: "C.CODIGO" gives "CODIGO". Otherwise the last word is the alias: "C.NOMBRE AS
            // Cliente" gives "Cliente", stored in upper case as the field and as written for the
            // third member.
            n = n == expr ? expr.section(QLatin1Char('.'), -1) : n.section(QRegularExpression(QStringLiteral("\\s+")), -1);
            c.Columnas << ColumnaFormato{n.toUpper(), anchos[i], n};
        }
    }
    c.Origenes = m_origenes;
    c.Caption = Caption_Ventana;
    c.Opciones = m_opciones;
    c.ValorGrupoEmpresas = ValorGrupoEmpresas;
    c.CaracteresIgnorar = Caracteres_Ignorar_Busqueda_F2;
    c.Grande = Ventana_Scan_Grande;
    c.FuncionamientoGrande = Funcionamiento_Grande;
    c.ControlEnRejilla = Control_En_Rejilla;
    c.ContarRegistros = Contar_Registros_Seleccion;
    c.Texto = text();
    c.Modo = modo;
    c.Auxiliares = DatosAuxiliares;
    return c;
}

bool TnxDBEditLookup::AbrirBusqueda(ModoBusqueda modo)
{
    // Refuses a second search while one is open. The same flag tells focusOutEvent that losing the
    // focus to the search window is not leaving the field.
    if (m_buscando)
        return false;
    m_buscando = true;
    bool elegido = false;
    Proteger([&] {
        try {
            TnxScan v(ConfiguracionVentana(modo), window());
            // Connected before Iniciar so that no F6 is missed. Capturing v by reference is valid
            // because v outlives the connection.
            connect(&v, &TnxScan::F6, this, [this, &v](const QString &t, const QVariant &c) { emit OnF6(&v, t, c); });
            v.Iniciar();
            if (v.exec() != QDialog::Accepted)
                return;
            TnxConjuntoDatos &d = v.Datos();
            if (d.FilaActual() < 0)
                return;
            // The window and its data end with this block, so the row is copied now for the
            // listeners called after it.
            copiarFila(d, d.FilaActual());
            setText(d.Valor(d.FilaActual(), 0).toString());
            escribirCampo();
            // A row picked from the window needs no check on leaving; focusInEvent clears the mark
            // at the next real entry.
            m_filaElegida = true;
            // AbortoSilencioso and FbError are passed on to Proteger, while other exceptions get
            // their message here. Their handlers stay ahead of the general one, which would catch
            // whichever of them derive from std::exception.
            elegido = true;
        } catch (const AbortoSilencioso &) {
            throw;
        } catch (const FbError &) {
            throw;
        } catch (const std::exception &e) {
            CajaMensaje(M::kErrorScan + M::kErrorScanNoBD + TextoExcepcion(e));
        }
    });
    m_buscando = false;
    // The signal goes out once the window is gone and m_buscando is false, so a listener can start
    // another search on this field.
    if (elegido) {
        Proteger([&] { emit OnConfirmarCambios(); });
        m_resultado.Cerrar();
    }
    return elegido;
}

// ---------------------------------------------------------------- keys and focus

void TnxDBEditLookup::keyPressEvent(QKeyEvent *e)
{
    if (!operativo()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const int k = e->key();
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Moving on makes the field lose the focus, and that runs the check of the code.
        focusNextChild();
        return;
    case Qt::Key_F2:
        AbrirBusqueda(ModoBusqueda::Codigo);
        return;
    case Qt::Key_F4:
        AbrirBusqueda(ModoBusqueda::Nombre);
        return;
    case Qt::Key_F5:
        AbrirBusqueda(ModoBusqueda::Scan);
        return;
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Inside a grid the key belongs to the grid; in a window, Up and
        // Down move between fields and Escape goes to the window.
        QWidget *p = parentWidget();
        // Item views place their editors in the viewport, so the view is the parent's parent.
        auto *vista = p ? qobject_cast<QAbstractItemView *>(p->parentWidget()) : nullptr;
        if (vista) {
            // The view takes the focus before it gets a copy of the key, so this field has been
            // left by the time the view acts on it.
            vista->setFocus();
            QKeyEvent copia(e->type(), k, e->modifiers(), e->text());
            QCoreApplication::sendEvent(vista, &copia);
            return;
        }
        if (k == Qt::Key_Up)
            focusPreviousChild();
        else if (k == Qt::Key_Down)
            focusNextChild();
        else
            e->ignore();
        return;
    }
    default:
        break;
    }
    const QString antes = text();
    QLineEdit::keyPressEvent(e);
    // Completing is tried just after a key that brought text and changed the content.
    if (!AutoScan || esTeclaFuncion(k) || text() == antes || e->text().isEmpty())
        return;
    // After a deletion, completing would put back the characters just removed.
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete || e->text() == QLatin1String("."))
        return;
    autocompletar();
}

void TnxDBEditLookup::autocompletar()
{
    // Works from the text left of the cursor. If "12" has been typed and the first code is "1204",
    // the text becomes "1204" with "04" selected, so the next key replaces the proposal. Letters
    // already typed keep their case.
    const QString prefijo = text().left(cursorPosition());
    if (prefijo.isEmpty() || hasSelectedText())
        return;
    try {
        ConsultaBusqueda q(QStringLiteral("qAutoScan"), m_conexion);
        abrirPorCodigo(q, SqlBusqueda::PatronValidacion(prefijo, true), true);
        if (q.NumFilas() == 0)
            return;
        const QString codigo = q.Valor(0, 0).toString();
        // There is nothing to add unless the code is longer than the prefix and begins with it.
        if (codigo.size() <= prefijo.size() || !codigo.startsWith(prefijo, Qt::CaseInsensitive))
            return;
        setText(prefijo + codigo.mid(prefijo.size()));
        setSelection(int(prefijo.size()), int(codigo.size() - prefijo.size()));
    } catch (const std::exception &) {
        // Completing is a help while typing; the code is checked on leaving.
    }
}

void TnxDBEditLookup::resaltarEtiquetas(bool si)
{
    for (const QPointer<QLabel> &l : m_etiquetas) {
        // The labels are held by QPointer, so one that has been destroyed reads as null and is
        // skipped.
        if (!l)
            continue;
        QFont f = l->font();
        f.setBold(si);
        l->setFont(f);
        QPalette p = l->palette();
        // On leaving, the label takes the text colour of this field's parent; a colour of its own
        // is not remembered.
        p.setColor(QPalette::WindowText, si ? QColor(Qt::red) : parentWidget()->palette().color(QPalette::WindowText));
        l->setPalette(p);
    }
}

void TnxDBEditLookup::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Coming back from another window or a popup is no new entry, so m_filaElegida is kept and a
    // picked row is not checked again.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    m_filaElegida = false;
    resaltarEtiquetas(true);
}

void TnxDBEditLookup::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Another window (a message, the search window) taking the focus is no
    // leaving of the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason || m_buscando)
        return;
    resaltarEtiquetas(false);
    validarAlSalir();
}

void TnxDBEditLookup::validarAlSalir()
{
    // m_validando stops a second check if a message or a listener moves the focus during the first
    // one.
    if (m_validando || m_filaElegida || text().isEmpty() || !operativo())
        return;
    m_validando = true;
    try {
        // The signal is not asked for here, because it is emitted below, after the field has been
        // written.
        const bool hallado = CargarDataSetResultadoSinVentana(text(), false, false, false);
        // An unmatched code is stored as typed: the window checks it.
        if (m_origen && m_origen->Editando() && campoEscribible())
            escribirCampo();
        // With a bound data set the change is confirmed just when the field can be written; an
        // unbound control confirms on any match.
        if (hallado && (!m_origen || campoEscribible()))
            emit OnConfirmarCambios();
    } catch (const AbortoSilencioso &) {
    } catch (const std::exception &e) {
        CajaMensaje(M::kErrorConfirmarCambios + TextoExcepcion(e));
    }
    // Placed after the handlers so that m_resultado is closed and the mark cleared after a caught
    // exception as well.
    m_resultado.Cerrar();
    m_validando = false;
}

// ---------------------------------------------------------------- shared routines

void AsignarEmpresaLookups(QWidget *ventana)
{
    if (!ventana)
        return;
    // findChildren goes down through nested widgets, so lookups inside panels and tabs are
    // reached. The options decide between group and company, so ConfigurarLookup has to run before
    // this; lookups created later are not touched.
    for (TnxDBEditLookup *e : ventana->findChildren<TnxDBEditLookup *>())
        e->ValorGrupoEmpresas = e->Opciones().testFlag(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas)
            ? Datos().GrupoEmpresasActual()
            : Datos().EmpresaActual();
}

void ConfigurarLookup(TnxDBEditLookup &e, TablaLookup tabla)
{
    // setSQL and setFormatoCampos show a message for the standard exceptions they catch, so one
    // bad setting does not stop the ones after it.
    const DefinicionLookup &d = DefinicionTablaLookup(tabla);
    e.setSQL(d.sql);
    e.setFormatoCampos(d.formatoCampos);
    e.setOpcionesBusqueda(d.opciones);
    e.Caption_Ventana = d.titulo;
}
