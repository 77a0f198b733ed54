#pragma once
// The text files of the operator exports: one record per line, every line
// (the last too) ended by CR LF, single-byte Windows-1252 text, no
// byte-order mark. A file is written whole or not at all: it is built
// beside its final name and takes that name only when Confirmar() ends
// well; a failure (or leaving without Confirmar) leaves any earlier file
// of that name as it was.
//
// Values go in field by field, so that a character the file cannot hold is
// refused naming the field and the line, never written as '?'. CR, LF, TAB
// and every other control character (a NUL, an end-of-file mark 0x1A,
// DEL) inside a value become a space before the value is cut or padded:
// a reader would take them for the end of a line or of the file.
//
// Fixed-width fields follow the padding rule: a shorter value is filled to
// its width (on the right when left-aligned, on the left when right-
// aligned), a longer one is written whole. Every such overflow is kept so
// that the export can list it to the user. A layout that must cut says so
// (Cortado).
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class FicheroComprobado;

// The side a fixed-width field keeps its value on (the pad goes to the
// other side).
enum class AlineacionCampo { Izquierda, Derecha };

// A value longer than its field, written whole.
struct Desbordamiento {
    QString Fichero;
    int Linea = 0;
    QString Campo;
    int Ancho = 0;
    QString Valor;
};

namespace NombresFicheros {
// Throws ErrorCubalia when the name is empty, "." or "..", or holds '/',
// '\' or NUL; the name is used as it is otherwise.
void Comprobar(const QString &nombre);
bool Valido(const QString &nombre);
// The first / last n characters of a registry code (the whole code when
// it is shorter).
QString Primeros(const QString &codigo, int n);
QString Ultimos(const QString &codigo, int n);
}

class FicheroExportacion;

// The line being built. Obtained from FicheroExportacion::Registro().
class RegistroTexto {
public:
    // Padding rule; never cuts.
    RegistroTexto &Fijo(const QString &campo, const QString &valor, int ancho, QChar relleno = QLatin1Char(' '),
                        AlineacionCampo a = AlineacionCampo::Izquierda);
    // "First n characters", then padded to n.
    RegistroTexto &Cortado(const QString &campo, const QString &valor, int ancho, QChar relleno = QLatin1Char(' '),
                           AlineacionCampo a = AlineacionCampo::Izquierda);
    // The value as it is.
    RegistroTexto &Texto(const QString &campo, const QString &valor);
    // A delimited field: the separator goes before every field but the
    // first; a separator inside the value becomes a space, so that no
    // column ever shifts.
    RegistroTexto &Delimitado(const QString &campo, const QString &valor, QChar separador);
    // The same with a separator of several characters ("|#|"): its first
    // character becomes a space inside the value, so reading from the
    // left always finds the real separator first.
    RegistroTexto &Delimitado(const QString &campo, const QString &valor, const QString &separador);
    // The value as it is but for `prohibido` (a layout's field mark), which
    // becomes a space.
    RegistroTexto &TextoSin(const QString &campo, const QString &valor, QChar prohibido);
    // Characters of the line so far.
    int Longitud() const { return int(m_bytes.size()); }

private:
    friend class FicheroExportacion;
    explicit RegistroTexto(FicheroExportacion &f) : m_f(f) {}
    void anadir(const QString &campo, const QString &valor, qsizetype desde, qsizetype cuantos, QChar sustituir);
    void rellenar(QChar relleno, qsizetype n);
    // The first `cuantos` characters of the value, padded to the width.
    RegistroTexto &colocar(const QString &campo, const QString &valor, qsizetype cuantos, int ancho, QChar relleno,
                           AlineacionCampo a);

    FicheroExportacion &m_f;
    QByteArray m_bytes;
    bool m_primero = true;
};

class FicheroExportacion {
public:
    // Creates the file `nombre` in `carpeta` (the name is checked first).
    // Throws ErrorCubalia when it cannot be created.
    FicheroExportacion(const QString &carpeta, const QString &nombre);
    ~FicheroExportacion();
    FicheroExportacion(const FicheroExportacion &) = delete;
    FicheroExportacion &operator=(const FicheroExportacion &) = delete;

    // A new, empty line.
    RegistroTexto &Registro();
    // Ends the line with CR LF and writes it.
    void EscribirRegistro();
    // A whole line at once (one field named `campo`).
    void EscribirLinea(const QString &campo, const QString &texto);

    // Writes what is pending, proves it reached the disk whole and gives
    // the file its name. Throws ErrorCubalia when anything failed.
    void Confirmar();

    const QString &Nombre() const { return m_nombre; }
    QString Ruta() const;
    int Lineas() const { return m_lineas; }
    const QList<Desbordamiento> &Desbordamientos() const { return m_desbordes; }

private:
    friend class RegistroTexto;
    void volcar();

    QString m_nombre;
    std::unique_ptr<FicheroComprobado> m_fichero;
    RegistroTexto m_registro;
    QByteArray m_pendiente;
    int m_lineas = 0;
    QList<Desbordamiento> m_desbordes;
};

// The overflows of an export as the user reads them (at most `maximo`
// lines, then how many more); empty when there were none.
QString TextoDesbordamientos(const QList<Desbordamiento> &d, int maximo = 30);
