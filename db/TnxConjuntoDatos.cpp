/*
 * Keeps a result in memory by columns, with one current row and a buffer that holds its values
 * while it is edited. A load runs from empezarCarga, through the subclass filling the columns, to
 * terminarCarga; Cerrar empties it again. Edit, Insert and Append fill m_buffer, SetValor converts
 * values into it, and Post hands it to grabarFila before copying it to the columns. The virtual
 * hooks let a subclass add its store and its commits at fixed points of that path. Signals go out
 * around changes of rows, so the order of state changes and emits matters throughout.
 */
#include "db/TnxConjuntoDatos.h"
#include "core/Excepciones.h"
#include "core/TextoLatin1.h"
#include "db/Formatos.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace {
const QString kNoEditable = QStringLiteral("El conjunto de datos %1 no se puede modificar");
const QString kSinRegistro = QStringLiteral("No hay ningún registro seleccionado");
const QString kNoEnEdicion = QStringLiteral("El registro no se está editando");
const QString kCampoNoExiste = QStringLiteral("El campo %1 no existe en %2");
const QString kCampoSoloLectura = QStringLiteral("El campo %1 no se puede modificar");
// Both markers are filled by one arg(a, b) call, so a typed value such as "%2" is not itself taken
// for a marker.
const QString kValorNoValido = QStringLiteral("El valor \"%1\" no es válido para el campo %2");
const QString kInactivo = QStringLiteral("El conjunto de datos %1 no está abierto");

bool leerNumero(const QString &texto, double *r)
{
    return Formatos::LeerNumero(texto, r);
}
}

TnxConjuntoDatos::TnxConjuntoDatos(const QString &nombre, QObject *padre) : QObject(padre), m_nombre(nombre)
{
}

TnxConjuntoDatos::~TnxConjuntoDatos() = default;

