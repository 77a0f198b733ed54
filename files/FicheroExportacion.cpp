/*
 * Builds text records byte by byte and writes them in blocks to a FicheroComprobado. Registro()
 * hands out the one record a file has, its field methods append to it, and EscribirRegistro moves
 * it into a pending buffer with its line end. Confirmar empties that buffer and gives the file its
 * name. Every value passes through anadir, which turns each character into one byte, so widths in
 * characters are also widths in bytes.
 */
#include "files/FicheroExportacion.h"
#include "core/Excepciones.h"
#include "core/TextoLatin1.h"
#include "files/EscrituraComprobada.h"
#include "files/MensajesFicheros.h"

#include <QDir>

namespace NombresFicheros {
// Refusing separators and the two dot names keeps the file directly inside the chosen folder.
bool Valido(const QString &nombre)
{
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return false;
    for (QChar c : nombre)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    return true;
}

void Comprobar(const QString &nombre)
{
    if (!Valido(nombre)) {
        QString visible = nombre;
        // A null character could cut the message short where it is shown, so it is displayed as a
        // space.
        visible.replace(QChar(0), QLatin1Char(' '));
        throw ErrorCubalia(MensajesFicheros::NombreNoValido.arg(visible));
    }
}

QString Primeros(const QString &codigo, int n) { return codigo.left(n); }
QString Ultimos(const QString &codigo, int n) { return codigo.right(n); }
}

// ---- RegistroTexto

void RegistroTexto::anadir(const QString &campo, const QString &valor, qsizetype desde, qsizetype cuantos,
                           QChar sustituir)
{
    const qsizetype base = m_bytes.size();
    m_bytes.resize(base + cuantos);
    char *p = m_bytes.data() + base;
    const QChar *c = valor.constData() + desde;
    for (qsizetype i = 0; i < cuantos; ++i) {
        char16_t u = c[i].unicode();
        // Control characters, CR and LF among them, become spaces so that a value cannot split its
        // record. The swap is one for one and keeps the width. A null sustituir means there is no
        // separator to replace.
        if (u < 0x20 || u == 0x7F || (sustituir.unicode() && u == sustituir.unicode()))
            u = u' ';
        const int b = TextoLatin1::byteDe(u);
        if (b < 0) {
            // Takes back the bytes of this value only; fields laid earlier stay in the record.
            m_bytes.truncate(base);
            throw ErrorCubalia(MensajesFicheros::CaracterNoRepresentable.arg(campo).arg(m_f.m_lineas + 1)
                                   .arg(m_f.m_nombre, MensajesFicheros::CaracterVisible(c[i])));
        }
        p[i] = char(b);
    }
}

void RegistroTexto::rellenar(QChar relleno, qsizetype n)
{
    // A value as long as its field or longer gives zero or a negative count, and gets no padding.
    if (n <= 0)
        return;
    const int b = TextoLatin1::byteDe(relleno.unicode());
    m_bytes.append(n, char(b < 0 ? ' ' : b));
}

RegistroTexto &RegistroTexto::colocar(const QString &campo, const QString &valor, qsizetype cuantos, int ancho, QChar relleno,
                                      AlineacionCampo a)
{
    if (a == AlineacionCampo::Derecha)
        rellenar(relleno, ancho - cuantos);
    anadir(campo, valor, 0, cuantos, QChar());
    if (a == AlineacionCampo::Izquierda)
        rellenar(relleno, ancho - cuantos);
    return *this;
}

RegistroTexto &RegistroTexto::Fijo(const QString &campo, const QString &valor, int ancho, QChar relleno, AlineacionCampo a)
{
    // Only noted, not cut: "ABCDEF" in a width of 4 is written with its six characters and moves
    // the following fields by two. The note keeps the full value and the line number, which is one
    // more than the lines already written.
    if (valor.size() > ancho)
        m_f.m_desbordes.append({m_f.m_nombre, m_f.m_lineas + 1, campo, ancho, valor});
    return colocar(campo, valor, valor.size(), ancho, relleno, a);
}

