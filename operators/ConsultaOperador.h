#pragma once
// A read-only query of an operator export whose opening errors reach the
// caller: a procedure that fails while preparing (a value too long for its
// column, two tariff intervals holding one quantity) stops the preparation
// with the database's error, and the headless export reports it too.
#include "db/TnxConjuntoBD.h"

#include <QList>
#include <QPair>

class TnxConsultaOperador : public TnxConjuntoBD {
    Q_OBJECT
public:
    using TnxConjuntoBD::TnxConjuntoBD;
    bool Editable() const override { return false; }
    void Abrir() override;
    // Sets these parameters (the others keep theirs) and opens afresh.
    void AbrirCon(const QList<QPair<QString, QVariant>> &parametros);

    // The value of a field of a row (null when the field is not there).
    QVariant Campo(int fila, const QString &campo) const;
    QString Texto(int fila, const QString &campo) const { return Campo(fila, campo).toString(); }
    double Numero(int fila, const QString &campo) const { return Campo(fila, campo).toDouble(); }
};