int TnxConjuntoDatos::IndiceCampo(const QString &nombre) const
{
    // Case is ignored, and when two fields share a name the first one wins.
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList TnxConjuntoDatos::NombresCampos() const
{
    QStringList r;
    for (const CampoDatos &c : m_campos)
        r << c.nombre;
    return r;
}

bool TnxConjuntoDatos::SoloLectura(int campo) const
{
    // The index must be valid, because at() throws otherwise. The descriptor counts too: a
    // negative access level blocks SetValor even on a field whose own flag is false.
    if (m_campos.at(size_t(campo)).soloLectura)
        return true;
    const TnxCampo *d = m_nxCampos.campo(campo);
    return d && d->AccesoVisualizacion < 0;
}

void TnxConjuntoDatos::setSoloLectura(const QString &campo, bool s)
{
    // Stored even when no such field is loaded yet; empezarCarga applies it to the next field
    // list. A field already loaded changes at once below.
    m_soloLectura.insert(campo.toUpper(), s);
    const int i = IndiceCampo(campo);
    if (i >= 0)
        m_campos[size_t(i)].soloLectura = s;
}

void TnxConjuntoDatos::setCasilla(const QString &campo, bool c)
{
    // A stored false matters as much as a true: it switches off the check box that empezarCarga
    // would choose by type and name.
    m_casillas.insert(campo.toUpper(), c);
    const int i = IndiceCampo(campo);
    if (i >= 0)
        m_campos[size_t(i)].casilla = c;
}

// ---------------------------------------------------------------- loading

void TnxConjuntoDatos::empezarCarga(const std::vector<CampoDatos> &campos)
{
    // Goes out before anything changes. The matching reiniciado comes from terminarCarga, so a
    // load has to end with that call for listeners to see both halves.
    emit antesDeReiniciar();
    m_campos = campos;
    for (CampoDatos &c : m_campos) {
        const QString n = c.nombre.toUpper();
        // The guess applies only to fields the subclass did not mark. An Entero16 called ACTIVO_SN
        // becomes a check box; an Entero32 of the same name does not.
        if (!c.casilla)
            c.casilla = c.tipo == TipoCampo::Logico
                || (c.tipo == TipoCampo::Entero16 && n.endsWith(QLatin1String("_SN")));
        // The choices kept by name come last and so win over the guess; without an entry, value()
        // returns what the field already had.
        c.casilla = m_casillas.value(n, c.casilla);
        c.soloLectura = m_soloLectura.value(n, c.soloLectura);
    }
    m_cols.clear();
    // One column per field in the same order, so one index serves m_campos, m_cols and later
    // m_buffer.
    m_cols.reserve(m_campos.size());
    for (const CampoDatos &c : m_campos)
        m_cols.emplace_back(c.tipo);
    m_filas = 0;
    m_actual = -1;
    m_buffer.clear();
    m_tocado.clear();
    // Needs the new m_campos, from which it takes names and positions.
    crearDescriptores();
}

void TnxConjuntoDatos::crearDescriptores()
{
    const QStringList nombres = NombresCampos();
    // The same names in the same order keep the old descriptors, so what SetnxCampo set survives a
    // reopen. Any difference in the list rebuilds them all and drops those settings.
    if (!m_nxCampos.isEmpty() && nombres == m_camposDescriptores)
        return;
    m_nxCampos.clear();
    for (int i = 0; i < NumCampos(); ++i) {
        TnxCampo c;
        c.Field = i;
        c.NombreCampo = m_campos[size_t(i)].nombre;
        // The access key is the dataset and field names joined in upper case: tBonificaciones with
        // Cantidad asks for TBONIFICACIONESCANTIDAD.
        c.AccesoVisualizacion = NivelAcceso(m_nombre.toUpper() + c.NombreCampo.toUpper());
        m_nxCampos.append(c);
    }
    m_camposDescriptores = nombres;
}

void TnxConjuntoDatos::terminarCarga()
{
    // The first column alone gives the row count, so a subclass must add a value to every column
    // for each row, nulls included.
    m_filas = m_cols.empty() ? 0 : int(m_cols.front().size());
    m_actual = m_filas > 0 ? 0 : -1;
    // With rows, the first is current and only Bof is true; with none, both flags are true and a
    // loop on Eof ends at once.
    m_eof = m_filas == 0;
    m_bof = true;
    // Set before the signals, so that a listener already finds the dataset active.
    m_estado = Estado::Consulta;
    emit reiniciado();
    emit filaActualCambiada(m_actual);
    emit estadoCambiado();
}

void TnxConjuntoDatos::vaciar()
{
    emit antesDeReiniciar();
    for (ColumnaDatos &c : m_cols)
        c.limpiar();
    // The fields and descriptors stay: NumCampos still answers after closing, and
    // crearDescriptores can reuse its list on the next open. Only the rows and their columns go.
    m_cols.clear();
    m_filas = 0;
    m_actual = -1;
    m_eof = m_bof = true;
    m_buffer.clear();
    m_tocado.clear();
    m_estado = Estado::Inactivo;
    emit reiniciado();
    emit estadoCambiado();
}

void TnxConjuntoDatos::Cerrar()
{
    // Dropped while the columns still exist, since cancelling an insert has to take its row out of
    // them.
    if (Editando())
        Cancel();
    vaciar();
}

qint64 TnxConjuntoDatos::BytesValores() const
{
    qint64 b = 0;
    for (const ColumnaDatos &c : m_cols)
        b += c.bytes();
    return b;
}

// ---------------------------------------------------------------- values

QVariant TnxConjuntoDatos::Valor(int fila, int campo) const
{
    // The columns keep the stored value until aplicarBuffer, so the row being edited is read from
    // the buffer and the other rows from the columns.
    if (fila == m_actual && (m_estado == Estado::Edicion || m_estado == Estado::Insercion))
        return m_buffer.at(size_t(campo));
    return m_cols.at(size_t(campo)).valor(fila);
}

QVariant TnxConjuntoDatos::Valor(const QString &campo) const
{
    const int c = IndiceCampo(campo);
    if (c < 0)
        throw ErrorCubalia(kCampoNoExiste.arg(campo, m_nombre));
    // A wrong name throws even when there are no rows; a valid name without a current row gives
    // null.
    if (m_actual < 0)
        return QVariant();
    return Valor(m_actual, c);
}

bool TnxConjuntoDatos::EsNulo(int fila, int campo) const
{
    if (fila == m_actual && Editando())
        return m_buffer.at(size_t(campo)).isNull();
    return m_cols.at(size_t(campo)).esNulo(fila);
}

double TnxConjuntoDatos::Doble(int fila, int campo) const
{
    // A null in the buffer converts to 0.
    if (fila == m_actual && Editando())
        return m_buffer.at(size_t(campo)).toDouble();
    return m_cols.at(size_t(campo)).doble(fila);
}

QVariant TnxConjuntoDatos::ValorGuardado(int campo) const
{
    // Passes over the buffer on purpose: with 5 stored and 8 typed, Valor gives 8 and this gives
    // 5. Writers need the old value to find changes and to build the key condition.
    if (m_actual < 0 || m_actual >= m_filas)
        return QVariant();
    return m_cols.at(size_t(campo)).valor(m_actual);
}

void TnxConjuntoDatos::SetValor(const QString &campo, const QVariant &v)
{
    const int c = IndiceCampo(campo);
    if (c < 0)
        throw ErrorCubalia(kCampoNoExiste.arg(campo, m_nombre));
    SetValor(c, v);
}

void TnxConjuntoDatos::SetValor(int campo, const QVariant &v)
{
    if (!Editando())
        throw ErrorCubalia(kNoEnEdicion);
    const CampoDatos &cd = m_campos.at(size_t(campo));
    if (SoloLectura(campo))
        throw ErrorCubalia(kCampoSoloLectura.arg(cd.nombre));
    QVariant x;
    // Blank text clears any field that is not text: "  " becomes null in an Entero32 but stays "
    // " in a Texto.
    const bool vacio = v.isNull() || !v.isValid()
        || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty() && cd.tipo != TipoCampo::Texto);
    if (!vacio) {
        bool ok = true;
        switch (cd.tipo) {
        case TipoCampo::Texto:
            x = v.toString();
            TextoLatin1::codificar(x.toString());   // refused here, before anything is written
            break;
        case TipoCampo::Entero16:
        case TipoCampo::Entero32:
        case TipoCampo::Entero64:
        case TipoCampo::Doble: {
            double d = 0;
            if (v.typeId() == QMetaType::QString)
                ok = leerNumero(v.toString(), &d);
            else if (v.typeId() == QMetaType::Bool)
                d = v.toBool() ? 1 : 0;
            else
                d = v.toDouble(&ok);
            // Leaves x invalid, which the check after the switch turns into the exception.
            if (!ok || !std::isfinite(d))
                break;
            // Integer fields round halves away from zero: 2.5 is kept as 3 and -2.5 as -3.
            if (cd.tipo == TipoCampo::Doble)
                x = d;
            else if (cd.tipo == TipoCampo::Entero64)
                x = qlonglong(std::llround(d));
            else
                x = int(std::llround(d));
            break;
        }
        case TipoCampo::Logico: x = v.toBool(); break;
        case TipoCampo::FechaHora: {
            // A date without a time takes the start of its day.
            const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            ok = dt.isValid();
            x = dt;
            break;
        }
        case TipoCampo::Hora: {
            // From a date with time only the time of day is kept.
            const QTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
            ok = t.isValid();
            x = t;
            break;
        }
        case TipoCampo::Binario: x = v; break;
        }
        // The buffer has not been touched yet, so a refused value leaves the row as it was.
        if (!ok || (!x.isValid() && cd.tipo != TipoCampo::Binario))
            throw ErrorCubalia(kValorNoValido.arg(v.toString(), cd.nombre));
    }
    // For an empty input x is still an invalid QVariant, which is how null is kept.
    m_buffer[size_t(campo)] = x;
    // Marked even when the value equals the old one, so a subclass can tell a field that was set
    // from one left alone.
    m_tocado[size_t(campo)] = true;
    // Before the signal, so that listeners read the rounded amount.
    redondearMoneda(campo);
    emit filaCambiada(m_actual);
}

