/*
 * Writes the rows of a dataset to an .xlsx file, with a window where the user picks and orders the
 * columns. ExportarExcel opens that window on a grid's columns or on a dataset's fields; accepting
 * it asks for a file name and hands the chosen columns to EscribirHojaExcel. The sheet is built in
 * a temporary file and renamed at the end, so a cancelled or failed export leaves the destination
 * as it was. Failures travel as exceptions up to Exportar, which shows them, while a cancellation
 * ends quietly.
 */
#include "ui/common/ExportarExcel.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "core/ProcesoEnCurso.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "db/TnxConjuntoDatos.h"
#include "ui/common/MensajesControles.h"
#include "ui/common/SelectoresUsuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <cstdio>
#include <xlsxwriter.h>

namespace M = MensajesControles;

namespace {
// The longest text a spreadsheet cell holds.
constexpr int kTextoCelda = 32767;

// Owns the libxlsxwriter workbook for the length of one export. The normal path ends in cerrar,
// which reports errors; the destructor closes the book only when an exception cut the work short.
class LibroXlsx {
public:
    explicit LibroXlsx(const QString &ruta)
    {
        lxw_workbook_options o{};
        // In this mode rows must be written from top to bottom: once a later row is begun, an
        // earlier one can no longer be changed.
        o.constant_memory = LXW_TRUE;   // rows go to disk as they are written
        const QByteArray r = QFile::encodeName(ruta);
        m_libro = workbook_new_opt(r.constData(), &o);
        if (!m_libro)
            throw ErrorCubalia(M::kErrorExportar + ruta);
        m_hoja = workbook_add_worksheet(m_libro, nullptr);
    }
    ~LibroXlsx()
    {
        // The result is dropped because a destructor must not throw; by this point another
        // exception is already on its way.
        if (m_libro)
            workbook_close(m_libro);
    }
    void cerrar()
    {
        const lxw_error e = workbook_close(m_libro);
        // workbook_close frees the book even when it fails, so the pointer is cleared before the
        // throw; otherwise the destructor would close it a second time.
        m_libro = nullptr;
        if (e != LXW_NO_ERROR)
            throw ErrorCubalia(M::kErrorExportar + QString::fromUtf8(lxw_strerror(e)));
    }
    // The format belongs to the workbook, which frees it on closing; the pointers must not be used
    // after cerrar. An empty numero leaves the general number format.
    lxw_format *formato(const QString &numero, bool negrita = false)
    {
        lxw_format *f = workbook_add_format(m_libro);
        if (!numero.isEmpty())
            format_set_num_format(f, numero.toUtf8().constData());
        if (negrita)
            format_set_bold(f);
        return f;
    }
    static void comprobar(lxw_error e)
    {
        if (e != LXW_NO_ERROR)
            throw ErrorCubalia(M::kErrorExportar + QString::fromUtf8(lxw_strerror(e)));
    }
    lxw_workbook *m_libro = nullptr;
    lxw_worksheet *m_hoja = nullptr;
};

// Hints keep their "\r\n" in the texts; a tooltip breaks lines on "\n".
QString TextoConSaltos(QString t)
{
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

lxw_datetime fechaExcel(const QDateTime &f)
{
    lxw_datetime d{};
    d.year = f.date().year();
    d.month = f.date().month();
    d.day = f.date().day();
    d.hour = f.time().hour();
    d.min = f.time().minute();
    // Seconds are fractional in lxw_datetime, so the milliseconds go in with them: 7 s and 250 ms
    // give 7.25.
    d.sec = f.time().second() + f.time().msec() / 1000.0;
    return d;
}
}

void EscribirHojaExcel(const QString &ruta, const TnxConjuntoDatos &datos, const QList<ColumnaRejilla> &columnas)
{
    const QFileInfo destino(ruta);
    // The sheet is written beside its destination and takes its name only
    // when complete.
    QTemporaryFile temporal(destino.absoluteDir().filePath(QStringLiteral(".exportacion-XXXXXX.xlsx")));
    // The object creates the file and reserves its name. As it is declared outside the block that
    // holds the book, it outlives it and removes the file when an exception leaves the function.
    if (!temporal.open())
        throw ErrorCubalia(M::kErrorExportar + temporal.errorString());
    // The name is kept and the handle closed because the library opens the file itself, by path.
    const QString rutaTemporal = temporal.fileName();
    temporal.close();

    const int filas = datos.NumFilas();
    Progreso progreso(M::kExportando, filas);
    {
        LibroXlsx libro(rutaTemporal);
        lxw_worksheet *hoja = libro.m_hoja;
        lxw_format *cabecera = libro.formato(QString(), true);
        lxw_format *fecha = libro.formato(QStringLiteral("dd/mm/yyyy"));
        lxw_format *fechaHora = libro.formato(QStringLiteral("dd/mm/yyyy hh:mm"));
        lxw_format *hora = libro.formato(QStringLiteral("hh:mm"));

        struct Columna {
            // Position of the field in the dataset; negative when the dataset has no such field,
            // and then the column keeps its title over empty cells.
            int campo;
            TipoCampo tipo;
            lxw_format *formato = nullptr;
            // Stored amounts are divided by this on writing; 1 leaves them as they are.
            double divisor = 1;
            // Widest text seen so far, in characters.
            int ancho = 0;
        };
        std::vector<Columna> cols;
        for (int c = 0; c < columnas.size(); ++c) {
            Columna col{datos.IndiceCampo(columnas.at(c).campo), TipoCampo::Texto};
            if (col.campo >= 0) {
                col.tipo = datos.Tipo(col.campo);
                // Numbers keep the mask they are shown with, money in the
                // currency it is shown in.
                if (const TnxCampo *d = datos.GetnxCampo(col.campo); d && d->GetText && EsNumerico(col.tipo)) {
                    if (!d->MascaraVisualizacion.isEmpty())
                        col.formato = libro.formato(d->MascaraVisualizacion);
                    // A zero rate is passed over to avoid dividing by it. With a rate of 1.5, a
                    // stored 300 is written as 200.
                    if (d->Tipo == TipoVisualizacion::Moneda && d->CambioMoneda != 0)
                        col.divisor = d->CambioMoneda;
                }
            }
            // The title sets the least width, and the rows can only widen it.
            col.ancho = int(columnas.at(c).titulo.size());
            cols.push_back(col);
            LibroXlsx::comprobar(worksheet_write_string(hoja, 0, lxw_col_t(c), columnas.at(c).titulo.toUtf8().constData(), cabecera));
        }

        for (int f = 0; f < filas; ++f) {
            // Row 0 holds the titles, so data row f goes to sheet row f + 1.
            const lxw_row_t fila = lxw_row_t(f + 1);
            for (size_t c = 0; c < cols.size(); ++c) {
                Columna &col = cols[c];
                // A null leaves the cell empty, not zero or blank text, and does not count for the
                // width.
                if (col.campo < 0 || datos.EsNulo(f, col.campo))
                    continue;
                lxw_error e = LXW_NO_ERROR;
                int largo = 0;
                switch (col.tipo) {
                case TipoCampo::Entero16:
                case TipoCampo::Entero32:
                case TipoCampo::Entero64:
                case TipoCampo::Doble:
                // Logical values share the numeric path and reach the sheet as numbers.
                case TipoCampo::Logico: {
                    const double v = datos.Doble(f, col.campo) / col.divisor;
                    e = worksheet_write_number(hoja, fila, lxw_col_t(c), v, col.formato);
                    // The width comes from the text the dataset shows, since the bare number lacks
                    // the separators and decimals of its mask.
                    largo = int(datos.TextoCampo(f, col.campo).size());
                    break;
                }
                case TipoCampo::FechaHora: {
                    const QDateTime v = datos.Valor(f, col.campo).toDateTime();
                    lxw_datetime d = fechaExcel(v);
                    // A time of exactly midnight is taken as a date without time and gets the
                    // short format.
                    const bool conHora = v.time() != QTime(0, 0);
                    e = worksheet_write_datetime(hoja, fila, lxw_col_t(c), &d, conHora ? fechaHora : fecha);
                    // The lengths of the two formats: 16 for "dd/mm/yyyy hh:mm" and 10 for
                    // "dd/mm/yyyy".
                    largo = conHora ? 16 : 10;
                    break;
                }
                case TipoCampo::Hora: {
                    const QTime v = datos.Valor(f, col.campo).toTime();
                    // With the date left at zero the library writes a time alone, as a fraction of
                    // a day: 12:00 becomes 0.5.
                    lxw_datetime d{};
                    d.hour = v.hour();
                    d.min = v.minute();
                    d.sec = v.second();
                    e = worksheet_write_datetime(hoja, fila, lxw_col_t(c), &d, hora);
                    largo = 5;
                    break;
                }
                case TipoCampo::Texto: {
                    // Cut first, because the library refuses a longer string and comprobar would
                    // then end the whole export.
                    const QString t = datos.Valor(f, col.campo).toString().left(kTextoCelda);
                    e = worksheet_write_string(hoja, fila, lxw_col_t(c), t.toUtf8().constData(), nullptr);
                    largo = int(t.size());
                    break;
                }
                // Binary data has no cell form; the column stays empty below its title.
                case TipoCampo::Binario:
                    break;
                }
                LibroXlsx::comprobar(e);
                // Cell text counts up to 80 characters, so one long note does not stretch the
                // column. With a title of 6 and a text of 120, the width kept is 80.
                col.ancho = qMax(col.ancho, qMin(largo, 80));
            }
            // A false answer means the user cancelled. The exception unwinds through the book,
            // which closes, and then through the temporary file, which is removed last.
            if (!progreso.paso()) {
                QFile::remove(rutaTemporal);
                throw AbortoSilencioso();
            }
        }
        // Widths are set after the rows because they depend on all of them; column settings,
        // unlike cells, can still be given at this point. The 2 extra characters are margin.
        for (size_t c = 0; c < cols.size(); ++c)
            LibroXlsx::comprobar(worksheet_set_column(hoja, lxw_col_t(c), lxw_col_t(c), cols[c].ancho + 2.0, nullptr));
        try {
            // Closing is explicit because the library assembles the .xlsx here, so errors such as
            // a full disk only show now and must stop the rename.
            libro.cerrar();
        } catch (...) {
            QFile::remove(rutaTemporal);
            throw;
        }
    }
    // Both names are in the same directory, so the rename moves no data between file systems, and
    // nobody sees a half-written sheet under the final name.
    if (std::rename(QFile::encodeName(rutaTemporal).constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0) {
        QFile::remove(rutaTemporal);
        throw ErrorCubalia(M::kErrorExportar + destino.absoluteFilePath());
    }
}

// ---------------------------------------------------------------- window

TFormExportarExcel::TFormExportarExcel(TnxConjuntoDatos *datos, const QList<ColumnaRejilla> &columnas, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_columnas(columnas)
{
    // All columns start on the left and the right list starts empty. Widgets are created with this
    // window as parent, which destroys them.
    setWindowTitle(M::kSeleccionColumnasTitulo);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(M::kSeleccionColumnasCaption, this));
    auto *centro = new QHBoxLayout;
    auto *izq = new QVBoxLayout;
    izq->addWidget(new QLabel(M::kColumnasDisponibles, this));
    Disponibles = new QListWidget(this);
    Disponibles->setToolTip(TextoConSaltos(M::kHintColumnasDisponibles));
    for (const ColumnaRejilla &c : columnas)
        Disponibles->addItem(c.titulo);
    izq->addWidget(Disponibles, 1);
    centro->addLayout(izq, 1);

    auto *botones = new QVBoxLayout;
    BotonLlevar = new QPushButton(QStringLiteral(">"), this);
    BotonLlevar->setToolTip(M::kHintLlevarColumna);
    BotonLlevarTodas = new QPushButton(QStringLiteral(">>"), this);
    BotonLlevarTodas->setToolTip(M::kHintLlevarTodas);
    BotonSacar = new QPushButton(QStringLiteral("<"), this);
    BotonSacar->setToolTip(M::kHintSacarColumna);
    BotonSacarTodas = new QPushButton(QStringLiteral("<<"), this);
    BotonSacarTodas->setToolTip(M::kHintSacarTodas);
    botones->addStretch(1);
    for (QPushButton *b : {BotonLlevar, BotonLlevarTodas, BotonSacar, BotonSacarTodas})
        botones->addWidget(b);
    botones->addStretch(1);
    centro->addLayout(botones);

    auto *der = new QVBoxLayout;
    der->addWidget(new QLabel(M::kColumnasAVisualizar, this));
    Visualizar = new QListWidget(this);
    Visualizar->setToolTip(TextoConSaltos(M::kHintColumnasAVisualizar));
    der->addWidget(Visualizar, 1);
    centro->addLayout(der, 1);

    auto *mover = new QVBoxLayout;
    BotonSubir = new QPushButton(QString(QChar(0x25B2)), this);
    BotonBajar = new QPushButton(QString(QChar(0x25BC)), this);
    BotonSubir->setToolTip(M::kHintOrdenaColumnas);
    BotonBajar->setToolTip(M::kHintOrdenaColumnas);
    mover->addStretch(1);
    mover->addWidget(BotonSubir);
    mover->addWidget(BotonBajar);
    mover->addStretch(1);
    centro->addLayout(mover);
    l->addLayout(centro, 1);

    auto *pie = new QHBoxLayout;
    BotonValoresPorDefecto = new QPushButton(M::kValoresPorDefecto, this);
    BotonValoresPorDefecto->setToolTip(M::kHintValoresPorDefecto);
    BotonAceptar = new QPushButton(M::kAceptarSimple, this);
    BotonCancelar = new QPushButton(M::kCancelarSimple, this);
    pie->addWidget(BotonValoresPorDefecto);
    pie->addStretch(1);
    pie->addWidget(BotonAceptar);
    pie->addWidget(BotonCancelar);
    l->addLayout(pie);

    connect(BotonLlevar, &QPushButton::clicked, this, &TFormExportarExcel::Llevar);
    connect(BotonLlevarTodas, &QPushButton::clicked, this, &TFormExportarExcel::LlevarTodas);
    connect(BotonSacar, &QPushButton::clicked, this, &TFormExportarExcel::Sacar);
    connect(BotonSacarTodas, &QPushButton::clicked, this, &TFormExportarExcel::SacarTodas);
    connect(BotonSubir, &QPushButton::clicked, this, &TFormExportarExcel::Subir);
    connect(BotonBajar, &QPushButton::clicked, this, &TFormExportarExcel::Bajar);
    // A double click makes the item current first, so it can share the slot of the button, which
    // works on the current row.
    connect(Disponibles, &QListWidget::itemDoubleClicked, this, &TFormExportarExcel::Llevar);
    connect(Visualizar, &QListWidget::itemDoubleClicked, this, &TFormExportarExcel::Sacar);
    // Exportar closes the window itself, whether it succeeds or not.
    connect(BotonAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { Exportar(); }); });
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonValoresPorDefecto, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 380);
}

