#pragma once
// "  Promociones Ofertas por Meses": the monthly minimum-sales calendars,
// as a list ("Lista") and one by one ("Ficha": the twelve months that take
// part and the sales each asks for). "Seleccionar Promoción y Cerrar"
// closes reporting the current calendar as the one chosen.
#include <QDialog>

class EnlaceCampos;
class QTabWidget;
class TDatosPromociones;
class TnxDBGrid;

class TFormPromocionesMeses : public QDialog {
    Q_OBJECT
public:
    TFormPromocionesMeses(TDatosPromociones &datos, QWidget *padre = nullptr);

    void Anadir();
    void Borrar();
    void Editar();
    void Confirmar();
    void Cancelar();
    void Actualizar();
    void SeleccionarYCerrar();
    // The calendar chosen with "Seleccionar Promoción y Cerrar" (0: none).
    int Elegido() const { return m_elegido; }

    QTabWidget *paginas = nullptr;
    TnxDBGrid *rejilla = nullptr;

private:
    TDatosPromociones &m_datos;
    EnlaceCampos *m_enlace = nullptr;
    int m_elegido = 0;
};
