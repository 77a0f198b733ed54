#pragma once
// In-memory table for computed listings and selections: its fields are
// declared, its rows are added by code or by the user, nothing reaches the
// database.
//
//   TnxRxMemoryData m(QStringLiteral("RxListado"));
//   m.DefinirCampo("CLIENTE", TipoCampo::Entero32);
//   m.DefinirCampo("IMPORTE", TipoCampo::Doble);
//   m.Abrir();
//   m.Append(); m.SetValor("CLIENTE", 7); m.Post();
#include "db/TnxConjuntoDatos.h"

class TnxRxMemoryData : public TnxConjuntoDatos {
    Q_OBJECT
public:
    using TnxConjuntoDatos::TnxConjuntoDatos;

    // Fields are declared while the table is closed.
    void DefinirCampo(const QString &nombre, TipoCampo tipo);
    void QuitarCampos() { m_definicion.clear(); }

    // Opens empty; the descriptors exist from here on (AntesDeAbrir runs
    // with them). A failure there is shown as "Error en DoBeforeOpen: ".
    void Abrir() override;
    // Empties the rows and keeps the table open.
    void Vaciar();
    // On the in-memory table kind 6 also takes the mask "dd/mm/yyyy".
    void SetnxCampo(const QString &Campo, int Tipo, int AccesoVisualizacion,
                    const QString &TextoNoAccesoVisualizacion, double CambioMoneda, int Decimales,
                    bool SeparadorMiles, const QString &TextoFijoAnterior,
                    const QString &TextoFijoPosterior, bool GetText) override;

protected:
    // New rows: 0 in every floating-point and small-integer field.
    void nuevoRegistro() override;

private:
    std::vector<CampoDatos> m_definicion;
};
