#pragma once
// The small XML writer of the delivery-note sendings: a list of lines,
// each an opening tag, a closing tag, a value or free text. What goes in is
// normalised as the receiver has always read it (accents and ñ, ç replaced,
// ´ ` ª º & CR LF removed, "_" turned into "-", control characters turned
// into blanks), so the lines join into one
// line; a value is then escaped ("<", ">", "&") so that the document stays
// well formed. The document is written as UTF-8, as its declaration says
// (an all-ASCII document is the same bytes in any of those encodings),
// ended by CR LF, and whole or not at all.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

class TXMLGenerador {
public:
    void AbreNodo(const QString &nombre);
    void CierraNodo(const QString &nombre);
    // AbreNodo, the value as a line of its own, CierraNodo.
    void ValorNodo(const QString &nombre, const QString &valor);
    // A line as it is (normalised, not escaped): declarations, empty
    // elements written literally.
    void TextoLibre(const QString &texto);

    // The whole text, lines joined by CR LF; replacing it normalises it.
    QString Texto() const;
    void setTexto(const QString &texto);

    // The bytes written: the one line in UTF-8 and CR LF.
    QByteArray Bytes() const;
    // Throw ErrorCubalia when the bytes cannot be written; a file is
    // written under its name only when all of it was, and only when the
    // document is well formed; once written it is read back from the disk
    // and parsed again.
    void GuardarEnFichero(const QString &ruta) const;
    void GuardarEnStream(QIODevice &destino) const;

    // The receiver's normalisation, character by character.
    static QString Normalizar(const QString &texto);
    static QString Escapar(const QString &texto);
    // Empty when the bytes are a well-formed document; else where and why
    // they are not.
    static QString ErrorDocumento(const QByteArray &bytes);
    // Reads the file back and throws ErrorCubalia when it does not parse:
    // such a document is never sent.
    static void ComprobarFichero(const QString &ruta);

private:
    QStringList m_lineas;
};