// Cuts from the end and records no overflow, unlike Fijo: "ABCDEF" in a width of 4 leaves "ABCD".
RegistroTexto &RegistroTexto::Cortado(const QString &campo, const QString &valor, int ancho, QChar relleno, AlineacionCampo a)
{
    return colocar(campo, valor, qMin<qsizetype>(valor.size(), ancho), ancho, relleno, a);
}

RegistroTexto &RegistroTexto::Texto(const QString &campo, const QString &valor)
{
    anadir(campo, valor, 0, valor.size(), QChar());
    return *this;
}

RegistroTexto &RegistroTexto::Delimitado(const QString &campo, const QString &valor, QChar separador)
{
    // The separator goes before every field but the first, so a record has none at its end.
    if (!m_primero)
        rellenar(separador, 1);
    m_primero = false;
    anadir(campo, valor, 0, valor.size(), separador);
    return *this;
}

RegistroTexto &RegistroTexto::Delimitado(const QString &campo, const QString &valor, const QString &separador)
{
    if (!m_primero)
        anadir(QStringLiteral("SEPARADOR"), separador, 0, separador.size(), QChar());
    m_primero = false;
    // Replacing the first character is enough to keep a longer separator out of a value: with
    // ";;", every ";" becomes a space.
    anadir(campo, valor, 0, valor.size(), separador.isEmpty() ? QChar() : separador.at(0));
    return *this;
}

RegistroTexto &RegistroTexto::TextoSin(const QString &campo, const QString &valor, QChar prohibido)
{
    anadir(campo, valor, 0, valor.size(), prohibido);
    return *this;
}

// ---- FicheroExportacion

namespace {
constexpr qsizetype kBloque = 1 << 20;
}

FicheroExportacion::FicheroExportacion(const QString &carpeta, const QString &nombre)
    : m_nombre(nombre), m_registro(*this)
{
    NombresFicheros::Comprobar(nombre);
    m_fichero = std::make_unique<FicheroComprobado>(QDir(carpeta).filePath(nombre));
    // The margin above the block size lets the record that crosses the limit usually fit without a
    // reallocation.
    m_pendiente.reserve(kBloque + 4096);
}

// Without Confirmar, the pending bytes are dropped and FicheroComprobado discards its temporary
// file.
FicheroExportacion::~FicheroExportacion() = default;

QString FicheroExportacion::Ruta() const
{
    return m_fichero ? m_fichero->Ruta() : m_nombre;
}

RegistroTexto &FicheroExportacion::Registro()
{
    // Whatever an unfinished record held is discarded. The reference returned is the same on each
    // call, so two records cannot be built at once.
    m_registro.m_bytes.clear();
    m_registro.m_primero = true;
    return m_registro;
}

void FicheroExportacion::EscribirRegistro()
{
    m_pendiente += m_registro.m_bytes;
    m_pendiente += "\r\n";
    m_registro.m_bytes.clear();
    m_registro.m_primero = true;
    ++m_lineas;
    if (m_pendiente.size() >= kBloque)
        volcar();
}

void FicheroExportacion::EscribirLinea(const QString &campo, const QString &texto)
{
    Registro().Texto(campo, texto);
    EscribirRegistro();
}

void FicheroExportacion::volcar()
{
    if (m_pendiente.isEmpty())
        return;
    m_fichero->Escribir(m_pendiente);
    m_pendiente.clear();
}

void FicheroExportacion::Confirmar()
{
    // The buffer must be emptied first: the check that follows compares the disk with the bytes
    // handed over, and would not notice those still pending here.
    volcar();
    m_fichero->Confirmar();
}

QString TextoDesbordamientos(const QList<Desbordamiento> &d, int maximo)
{
    if (d.isEmpty())
        return QString();
    QStringList l{MensajesFicheros::CabeceraDesbordamientos};
    for (int i = 0; i < d.size() && i < maximo; ++i)
        l << MensajesFicheros::LineaDesbordamiento.arg(d[i].Fichero).arg(d[i].Linea).arg(d[i].Campo).arg(d[i].Ancho).arg(d[i].Valor);
    // With 25 overflows and a maximum of 20, the last line reports the other 5.
    if (d.size() > maximo)
        l << MensajesFicheros::MasDesbordamientos.arg(d.size() - maximo);
    return l.join(QStringLiteral("\r\n"));
}