// Money shown by its descriptor is kept at the decimals it shows: what the
// user sees is what is stored.
void TnxConjuntoDatos::redondearMoneda(int campo)
{
    const TnxCampo *d = m_nxCampos.campo(campo);
    // Applies only where the descriptor really formats the cell and the user may change it; raw or
    // read-only amounts keep all their decimals.
    if (!d || d->Tipo != TipoVisualizacion::Moneda || !d->GetText || SoloLectura(campo))
        return;
    QVariant &v = m_buffer[size_t(campo)];
    if (v.isNull() || !EsNumerico(m_campos[size_t(campo)].tipo))
        return;
    const double x = v.toDouble();
    const double r = RedondearDecimales(d->Decimales, x);
    // Only a real change marks the field. When Edit calls this, a stored amount with extra
    // decimals is marked and so reaches the next Post, even if the user types nothing.
    if (r != x) {
        // An integer field gets an integer back, so the type of its value does not turn into
        // double.
        v = m_campos[size_t(campo)].tipo == TipoCampo::Doble ? QVariant(r) : QVariant(qlonglong(r));
        m_tocado[size_t(campo)] = true;
    }
}

// ---------------------------------------------------------------- moving

void TnxConjuntoDatos::moverA(int fila)
{
    // The row and the flags are in place before the signal and the callback, which may both read
    // the new current row.
    m_actual = fila;
    m_eof = m_bof = false;
    emit filaActualCambiada(fila);
    if (DespuesDeMoverse)
        DespuesDeMoverse(*this);
}