void TFormExportarExcel::Llevar()
{
    // The current row is -1 when nothing is selected. takeItem passes the ownership of the item to
    // the caller and addItem gives it to the other list, so nothing is copied or freed.
    const int i = Disponibles->currentRow();
    if (i >= 0)
        Visualizar->addItem(Disponibles->takeItem(i));
}

void TFormExportarExcel::LlevarTodas()
{
    // Taking row 0 each time keeps the order of the list; the items go below those already chosen.
    while (Disponibles->count() > 0)
        Visualizar->addItem(Disponibles->takeItem(0));
}

void TFormExportarExcel::Sacar()
{
    const int i = Visualizar->currentRow();
    // The item returns to the end of the left list, not to its former place.
    if (i >= 0)
        Disponibles->addItem(Visualizar->takeItem(i));
}

void TFormExportarExcel::SacarTodas()
{
    while (Visualizar->count() > 0)
        Disponibles->addItem(Visualizar->takeItem(0));
}

void TFormExportarExcel::Subir()
{
    const int i = Visualizar->currentRow();
    // Covers both no selection (-1) and the first row, which cannot go higher.
    if (i <= 0)
        return;
    // The item is taken out before it is inserted: with A, B, C and row 2, the list becomes A, B
    // and C goes in at 1, giving A, C, B.
    Visualizar->insertItem(i - 1, Visualizar->takeItem(i));
    Visualizar->setCurrentRow(i - 1);
}

