#pragma once
// "Imprimir Listado": the user picks one of the stored templates of a report
// type, the output (screen, printer, e-mail) and the printer options.
//
//   TFormImprimirListado f(this);
//   f.TipoListado = 8840;
//   f.Ejecutar();              // or f.LlamarListado(0) without showing it
#include "listings/PlantillasListados.h"

#include <QDialog>

class FbConexion;
class TDatosInformes;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFormImprimirListado : public QDialog {
    Q_OBJECT
public:
    // The session's connection, company group and reports data module.
    explicit TFormImprimirListado(QWidget *padre = nullptr);
    TFormImprimirListado(FbConexion &c, int grupoEmpresas, TDatosInformes &informes, QWidget *padre = nullptr);

    int TipoListado = 0;
    int TipoListado2 = 0;      // 0: the same as TipoListado
    int NumeroCopias = 1;
    QString ArchivoTipo;       // name of the template to preselect

    // Loads the templates and makes the first choices; false (the user has
    // been told) when there is nothing to print and the window must close.
    bool Abrir();
    // Abrir, then the window.
    int Ejecutar();
    // Runs the window's action for the output given (0 screen, 1 printer,
    // 2 e-mail) without showing it.
    void LlamarListado(int ValorPrevListar);

    const QVector<PlantillaListado> &plantillas() const { return m_plantillas; }
    int plantillaElegida() const;
    QString impresoraElegida() const { return m_impresora; }
    int copias() const;
    int salida() const;

public slots:
    void Aceptar();
    void EditarListado();

protected:
    void done(int r) override;

private:
    void construir();
    void elegirPlantilla(int i);
    void elegirImpresora();
    void opciones();
    void setSalida(int s);

    FbConexion &m_c;
    int m_grupo;
    TDatosInformes &m_informes;
    QVector<PlantillaListado> m_plantillas;
    QString m_impresora;

    QComboBox *m_listado = nullptr;
    QLabel *m_observaciones = nullptr;
    QLabel *m_etiquetaImpresora = nullptr;
    QPushButton *m_opciones = nullptr;
    QSpinBox *m_copias = nullptr;
    QComboBox *m_bandeja = nullptr;
    QRadioButton *m_pantalla = nullptr;
    QRadioButton *m_impresoraSalida = nullptr;
    QRadioButton *m_correo = nullptr;
    QPushButton *m_editar = nullptr;
    QPushButton *m_aceptar = nullptr;
    QPushButton *m_cancelar = nullptr;
};