bool TnxConjuntoDatos::IrA(int fila)
{
    if (!Activo())
        throw ErrorCubalia(kInactivo.arg(m_nombre));
    // Off either end the current row stays, a pending edit is not posted and only the flag tells:
    // with 3 rows, IrA(3) sets Eof and returns false.
    if (fila < 0 || fila >= m_filas) {
        if (fila < 0)
            m_bof = true;
        else
            m_eof = true;
        return false;
    }
    // Going to the row already current clears the flags but leaves a pending edit open.
    if (fila == m_actual) {
        m_eof = m_bof = false;
        return true;
    }
    // If grabarFila refuses the row, its exception leaves here, and the current row and its edit
    // stay as they were.
    if (Editando())
        Post();
    // After Post, so a commit made by this hook includes the row just written.
    antesDeMoverse();
    moverA(fila);
    return true;
}

bool TnxConjuntoDatos::Siguiente()
{
    // Also covers a closed dataset, where -1 + 1 >= 0 holds: the result is false, not the
    // exception of IrA. On the last of 3 rows, 2 + 1 >= 3 sets Eof and the row stays.
    if (m_actual + 1 >= m_filas) {
        m_eof = true;
        return false;
    }
    return IrA(m_actual + 1);
}

bool TnxConjuntoDatos::Anterior()
{
    // Covers both the first row and having no current row (-1).
    if (m_actual <= 0) {
        m_bof = true;
        return false;
    }
    return IrA(m_actual - 1);
}

bool TnxConjuntoDatos::Localizar(const QString &campo, const QVariant &valor)
{
    const int c = IndiceCampo(campo);
    if (c < 0)
        throw ErrorCubalia(kCampoNoExiste.arg(campo, m_nombre));
    // Reads through Valor, so the row being edited is compared by its typed values. Landing on
    // another row goes through IrA, which posts that edit first.
    for (int f = 0; f < m_filas; ++f)
        if (Valor(f, c) == valor)
            return IrA(f);
    return false;
}

// ---------------------------------------------------------------- editing

void TnxConjuntoDatos::entrarEdicion(Estado e)
{
    // One slot per field, all null and untouched; an insert starts from this, while an edit copies
    // the stored row over it.
    m_buffer.assign(m_campos.size(), QVariant());
    m_tocado.assign(m_campos.size(), false);
    if (e == Estado::Edicion)
        for (int c = 0; c < NumCampos(); ++c)
            m_buffer[size_t(c)] = m_cols[size_t(c)].valor(m_actual);
    // Last, because from here on Valor reads the current row from the buffer.
    m_estado = e;
}

