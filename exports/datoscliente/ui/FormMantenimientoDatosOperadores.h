#pragma once
// "Mantenimiento Datos Adicionales ": the Heineken, Schweppes and Nestlé
// profile of one customer, and the customer's group, billing type and
// radial. Showing a customer creates its missing rows at once. "&Aceptar"
// saves everything and stays; "&Cancelar" reloads; "&Salir" keeps what was
// entered in a new Heineken or Schweppes row, drops it in an existing one,
// always saves the Nestlé row and leaves the customer as it was.
#include "exports/datoscliente/DatosAdicionalesClientes.h"

#include <QDialog>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TnxDBEditLookup;

class TFormMantenimientoDatosOperadores : public QDialog {
    Q_OBJECT
public:
    TFormMantenimientoDatosOperadores(FbConexion &c, int grupoEmpresas, QWidget *padre = nullptr);

    // Loads the customer (0: the first of the group); no customer disables
    // the pages.
    void Inicializar(int IdCliente);
    int ClienteActual() const { return m_perfil.IdCliente; }
    bool Aceptar();
    void Cancelar();
    void Salir();

    TnxDBEditLookup *edCliente = nullptr;
    QLabel *lbNombreCliente = nullptr;
    QTabWidget *paginas = nullptr;
    QVector<QButtonGroup *> gruposHeineken;       // one per question of the code table
    QVector<QCheckBox *> casillasHeineken;        // CAMPO18..CAMPO25
    QLineEdit *edM2Interior = nullptr, *edM2Terraza = nullptr, *edMlBarra = nullptr, *edPosicion = nullptr,
              *edPotencial = nullptr, *edDelegacion = nullptr, *edCodigoHnk = nullptr;
    QCheckBox *cbNacionalHkn = nullptr;
    QLineEdit *edTipoReparto = nullptr;
    QCheckBox *cbCredito = nullptr, *cbContado = nullptr, *cbCondicionesFijas = nullptr, *cbActivosVenta = nullptr;
    QVector<QCheckBox *> diasVisita;              // Monday first
    QMap<QString, QLineEdit *> textosSchweppes;   // the plain text columns
    QCheckBox *cbNacionalNestle = nullptr;
    TnxDBEditLookup *edGrupo = nullptr, *edTipo = nullptr, *edRadial = nullptr;
    QPushButton *btAceptar = nullptr, *btCancelar = nullptr, *btSalir = nullptr;

protected:
    void reject() override;

private:
    void mostrar();
    void recoger();
    QWidget *paginaCliente();
    QWidget *paginaHeineken();
    QWidget *paginaSchweppes();
    QWidget *paginaNestle();

    TDatosAdicionalesClientes m_datos;
    int m_grupo;
    PerfilCliente m_perfil;
    FichaCliente m_ficha;
    QVariant m_idGrupo, m_idTipo, m_idRadial;
    QMap<QString, QLabel *> m_identificacion;
    bool m_saliendo = false;
};

void RegistrarFormMantenimientoDatosOperadores();