void TFormExportarExcel::Bajar()
{
    const int i = Visualizar->currentRow();
    if (i < 0 || i + 1 >= Visualizar->count())
        return;
    // The index counts in the list already shortened: with A, B, C and row 0, A is taken out and
    // put back at 1, giving B, A, C.
    Visualizar->insertItem(i + 1, Visualizar->takeItem(i));
    // The selection follows the item, so repeated clicks keep moving the same column.
    Visualizar->setCurrentRow(i + 1);
}

QList<ColumnaRejilla> TFormExportarExcel::ColumnasElegidas() const
{
    // The list items carry only the title, so each is matched by it to its column in m_columnas.
    // The result follows the order of the right list, which becomes the order in the sheet.
    QList<ColumnaRejilla> r;
    for (int i = 0; i < Visualizar->count(); ++i) {
        const QString titulo = Visualizar->item(i)->text();
        for (const ColumnaRejilla &c : m_columnas)
            if (c.titulo == titulo) {
                r << c;
                break;
            }
    }
    return r;
}

bool TFormExportarExcel::Exportar()
{
    // Nothing moved to the right: the user wants every column as listed.
    QList<ColumnaRejilla> columnas = ColumnasElegidas();
    if (columnas.isEmpty())
        columnas = m_columnas;
    const QString ruta = SelectoresUsuario::Fichero(this, M::kSeleccionColumnasTitulo, M::kFiltroExcel, M::kExtensionExcel);
    bool hecho = false;
    // An empty path means that the user left the file selector; nothing is written and the window
    // closes as rejected.
    if (!ruta.isEmpty() && m_datos) {
        QString destino = ruta;
        // A name typed without extension gets the Excel one; a name with any suffix is kept as
        // typed.
        if (QFileInfo(destino).suffix().isEmpty())
            destino += QLatin1Char('.') + M::kExtensionExcel;
        try {
            EscribirHojaExcel(destino, *m_datos, columnas);
            // Reached only when the sheet already has its final name, so accepting the window
            // means that the file exists.
            hecho = true;
        } catch (const AbortoSilencioso &) {
        } catch (const std::exception &e) {
            CajaError(M::kSeleccionColumnasTitulo, TextoExcepcion(e));
        }
    }
    hecho ? accept() : reject();
    return hecho;
}

void ExportarExcel(TnxDBGrid *rejilla)
{
    // A grid without data has nothing to export, and no window opens.
    if (!rejilla || !rejilla->DataSource())
        return;
    TFormExportarExcel v(rejilla->DataSource(), rejilla->Columnas(), rejilla->window());
    v.exec();
}

void ExportarExcel(TnxConjuntoDatos *dataSource)
{
    if (!dataSource)
        return;
    // With no grid to give captions, the field names serve as titles. Binary fields are left out,
    // since their cells would be empty.
    QList<ColumnaRejilla> cols;
    for (int i = 0; i < dataSource->NumCampos(); ++i)
        if (dataSource->Tipo(i) != TipoCampo::Binario)
            cols << ColumnaRejilla{dataSource->NombreCampo(i), 0, dataSource->NombreCampo(i)};
    TFormExportarExcel v(dataSource, cols, nullptr);
    v.exec();
}