void TnxConjuntoDatos::Edit()
{
    if (!Activo())
        throw ErrorCubalia(kInactivo.arg(m_nombre));
    if (!Editable())
        throw ErrorCubalia(kNoEditable.arg(m_nombre));
    // A second call must not reload the buffer, or the values typed so far would be lost.
    if (Editando())
        return;
    if (m_actual < 0)
        throw ErrorCubalia(kSinRegistro);
    // Runs before the buffer is filled, so if the hook throws the dataset is still only browsing.
    antesDeEditar();
    entrarEdicion(Estado::Edicion);
    for (int c = 0; c < NumCampos(); ++c)
        redondearMoneda(c);
    emit estadoCambiado();
    // Something was rounded on entry, so the cells on view may differ from the stored ones and
    // need a repaint.
    if (std::find(m_tocado.begin(), m_tocado.end(), true) != m_tocado.end())
        emit filaCambiada(m_actual);
}

void TnxConjuntoDatos::Insert()
{
    if (!Activo())
        throw ErrorCubalia(kInactivo.arg(m_nombre));
    if (!Editable())
        throw ErrorCubalia(kNoEditable.arg(m_nombre));
    if (Editando())
        Post();
    // The new row takes the current index and pushes the old one down: on row 2, the new row is 2
    // and the old one 3. Without rows it goes to 0.
    insertarFila(m_actual < 0 ? 0 : m_actual);
}

void TnxConjuntoDatos::Append()
{
    // Posted before the rows are counted and before any move.
    if (Activo() && Editando())
        Post();
    if (Activo() && m_filas > 0 && m_actual != m_filas - 1) {
        // The new row goes after the last: stand on the last, then add.
        IrA(m_filas - 1);
    }
    if (!Activo())
        throw ErrorCubalia(kInactivo.arg(m_nombre));
    if (!Editable())
        throw ErrorCubalia(kNoEditable.arg(m_nombre));
    // One past the last index: with 3 rows the new one is row 3.
    insertarFila(m_filas);
}

// A new row at position f, in insert mode, with the defaults of new rows.
void TnxConjuntoDatos::insertarFila(int f)
{
    // Before any change, so a hook that throws leaves the rows intact.
    antesDeInsertar();
    // Listeners hear of the row before the columns grow and again once NumFilas counts it.
    emit filaPorInsertar(f);
    // Gives each column a cell for the row, which aplicarBuffer later fills and Cancel takes out
    // again.
    for (ColumnaDatos &c : m_cols)
        c.insertar(f);
    ++m_filas;
    m_actual = f;
    m_eof = m_bof = false;
    // Before filaInsertada, so a listener that reads the new row gets the buffer.
    entrarEdicion(Estado::Insercion);
    emit filaInsertada(f);
    // The dataset's defaults go first and the caller's second, so the caller can replace a 0 or a
    // key. SetValor already works there because the state is Insercion.
    nuevoRegistro();
    if (AlNuevoRegistro)
        AlNuevoRegistro(*this);
    for (int c = 0; c < NumCampos(); ++c)
        redondearMoneda(c);
    emit filaActualCambiada(f);
    emit estadoCambiado();
}

void TnxConjuntoDatos::nuevoRegistro()
{
    // Written straight to the buffer, so the field is not marked as touched. Other types, integers
    // included, stay null.
    for (int c = 0; c < NumCampos(); ++c)
        if (m_campos[size_t(c)].tipo == TipoCampo::Doble && m_buffer[size_t(c)].isNull())
            m_buffer[size_t(c)] = 0.0;
}

void TnxConjuntoDatos::aplicarBuffer()
{
    // Runs only from Post once grabarFila has returned, so the memory never holds a row that the
    // store refused.
    for (int c = 0; c < NumCampos(); ++c)
        m_cols[size_t(c)].poner(m_actual, m_buffer[size_t(c)]);
}

void TnxConjuntoDatos::Post()
{
    if (!Editando())
        return;
    // The row is still in edit here, so the callback can use SetValor, and an exception from it
    // leaves the edit open.
    if (AntesDeGrabar)
        AntesDeGrabar(*this);
    const bool insercion = m_estado == Estado::Insercion;
    // An exception here skips everything below: the state and the buffer stay, and the user can
    // correct the row and post again.
    grabarFila(insercion);
    // After grabarFila, which may change the buffer (a generated key, for instance); those changes
    // reach the memory row here.
    aplicarBuffer();
    m_estado = Estado::Consulta;
    m_buffer.clear();
    m_tocado.clear();
    emit filaCambiada(m_actual);
    emit estadoCambiado();
    // The row is already in memory and out of edit, so a commit made by this hook comes after the
    // whole change.
    despuesDeGrabar();
    if (DespuesDeGrabar)
        DespuesDeGrabar(*this);
}

void TnxConjuntoDatos::Cancel()
{
    if (!Editando())
        return;
    const bool insercion = m_estado == Estado::Insercion;
    // The state goes back first, so that listeners reading the row get the columns and not the
    // emptied buffer.
    m_estado = Estado::Consulta;
    m_buffer.clear();
    m_tocado.clear();
    // An unposted insert exists only in memory and its row is removed; for an edit the columns
    // still hold the old values and a repaint is enough.
    if (insercion)
        quitarFilaLocal(m_actual);
    else
        emit filaCambiada(m_actual);
    alCancelar();
    emit estadoCambiado();
}

void TnxConjuntoDatos::quitarFilaLocal(int fila)
{
    if (fila < 0 || fila >= m_filas)
        return;
    emit filaPorBorrar(fila);
    for (ColumnaDatos &c : m_cols)
        c.borrar(fila);
    --m_filas;
    // Removing the last row steps back: with 3 rows, removing row 2 leaves row 1 current, and
    // removing the only row leaves -1. Otherwise the next row slides into the same index.
    if (m_actual >= m_filas)
        m_actual = m_filas - 1;
    m_eof = m_filas == 0;
    emit filaBorrada(fila);
    emit filaActualCambiada(m_actual);
}

void TnxConjuntoDatos::Delete()
{
    if (!Activo())
        throw ErrorCubalia(kInactivo.arg(m_nombre));
    if (!Editable())
        throw ErrorCubalia(kNoEditable.arg(m_nombre));
    // Neither borrarFila nor the two delete callbacks run for such a row.
    if (m_estado == Estado::Insercion) {
        // A row not yet posted is only dropped.
        Cancel();
        return;
    }
    if (m_actual < 0)
        throw ErrorCubalia(kSinRegistro);
    {
        // While the row goes, moving off it is part of the delete, not a
        // scroll of the user; whatever way the delete ends (refused, failed,
        // done), the flag goes back.
        QScopedValueRollback<bool> borrando(m_borrando, true);
        antesDeBorrarFila();
        if (Editando())
            Cancel();
        if (m_actual < 0)
            return;
        if (AntesDeBorrar)
            AntesDeBorrar(*this);
        // The store goes first: if it refuses the delete, the exception leaves the row in memory.
        borrarFila();
        quitarFilaLocal(m_actual);
        despuesDeBorrarFila();
    }
    // Outside the block, with the flag already back, so a move made by the callback counts as an
    // ordinary scroll.
    if (DespuesDeBorrar)
        DespuesDeBorrar(*this);
}

// ---------------------------------------------------------------- descriptors and text

void TnxConjuntoDatos::SetnxCampo(const QString &Campo, int Tipo, int AccesoVisualizacion,
                                  const QString &TextoNoAccesoVisualizacion, double CambioMoneda, int Decimales,
                                  bool SeparadorMiles, const QString &TextoFijoAnterior,
                                  const QString &TextoFijoPosterior, bool GetText)
{
    TnxCampo *c = GetnxCampo(Campo);
    if (!c)
        return;
    c->Tipo = Tipo;
    if (AccesoVisualizacion != -1)
        c->AccesoVisualizacion = AccesoVisualizacion;
    c->TextoNoAccesoVisualizacion = TextoNoAccesoVisualizacion;
    c->CambioMoneda = CambioMoneda;
    c->Decimales = Decimales;
    c->SeparadorMiles = SeparadorMiles;
    c->TextoFijoAnterior = TextoFijoAnterior;
    c->TextoFijoPosterior = TextoFijoPosterior;
    c->GetText = GetText;
    // The mask is fixed here and TextoCampo prefers it, so changing Decimales directly on the
    // descriptor afterwards has no effect on the text. 2 decimals with separator give "#,##0.00".
    if (Tipo >= TipoVisualizacion::Moneda && Tipo <= TipoVisualizacion::Numero3)
        c->MascaraVisualizacion = Formatos::MascaraNumero(Decimales, SeparadorMiles);
}

QString TnxConjuntoDatos::textoPropio(int fila, int campo) const
{
    // Through Valor, so the text follows what is typed before it is posted.
    const QVariant v = Valor(fila, campo);
    if (v.isNull() || !v.isValid())
        return QString();
    switch (m_campos[size_t(campo)].tipo) {
    case TipoCampo::Doble: return Formatos::TextoNumeroSimple(v.toDouble());
    case TipoCampo::FechaHora: return Formatos::TextoFechaHora(v.toDateTime());
    case TipoCampo::Hora: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case TipoCampo::Logico: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TipoCampo::Binario: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}

QString TnxConjuntoDatos::TextoCampo(int fila, int campo) const
{
    const TnxCampo *d = m_nxCampos.campo(campo);
    if (!d)
        return textoPropio(fila, campo);
    // Tested before nulls and GetText, so a hidden field shows its substitute text in every row
    // and an empty cell gives nothing away.
    if (d->AccesoVisualizacion < 0)
        return d->TextoNoAccesoVisualizacion;
    // A null cell ends here and stays blank, without the fixed texts around it.
    if (!d->GetText || EsNulo(fila, campo))
        return textoPropio(fila, campo);
    QString t;
    switch (d->Tipo) {
    case TipoVisualizacion::Moneda: {
        // A rate of 0 counts as 1 to avoid dividing by zero. The stored amount is divided for
        // display only: 100 at a rate of 4 shows as 25.
        const double cambio = d->CambioMoneda == 0 ? 1.0 : d->CambioMoneda;
        const QString m = d->MascaraVisualizacion.isEmpty() ? Formatos::MascaraNumero(d->Decimales, d->SeparadorMiles)
                                                            : d->MascaraVisualizacion;
        t = Formatos::FormatoNumero(m, Doble(fila, campo) / cambio);
        break;
    }
    case TipoVisualizacion::Numero:
    case TipoVisualizacion::Numero3: {
        const QString m = d->MascaraVisualizacion.isEmpty() ? Formatos::MascaraNumero(d->Decimales, d->SeparadorMiles)
                                                            : d->MascaraVisualizacion;
        t = Formatos::FormatoNumero(m, Doble(fila, campo));
        break;
    }
    case TipoVisualizacion::Fecha: t = Formatos::TextoFecha(Valor(fila, campo).toDateTime()); break;
    case TipoVisualizacion::FechaHora: t = Formatos::TextoFechaHoraMinutos(Valor(fila, campo).toDateTime()); break;
    case TipoVisualizacion::Hora: {
        const QVariant v = Valor(fila, campo);
        // The field may hold a plain time or a full date and time; both end as a time of day.
        t = Formatos::TextoHora(v.typeId() == QMetaType::QTime ? v.toTime() : v.toDateTime().time());
        break;
    }
    default: t = textoPropio(fila, campo); break;
    }
    // Added for every kind, the default one included: "5" with " kg" behind gives "5 kg".
    return d->TextoFijoAnterior + t + d->TextoFijoPosterior;
}

QString TnxConjuntoDatos::TextoCampo(const QString &campo) const
{
    const int c = IndiceCampo(campo);
    if (c < 0)
        throw ErrorCubalia(kCampoNoExiste.arg(campo, m_nombre));
    return m_actual < 0 ? QString() : TextoCampo(m_actual, c);
}
